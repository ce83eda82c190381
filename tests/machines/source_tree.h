// The checkout's own files, for tests that read the sources and documents beside the code they test.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace source_tree {

// The checkout's root: the fixtures directory is tests/fixtures.
inline const std::filesystem::path& root() {
    static const std::filesystem::path top = std::filesystem::path(SV_FIXTURES).parent_path().parent_path();
    return top;
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace source_tree
