// What a player reads off the placeholder tree: every paytable page lists rows, the pictures of a
// numbered family differ from one another (a spins-left or multiplier picture shows its own number), and
// pictures the game draws over one another leave in sight what they must.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

#include "engine/psd.h"
#include "machines/animated/digging_bonus.h"
#include "machines/animated/spunky_monkey.h"
#include "machines/machine_art.h"
#include "machines/special_event/bottom_of_the_ninth.h"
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

// A picture drawn at a place on the screen: its pixels read by screen position.
struct Placed {
    psd::Image image;
    Point at;
    bool inside(int x, int y) const {
        return x >= at.x && y >= at.y && x < at.x + image.width && y < at.y + image.height;
    }
    size_t index(int x, int y) const { return static_cast<size_t>(y - at.y) * image.width + (x - at.x); }
    int alpha(int x, int y) const { return inside(x, y) ? image.at(3, index(x, y)) : 0; }
};

long brightness(const psd::Image& image) {
    long sum = 0;
    for (size_t i = 0; i < static_cast<size_t>(image.width) * image.height; ++i)
        sum += image.at(0, i) + image.at(1, i) + image.at(2, i);
    return sum;
}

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

// A reel under a payline across its middle: each stop's name stands on one line, so the line never seems to
// part it from its stop (a name wrapped onto two lines reads as two stops). The ink of every cell of every
// three-reel strip lies in one band of rows.
TEST_F(DatagenArt, ThreeReelStopNamesStandOnOneLine) {
    int strips = 0;
    for (const StripArt& art : machineStripArt()) {
        if (!art.oneLineLabels) continue;
        ++strips;
        const psd::Image image = picture(art.gamePath);
        for (size_t stop = 0; stop < art.stopLabels.size(); ++stop) {
            const int top = std::max(art.cellTop(static_cast<int>(stop)), 0) + 2;
            const int bottom = std::min(art.cellTop(static_cast<int>(stop) + 1), image.height) - 2;
            int first = -1, last = -1, inked = 0;
            for (int y = top; y < bottom; ++y) {
                bool ink = false;
                for (int x = 2; x < image.width - 2 && !ink; ++x) {
                    const size_t i = static_cast<size_t>(y) * image.width + x;
                    ink = std::max({image.at(0, i), image.at(1, i), image.at(2, i)}) < 60;
                }
                if (!ink) continue;
                if (first < 0) first = y;
                last = y;
                ++inked;
            }
            EXPECT_LE(last - first + 1 - inked, 1) << art.gamePath << " stop " << stop << " \""
                                                   << art.stopLabels[stop] << "\" is set on two lines";
        }
    }
    EXPECT_GE(strips, 20);
}

// The stones of each level of the digging bonus: no two painted stones share a pixel, none covers the
// digger at rest, and a click anywhere on a painted stone picks that stone (the hit test takes the first
// box in stone order, so a stone must not show where an earlier stone's box lies).
TEST_F(DatagenArt, TheDiggingStonesStandApartAndPickWhatTheyShow) {
    const Placed digger{picture("..\\gfx\\DizazAvarir\\DizazAvarirBonus\\digger\\DiggerStart.PSD"),
                        DiggingBonus::kDiggerRest};
    for (int level = 1; level <= DiggingBonus::kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        DiggingBonus bonus;
        bonus.bonusLevel = level;
        bonus.stoneAvailable.fill(1);
        std::map<std::pair<int, int>, int> shownBy;  // screen pixel -> stone painted there
        for (int s = 0; s < DiggingBonus::kStones; ++s) {
            const Placed stone{picture("..\\gfx\\DizazAvarir\\DizazAvarirBonus\\Stones\\stones." +
                                       std::to_string(s + 1) + "9.psd"),
                               bonus.places(s).stone};
            int painted = 0, wrong = 0;
            for (int y = stone.at.y; y < stone.at.y + stone.image.height; ++y) {
                for (int x = stone.at.x; x < stone.at.x + stone.image.width; ++x) {
                    if (stone.alpha(x, y) < 128) continue;
                    ++painted;
                    const auto [other, added] = shownBy.emplace(std::make_pair(x, y), s);
                    EXPECT_TRUE(added) << "stone " << s + 1 << " overlaps stone " << other->second + 1
                                       << " at " << x << "," << y;
                    if (!added) return;
                    EXPECT_LT(digger.alpha(x, y), 128)
                        << "stone " << s + 1 << " covers the digger at " << x << "," << y;
                    wrong += bonus.hitStone(x, y) != s;
                }
            }
            EXPECT_GT(painted, 2000) << "stone " << s + 1;
            EXPECT_EQ(wrong, 0) << "pixels of stone " << s + 1 << " that pick another stone or none";
        }
    }
}

