// svdatagen: writes the placeholder data tree the game runs on (see README.md).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "machines/machine_art.h"
#include "tools/datagen/manifest.h"
#include "tools/datagen/tree.h"

namespace fs = std::filesystem;

namespace {

void usage() {
    std::puts(
        "usage: svdatagen [--manifest FILE] [--out DIR] [--font FILE] [--clean]\n"
        "  Writes every file of the manifest and every machine strip picture below DIR (default ./data).\n"
        "  --clean first removes the generated top directories (gfx, Fonts, sounds, ...) of DIR;\n"
        "  bin/, SavedGames/ and LastPlayerInfo.cfg are never touched.");
}

// The top directories the tree's files live in ("gfx", "sounds", ...), as they exist below root.
void removeGeneratedDirectories(const fs::path& root, const datagen::Manifest& manifest) {
    // Collected as a set because many entries share one top directory.
    std::set<fs::path> tops;
    for (const auto& e : manifest.entries) {
        fs::path placed = datagen::placeInTree(root, e.path);
        fs::path rel = fs::relative(placed, root);
        // Only a path with at least two parts names a directory: gfx/a.psd adds gfx, while a file
        // placed directly in root adds nothing and is left alone.
        if (rel.begin() != rel.end() && std::next(rel.begin()) != rel.end()) tops.insert(root / *rel.begin());
    }
    for (const auto& dir : tops) {
        // Folding the case protects "Bin" or "SavedGames" however they are spelled on disk.
        std::string name = datagen::foldPath(dir.filename().string());
        if (name == "bin" || name == "savedgames") continue;
        // With an error_code remove_all reports failure without throwing, so a directory that
        // cannot be removed does not end the run.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

}  // namespace

// Runs in a fixed order: options, manifest, optional cleaning, generation. Exit code 0 means
// success or --help, 1 a failure in reading or writing, 2 a wrong command line.
int main(int argc, char** argv) {
    // SV_DATAGEN_MANIFEST is a macro that has to be defined by the build; --manifest overrides it.
    std::string manifestPath = SV_DATAGEN_MANIFEST;
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    fs::path out = "data";
    bool clean = false;
    for (int i = 1; i < argc; ++i) {
        // Returns the argument after the named option and moves i onto it, so the loop does not
        // read it as an option. An option given last without its value yields null and ends in
        // usage() with code 2.
        auto value = [&](const char* name) -> const char* {
            if (std::strcmp(argv[i], name) != 0 || i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        if (const char* v = value("--manifest")) {
            manifestPath = v;
        } else if (const char* v = value("--out")) {
            out = v;
        } else if (const char* v = value("--font")) {
            fontFile = v;
        } else if (std::strcmp(argv[i], "--clean") == 0) {
            clean = true;
        } else {
            usage();
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }

    auto start = std::chrono::steady_clock::now();
    std::ifstream in(manifestPath);
    if (!in) {
        std::fprintf(stderr, "svdatagen: cannot open the manifest %s\n", manifestPath.c_str());
        return 1;
    }
    std::string error;
    auto manifest = datagen::parseManifest(in, &error);
    if (!manifest) {
        std::fprintf(stderr, "svdatagen: %s: %s\n", manifestPath.c_str(), error.c_str());
        return 1;
    }
    // Cleaning waits until the manifest has parsed: its entries say which directories to remove,
    // and a faulty manifest leaves the old tree as it was.
    if (clean) removeGeneratedDirectories(out, *manifest);
    auto result = datagen::generateTree(*manifest, machineStripArt(), out, fontFile);
    if (!result.ok) {
        std::fprintf(stderr, "svdatagen: %s\n", result.error.c_str());
        return 1;
    }
    // The steady clock does not jump when the system time is set; the span covers parsing,
    // cleaning and writing.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("svdatagen: wrote %zu files below %s in %.2f s\n", result.files.size(), out.string().c_str(),
                seconds);
    return 0;
}
