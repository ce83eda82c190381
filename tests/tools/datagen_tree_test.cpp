/*
 * Generates the game's data tree from the manifest and the machines' reel strips, then reads the
 * files back through the game's own picture, sound and movie code and compares them with what the
 * manifest lists. The fixture sets up one tree before its first test, and its tests only read that
 * tree; a second generation goes to a scratch directory beside it. Paths are resolved through
 * placeInTree, so a wrong placement shows up as a file that fails to load. The strip test stands
 * apart, with a tiny manifest and a directory of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/psd.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "engine/surface_helpers.h"
#include "engine/wav.h"
#include "machines/machine_art.h"
#include "platform/mixer.h"
#include "platform/movie_decoder.h"
#include "tools/datagen/manifest.h"
#include "tools/datagen/tree.h"

namespace fs = std::filesystem;
using datagen::Entry;
using datagen::Kind;

namespace {

// Handed to each generateTree call here. Byte comparison with a shared tree holds only if that
// tree was drawn with the same font.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// In one read: the tree is about 100 MB, and the tests are built unoptimised.
std::vector<uint8_t> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // The error_code overload reports a missing file instead of throwing, and the caller then gets
    // an empty vector.
    const auto size = fs::file_size(path, ec);
    if (!in || ec) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read leaves only the bytes that really arrived, not a tail of zeros.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

datagen::Manifest realManifest() {
    std::ifstream in(SV_DATAGEN_MANIFEST);
    std::string error;
    auto m = datagen::parseManifest(in, &error);
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. A manifest
    // that does not parse therefore fails the test and goes on as an empty one.
    EXPECT_TRUE(m) << error;
    return m ? *m : datagen::Manifest{};
}

// The generated tree: the one the build's datagen_tree test wrote (SV_DATA_TREE), or else one written
// here into a scratch directory. Each test runs in a process of its own, so sharing saves a generation each.
class DatagenTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps tests that run side by side out of each other's directories; the
        // removal clears what an earlier process with the same id may have left.
        root_ = new fs::path(fs::temp_directory_path() / ("svdatagen_test_" + std::to_string(::getpid())));
        fs::remove_all(*root_);
        manifest_ = new datagen::Manifest(realManifest());
        const char* shared = std::getenv("SV_DATA_TREE");
        if (shared && fs::is_directory(shared)) {
            tree_ = new fs::path(shared);
            ok_ = true;
            // Allocated even on success, since SetUp names it and TearDownTestSuite deletes it on
            // either path.
            error_ = new std::string;
            return;
        }
        tree_ = new fs::path(*root_ / "a");
        auto result = datagen::generateTree(*manifest_, machineStripArt(), *tree_, kFont);
        // The outcome is kept rather than asserted here, so that SetUp can report it for each
        // test.
        ok_ = result.ok;
        error_ = new std::string(result.error);
    }
    static void TearDownTestSuite() {
        // Removes the scratch space only. A tree generated here lies inside it, while a shared
        // tree is left for the other processes.
        fs::remove_all(*root_);
        delete tree_;
        delete root_;
        delete manifest_;
        delete error_;
    }
    // A fatal failure in SetUp keeps the test body from running on a tree that was not written.
    void SetUp() override { ASSERT_TRUE(ok_) << *error_; }

    static fs::path* root_;  // scratch space
    static fs::path* tree_;  // the tree under test
    static datagen::Manifest* manifest_;
    static bool ok_;
    static std::string* error_;
};
fs::path* DatagenTree::root_ = nullptr;
fs::path* DatagenTree::tree_ = nullptr;
datagen::Manifest* DatagenTree::manifest_ = nullptr;
bool DatagenTree::ok_ = false;
std::string* DatagenTree::error_ = nullptr;

}  // namespace

// Written again, the tree is the same to the byte. The release tree writes the whole tree again; the
// sanitizer tree, where that takes minutes, the first entries of each kind and the first strips, which
// must also come out as they did within the whole tree.
constexpr size_t kSamplePerKind = SV_SANITIZED ? 3 : 0;  // 0: every entry

TEST_F(DatagenTree, IsByteIdenticalFromRunToRun) {
    datagen::Manifest manifest = *manifest_;
    std::vector<StripArt> strips = machineStripArt();
    if (kSamplePerKind > 0) {
        manifest.entries.clear();
        // Counts start at 0 and rise after the comparison, so a limit of 3 lets through the
        // entries that see 0, 1 and 2.
        std::map<Kind, size_t> taken;
        for (const Entry& e : manifest_->entries)
            if (taken[e.kind]++ < kSamplePerKind) manifest.entries.push_back(e);
        strips.resize(std::min(strips.size(), kSamplePerKind));
    }
    auto again = datagen::generateTree(manifest, strips, *root_ / "b", kFont);
    ASSERT_TRUE(again.ok) << again.error;
    size_t files = 0;
    // Walks the new tree and not the first one, because a sampled run writes only part of the
    // files. A missing twin reads as empty and so differs from any file with content.
    for (const auto& entry : fs::recursive_directory_iterator(*root_ / "b")) {
        if (!entry.is_regular_file()) continue;
        ++files;
        fs::path twin = *tree_ / fs::relative(entry.path(), *root_ / "b");
        EXPECT_TRUE(readAll(entry.path()) == readAll(twin)) << fs::relative(entry.path(), *root_ / "b");
    }
    // Each entry and each strip must yield one file of its own; two that landed on the same path
    // would lower the count.
    EXPECT_EQ(files, manifest.entries.size() + strips.size());
}

TEST_F(DatagenTree, PlacesGamePathsBesideBin) {
    struct Case {
        const char* gamePath;
        const char* placed;
    };
    // Capitals in a game path give way to the tree's spelling, so STAR1.psd is expected at
    // star1.psd.
    const Case cases[] = {
        {"..\\gfx\\Lobby\\slots.psd", "gfx/Lobby/slots.psd"},
        {"..\\Sounds\\SFX\\mouseclick2.wav", "sounds/SFX/mouseclick2.wav"},  // joins the existing directory
        {"..\\GFX\\lobby\\Stars\\STAR1.psd", "gfx/Lobby/Stars/star1.psd"},
        {"..\\SavedGames\\x.sav", "SavedGames/x.sav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(datagen::placeInTree(*tree_, c.gamePath), *tree_ / c.placed) << c.gamePath;
    // Game paths begin with "..", so they resolve from a directory beside gfx and sounds, which
    // has to exist even if nothing is placed in it.
    EXPECT_TRUE(fs::is_directory(*tree_ / "bin"));
}

// Every picture reads back through the game's own reader at its listed size, with its listed channels:
// three-channel pictures load fully opaque, alpha pictures carry see-through parts.
TEST_F(DatagenTree, EveryPictureReadsBackThroughTheGameReader) {
    auto display = makeFormatDisplay(TestFormat::Rgb565);
    std::vector<Entry> pictures;
    for (const Entry& e : manifest_->entries)
        if (e.kind == Kind::Psd || e.kind == Kind::Font) pictures.push_back(e);
    // Strips are not listed in the manifest; as entries they pass through the same checks.
    for (const StripArt& art : machineStripArt()) pictures.push_back(datagen::stripEntry(art));
    // Told apart by byte 39. In a PSD whose three sections after the 26-byte header are empty,
    // their lengths end at 26 + 3 * 4 = 38, where the two-byte compression field begins; its low
    // byte is 0 for raw data.
    int packed = 0, raw = 0;
    for (const Entry& e : pictures) {
        fs::path path = datagen::placeInTree(*tree_, e.path);
        Surface s;
        ASSERT_EQ(s.loadPsd(display.get(), path.string(), true), 0) << e.path;
        EXPECT_EQ(s.width, e.width) << e.path;
        EXPECT_EQ(s.height, e.height) << e.path;
        auto bytes = readAll(path);
        psd::Image image;
        // Decoded a second time, straight from the bytes, to see the channel count stored in the
        // file.
        ASSERT_EQ(psd::decode(bytes.data(), bytes.size(), image), psd::kOk) << e.path;
        EXPECT_EQ(image.channels, e.channels()) << e.path;
        ASSERT_TRUE(s.alphaMask) << e.path;
        const auto& mask = s.alphaMask->bytes;
        bool seeThrough = std::any_of(mask.begin(), mask.end(), [](uint8_t a) { return a < 255; });
        // Checks both directions: an alpha picture that is fully opaque fails just as a
        // three-channel one with a see-through pixel does.
        EXPECT_EQ(seeThrough, e.channels() == 4) << e.path;
        (bytes[39] ? packed : raw)++;
    }
    EXPECT_GT(packed, 0);
    EXPECT_GT(raw, 0);
}

// Every sound loads through the game's sound effects with the listed format and length, and is not silent.
TEST_F(DatagenTree, EverySoundLoadsThroughTheGameWithItsFormatAndLength) {
    platform::Mixer mixer;
    SoundSystem system;
    system.device = &mixer;
    std::map<std::string, int> formats;
    for (const Entry& e : manifest_->entries) {
        if (e.kind != Kind::Wav) continue;
        fs::path path = datagen::placeInTree(*tree_, e.path);
        Sound sound;
        ASSERT_EQ(sound.load(&system, path.string(), 1), 0) << e.path;
        // Rounded, because seconds times rate can fall just below a whole number. Half a second at
        // 22050 Hz is 11025 frames, which in 16-bit stereo makes 11025 * 2 * 16 / 8 = 44100 bytes.
        uint32_t frames = static_cast<uint32_t>(std::lround(e.seconds * e.pcm.rate));
        EXPECT_EQ(sound.pcmLength, frames * e.pcm.channels * e.pcm.bits / 8) << e.path;
        auto bytes = readAll(path);
        WavInfo info;
        ASSERT_EQ(parseWav(bytes.data(), bytes.size(), &info), 0) << e.path;
        EXPECT_EQ(info.format.channels, e.pcm.channels) << e.path;
        EXPECT_EQ(info.format.bitsPerSample, e.pcm.bits) << e.path;
        EXPECT_EQ(static_cast<int>(info.format.samplesPerSec), e.pcm.rate) << e.path;
        ASSERT_TRUE(sound.pcm) << e.path;
        // Measured on the loaded 16-bit samples, so one threshold serves 8-bit files as well.
        int peak = 0;
        for (int16_t v : sound.pcm->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000) << e.path << " is (nearly) silent";
        formats[std::to_string(e.pcm.bits) + (e.pcm.channels == 2 ? " stereo" : " mono")]++;
    }
    EXPECT_EQ(formats.size(), 3u) << "8-bit mono, 16-bit mono and 16-bit stereo all appear";
}

TEST_F(DatagenTree, MoviesPlayForTheirLengthWithSound) {
    int movies = 0;
    for (const Entry& e : manifest_->entries) {
        if (e.kind != Kind::Avi) continue;
        ++movies;
        platform::MovieDecoder movie;
        ASSERT_TRUE(movie.open(datagen::placeInTree(*tree_, e.path).string(), platform::PixelLayout::Rgb565))
            << e.path;
        EXPECT_EQ(movie.width(), e.width) << e.path;
        EXPECT_EQ(movie.height(), e.height) << e.path;
        EXPECT_TRUE(movie.hasAudio()) << e.path;
        platform::VideoFrame frame;
        std::vector<int16_t> audio;
        int frames = 0;
        while (movie.nextFrame(frame, audio)) ++frames;
        // The cast drops a fraction of a frame, so a length that is not a whole number of frames
        // expects the lower count.
        EXPECT_EQ(frames, static_cast<int>(e.seconds * e.fps)) << e.path;
        EXPECT_FALSE(audio.empty()) << e.path;
    }
    // Tied to the manifest: adding or removing a movie there means changing this number.
    EXPECT_EQ(movies, 2);
}

TEST(DatagenStrips, AreDrawnOneCellPerStopAndCheckedForClashes) {
    fs::path root = fs::temp_directory_path() / ("svdatagen_strips_" + std::to_string(::getpid()));
    datagen::Manifest manifest;
    manifest.entries.push_back(Entry{});
    // The clash case below spells this path in other capitals, so the check has to ignore case.
    manifest.entries.back().path = "..\\gfx\\M\\Taken.psd";
    manifest.entries.back().width = manifest.entries.back().height = 4;
    struct Case {
        const char* name;
        StripArt art;
        // Only a part of the message is compared, so its other words may change freely.
        const char* error;  // empty: written
    };
    const Case cases[] = {
        {"strip", {"..\\gfx\\M\\Reel1.psd", 40, 30, {"CHERRY", "BAR", "7"}, true}, ""},
        {"clash with the manifest", {"..\\gfx\\m\\taken.psd", 40, 30, {"BAR"}, false}, "also listed"},
        {"no stops", {"..\\gfx\\M\\Reel2.psd", 40, 30, {}, false}, "at least one stop"},
        {"no size", {"..\\gfx\\M\\Reel3.psd", 0, 30, {"BAR"}, false}, "a stop size"},
    };
    for (const Case& c : cases) {
        auto result = datagen::generateTree(manifest, {c.art}, root, kFont);
        if (!*c.error) {
            ASSERT_TRUE(result.ok) << c.name << ": " << result.error;
            auto bytes = readAll(datagen::placeInTree(root, c.art.gamePath));
            psd::Image image;
            ASSERT_EQ(psd::decode(bytes.data(), bytes.size(), image), psd::kOk) << c.name;
            EXPECT_EQ(image.width, 40) << c.name;
            // Three stops of 30 rows make 90. Rows 15 and 45 are the centres of the first two
            // cells, and a pixel's index is row * 40 + column, here column 2, close to the left
            // edge.
            EXPECT_EQ(image.height, 90) << c.name;
            EXPECT_EQ(image.channels, 4) << c.name;
            // Each cell is its label's own colour: the centre rows of neighbouring stops differ.
            EXPECT_NE(image.at(0, 15 * 40 + 2), image.at(0, 45 * 40 + 2)) << c.name;
        } else {
            EXPECT_FALSE(result.ok) << c.name;
            EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
        }
    }
    fs::remove_all(root);
}
