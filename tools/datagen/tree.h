#pragma once
// Writes the whole placeholder data tree: every manifest entry and every machine strip picture.
#include <filesystem>
#include <string>
#include <vector>

#include "machines/machine_art.h"
#include "tools/datagen/manifest.h"

namespace datagen {

struct TreeResult {
    bool ok = false;
    std::string error;
    std::vector<std::filesystem::path> files;  // in the order written
};

// root is the tree's top (the game runs in root/bin). Existing files of other names are left alone,
// so saved players survive a regeneration.
TreeResult generateTree(const Manifest& manifest, const std::vector<StripArt>& strips,
                        const std::filesystem::path& root, const std::string& fontFile);
// Where a game path lands below root, matching existing directories case-insensitively.
std::filesystem::path placeInTree(const std::filesystem::path& root, const std::string& gamePath);
// The manifest entry a machine strip picture stands for (size, alpha), for writers and tests alike.
Entry stripEntry(const StripArt& art);

}  // namespace datagen
