// What a player reads off the placeholder tree: every paytable page lists rows, and the pictures of a
// numbered family differ from one another (a spins-left or multiplier picture shows its own number).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

#include "engine/psd.h"
#include "tools/datagen/manifest.h"
#include "tools/datagen/tree.h"

namespace fs = std::filesystem;
using datagen::Entry;

namespace {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The tree the build's datagen_tree test wrote, or one written here.
class DatagenArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in(SV_DATAGEN_MANIFEST);
        std::string error;
        auto parsed = datagen::parseManifest(in, &error);
        manifest_ = new datagen::Manifest(parsed ? *parsed : datagen::Manifest{});
        error_ = new std::string(error);
        const char* shared = std::getenv("SV_DATA_TREE");
        if (shared && fs::is_directory(shared)) {
            tree_ = new fs::path(shared);
            return;
        }
        tree_ = new fs::path(fs::temp_directory_path() / ("svdatagen_art_" + std::to_string(::getpid())));
        scratch_ = true;
        auto result = datagen::generateTree(*manifest_, machineStripArt(), *tree_, kFont);
        if (!result.ok) *error_ = result.error;
    }
    static void TearDownTestSuite() {
        if (scratch_) fs::remove_all(*tree_);
        delete tree_;
        delete manifest_;
        delete error_;
    }
    void SetUp() override { ASSERT_TRUE(error_->empty()) << *error_; }

    static psd::Image picture(const std::string& gamePath) {
        const fs::path path = datagen::placeInTree(*tree_, gamePath);
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        psd::Image image;
        EXPECT_EQ(psd::decode(bytes.data(), bytes.size(), image), psd::kOk) << gamePath;
        return image;
    }

    static fs::path* tree_;
    static datagen::Manifest* manifest_;
    static std::string* error_;
    static bool scratch_;
};
fs::path* DatagenArt::tree_ = nullptr;
datagen::Manifest* DatagenArt::manifest_ = nullptr;
std::string* DatagenArt::error_ = nullptr;
bool DatagenArt::scratch_ = false;

bool isPaytablePage(const Entry& e) {
    return std::any_of(e.areas.begin(), e.areas.end(), [](const datagen::Area& a) {
        return a.type == "pays" || (a.box.y == 20 && a.caption.size() > 5 &&
                                    a.caption.compare(a.caption.size() - 5, 5, " PAYS") == 0);
    });
}

}  // namespace

// A page's pay area (below the title, above the close bar) holds text on many scan lines: rows, not a
// title over one flat colour.
TEST_F(DatagenArt, EveryPaytablePageListsRows) {
    int pages = 0;
    for (const Entry& e : manifest_->entries) {
        if (e.kind != datagen::Kind::Psd || !isPaytablePage(e)) continue;
        ++pages;
        const psd::Image image = picture(e.path);
        int textLines = 0;
        for (int y = 70; y < std::min(image.height, 450); ++y) {
            for (int x = 100; x < std::min(image.width, 700); ++x) {
                const size_t i = static_cast<size_t>(y) * image.width + x;
                if (image.at(0, i) > 240 && image.at(1, i) > 240 && image.at(2, i) > 240) {
                    ++textLines;
                    break;
                }
            }
        }
        EXPECT_GE(textLines, 60) << e.path << " shows no rows of pays";
    }
    // Every machine but video poker (its table is drawn by the game) and ZERUR ADEDI (its card screen
    // shows the winning patterns).
    EXPECT_EQ(pages, 39);
}

// The buttons a numbered line of the manifest makes are all different (other looks move from frame to
// frame by themselves), so the game never shows one repeated picture for a count or a multiplier.
TEST_F(DatagenArt, NumberedFamiliesAreNotOneRepeatedPicture) {
    std::map<int, std::set<std::string>> families;  // manifest line -> pictures seen
    for (const Entry& e : manifest_->entries) {
        if (e.kind != datagen::Kind::Psd || e.frames < 2 || e.mouseOver || e.look != "button") continue;
        const psd::Image image = picture(e.path);
        const std::string pixels(image.planes.begin(), image.planes.end());
        EXPECT_TRUE(families[e.line].insert(pixels).second)
            << e.path << " repeats another picture of its family";
    }
    EXPECT_GE(families.size(), 8u);
}

// Glows of one directory given different labels look different: a wheel shows where it rests.
TEST_F(DatagenArt, DifferentLabelsLookDifferent) {
    std::map<std::string, std::map<std::string, std::string>> byDirectory;  // dir -> pixels -> label
    for (const Entry& e : manifest_->entries) {
        if (e.kind != datagen::Kind::Psd || e.look != "glow" || e.label.empty() || e.label == " " ||
            e.frames > 1)
            continue;
        const psd::Image image = picture(e.path);
        const std::string pixels(image.planes.begin(), image.planes.end());
        const std::string dir = datagen::foldPath(e.path.substr(0, e.path.rfind('\\')));
        auto [at, added] = byDirectory[dir].emplace(pixels, e.label);
        if (!added) {
            EXPECT_EQ(at->second, e.label) << e.path << " looks like a picture labelled " << at->second;
        }
    }
}