// The tree picked in the tree-shaking bonus is drawn over the monkey that came down it: the tree leaves that
// monkey in sight.
TEST_F(DatagenArt, ATreeLeavesTheMonkeyBelowItInSight) {
    for (int t = 0; t < 3; ++t) {
        const std::string dir = "..\\gfx\\SpunkyMonkey\\SpunkyMonkeyBonus\\";
        const Placed tree{picture(dir + "tree" + std::to_string(t + 1) + ".psd"),
                          SpunkyMonkeyScreen::kTreePlaces[t]};
        const Placed monkey{picture(dir + "monkeyDrop1\\monkeyDrop" + std::to_string(t + 1) + "3.psd"),
                            SpunkyMonkeyScreen::kBelowMonkeyPlaces[t]};
        int hidden = 0;
        for (int y = monkey.at.y; y < monkey.at.y + monkey.image.height; ++y)
            for (int x = monkey.at.x; x < monkey.at.x + monkey.image.width; ++x)
                hidden += monkey.alpha(x, y) > 0 && tree.alpha(x, y) > 0;
        EXPECT_EQ(hidden, 0) << "tree " << t + 1 << " hides pixels of its monkey";
    }
}

// ZEDOZI VA VUZ ORIZA: the row-win picture and its amount, drawn over a winning row, leave the name of each
// of the row's three symbols in sight, so the row shows why it pays.
TEST_F(DatagenArt, ARowsWinLeavesItsSymbolNamesInSight) {
    const auto sheets = machineStripArt();
    const auto sheet = std::find_if(sheets.begin(), sheets.end(), [](const StripArt& a) {
        return a.gamePath == "..\\gfx\\DovaveZover\\DovaveZoverReel.psd";
    });
    ASSERT_NE(sheet, sheets.end());
    ASSERT_GT(sheet->labelRows, 0);
    const psd::Image win = picture("..\\gfx\\DovaveZover\\Win.psd");
    for (int row = 0; row < bottom_of_the_ninth::kRows; ++row) {
        const Placed shown{win, BottomOfTheNinthScreen::kRowWinPlaces[static_cast<size_t>(row)]};
        const Rect amount = BottomOfTheNinthScreen::kRowWinBoxes[static_cast<size_t>(row)];
        for (int reel = 0; reel < 3; ++reel) {
            const Point cell = BottomOfTheNinthScreen::kCellPlaces[static_cast<size_t>(row * 3 + reel)];
            int covered = 0;
            for (int y = cell.y; y < cell.y + sheet->labelRows; ++y) {
                for (int x = cell.x; x < cell.x + sheet->stopWidth; ++x) {
                    covered += shown.alpha(x, y) > 0;
                    covered += x >= amount.left && x <= amount.right && y >= amount.top && y <= amount.bottom;
                }
            }
            EXPECT_EQ(covered, 0) << "row " << row << " reel " << reel;
        }
    }
}

// The tower's sparkle has no alpha and is blended over the tower whole: outside its glint it repeats the
// tower's background beneath it, so only the glint comes and goes.
TEST_F(DatagenArt, TheTowerSparkleChangesOnlyItsGlint) {
    const std::string dir = "..\\gfx\\TreasureTower\\TreasureTowerBonus\\";
    const psd::Image back = picture(dir + "Background.psd");
    for (int n = 1; n <= 4; ++n) {
        const std::string path = dir + "Sparkle" + std::to_string(n) + ".psd";
        const auto entry = std::find_if(manifest_->entries.begin(), manifest_->entries.end(),
                                        [&](const Entry& e) { return e.path == path; });
        ASSERT_NE(entry, manifest_->entries.end()) << path;
        const Placed sparkle{picture(path), {277, 40}};  // where the tower view blends it
        int differ = 0, glint = 0;
        for (int y = 0; y < sparkle.image.height; ++y) {
            for (int x = 0; x < sparkle.image.width; ++x) {
                const bool inGlint =
                    std::any_of(entry->areas.begin(), entry->areas.end(), [&](const datagen::Area& a) {
                        return a.type == "oval" && x >= a.box.x && y >= a.box.y && x < a.box.x + a.box.w &&
                               y < a.box.y + a.box.h;
                    });
                const size_t i = static_cast<size_t>(y) * sparkle.image.width + x;
                const size_t j = static_cast<size_t>(y + sparkle.at.y) * back.width + (x + sparkle.at.x);
                const bool same = sparkle.image.at(0, i) == back.at(0, j) &&
                                  sparkle.image.at(1, i) == back.at(1, j) &&
                                  sparkle.image.at(2, i) == back.at(2, j);
                if (inGlint)
                    glint += !same;
                else
                    differ += !same;
            }
        }
        EXPECT_EQ(differ, 0) << path;
        EXPECT_GT(glint, 50) << path << " shows no glint";
    }
}

// The bowling bonus's frames and multiplier-ball indicators blink between their two pictures and then
// light the balls being rolled: picture 1 is the lit one.
TEST_F(DatagenArt, BowlingIndicatorsHaveALitAndADimPicture) {
    const char* const stems[] = {"frame04", "frame06", "frame08", "frame10", "x1", "x2"};
    for (const char* stem : stems) {
        const std::string base = std::string("..\\gfx\\ZezeZOvez\\ZezeZOvezBonus\\framesxmult\\") + stem;
        EXPECT_GT(brightness(picture(base + "1.psd")), brightness(picture(base + "2.psd"))) << stem;
    }
}
