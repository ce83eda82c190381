/*
 * Runs WAV images built in memory through the loader, the parser and the decoder. The first table
 * pairs well-formed and damaged files with the result Sound::loadFromMemory must give, then hands
 * the same bytes to parseWav to check that its pointers stay inside them. The second table follows
 * decodeWav into the 16-bit stereo samples the mixer takes.
 */
#include <gtest/gtest.h>

#include "engine/sound.h"
#include "engine/wav.h"
#include "platform/mixer.h"
#include "wav_builder.h"

using namespace wavtest;

namespace {

const std::vector<uint8_t> kPcm = samples16({100, -100, 200, -200, 300, -300});  // three stereo frames

// pcmLength stays 0 in the rows that fail; it is compared only where expected is 0.
struct Case {
    const char* name;
    std::vector<uint8_t> file;
    int expected;            // from Sound::loadFromMemory
    uint32_t pcmLength = 0;  // when it loads
};

std::vector<Case> cases() {
    auto fmt = [](size_t length = 16) { return Chunk{"fmt ", formatBody(1, 2, 44100, 16, length)}; };
    auto data = [] { return Chunk{"data", kPcm}; };
    std::vector<uint8_t> notRiff = riff({fmt(), data()});
    notRiff[3] = 'X';
    std::vector<uint8_t> truncated = riff({fmt(), data()});
    truncated.erase(truncated.end() - 5, truncated.end());  // the data chunk claims 12 bytes, 7 are there
    std::vector<uint8_t> cutInFormat = riff({fmt()});
    // 12 bytes of RIFF header, 8 of chunk header and 10 of the 16 format bytes: the chunk starts
    // properly but its body is incomplete.
    cutInFormat.resize(12 + 8 + 10);
    // 18 answers a broken container or a format chunk that is too short, 19 a chunk that is not
    // found or a format that is not supported. The data chunk takes 8 + 12 = 20 bytes, so a RIFF
    // size 20 short hides it, while one 19 short leaves its first byte inside and it still loads
    // in full.
    return {
        {"plain", riff({fmt(), data()}), 0, 12},
        {"no RIFF", notRiff, 18},
        {"not WAVE", riff({fmt(), data()}, 0, "AVI "), 18},
        {"shorter than a header", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A'}, 18},
        {"empty", {}, 18},
        {"format chunk of 12 bytes", riff({fmt(12), data()}), 18},
        {"PCM format chunk of 14 bytes", riff({fmt(14), data()}), 18},
        {"format chunk with extra bytes", riff({fmt(18), data()}), 0, 12},
        {"data before format", riff({data(), fmt()}), 0, 12},
        {"no data chunk", riff({fmt()}), 19},
        {"no format chunk", riff({data()}), 19},
        {"odd chunk padded", riff({fmt(), Chunk{"LIST", {1, 2, 3}}, data()}), 0, 12},
        {"RIFF size larger than the file", riff({fmt(), data()}, 1000), 0, 12},
        {"RIFF size ends before data", riff({fmt(), data()}, -20), 19},
        {"RIFF size ends inside the data chunk's header", riff({fmt(), data()}, -19), 0, 12},
        {"data longer than the file", truncated, 0, 7},
        {"format cut by the end of the file", cutInFormat, 18},
        {"data size far past the end", riff({fmt(), Chunk{"data", kPcm, 0x7FFFFFF0u}}), 0, 12},
        {"chunk size wraps the walk", riff({fmt(), Chunk{"junk", {}, 0xFFFFFFFFu}, data()}), 19},
        {"ADPCM", riff({Chunk{"fmt ", formatBody(2, 2, 44100, 4)}, data()}), 19},
        {"12-bit samples", riff({Chunk{"fmt ", formatBody(1, 2, 44100, 12)}, data()}), 19},
        {"no channels", riff({Chunk{"fmt ", formatBody(1, 0, 44100, 16)}, data()}), 19},
        {"zero rate", riff({Chunk{"fmt ", formatBody(1, 2, 0, 16)}, data()}), 19},
        {"float samples",
         riff({Chunk{"fmt ", formatBody(3, 1, 44100, 32)}, Chunk{"data", {0, 0, 0x80, 0x3F}}}), 0, 4},
    };
}

}  // namespace

TEST(Wav, ParseAndLoadTable) {
    platform::Mixer mixer;
    SoundSystem system;
    system.device = &mixer;
    for (const Case& c : cases()) {
        Sound sound;
        int result = sound.loadFromMemory(&system, c.file.data(), 2, static_cast<long>(c.file.size()));
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_EQ(sound.isLoaded(), c.expected == 0) << c.name;
        if (c.expected == 0) {
            EXPECT_EQ(sound.pcmLength, c.pcmLength) << c.name;
        }

        WavInfo info;
        int parsed = parseWav(c.file.data(), c.file.size(), &info);
        if (parsed == 0) {
            // Every piece the parser hands out lies inside the bytes it was given.
            const uint8_t* end = c.file.data() + c.file.size();
            // In the row that claims 0x7FFFFFF0 bytes this holds only if the length was cut to the
            // 12 that exist.
            EXPECT_LE(info.pcmData + info.pcmLength, end) << c.name;
            EXPECT_LE(info.formatData + info.formatLength, end) << c.name;
        }
    }
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(Wav, ConvertsToTheMixerFormat) {
    struct Conv {
        const char* name;
        std::vector<uint8_t> file;
        size_t frames;
        int16_t first[2];
    };
    // 8-bit samples are unsigned around 128: (192 - 128) * 256 = 16384, copied to both sides for
    // mono. The 24-bit value 0x400000 loses its low byte and becomes 0x4000, again 16384. Four
    // frames at 22050 Hz become eight, and five bytes of 4-byte frames give one frame.
    const std::vector<Conv> convs = {
        {"16-bit stereo at the mixer rate", stereoWav({1000, -2000, 3, 4}), 2, {1000, -2000}},
        {"8-bit mono doubled",
         riff({{"fmt ", formatBody(1, 1, 44100, 8)}, {"data", {192, 64, 128}}}),
         3,
         {16384, 16384}},
        {"22050 Hz doubled in length",
         riff({{"fmt ", formatBody(1, 1, 22050, 16)}, {"data", samples16({8, 8, 8, 8})}}),
         8,
         {8, 8}},
        {"24-bit", riff({{"fmt ", formatBody(1, 1, 44100, 24)}, {"data", {0, 0, 0x40}}}), 1, {16384, 16384}},
        {"trailing half frame dropped",
         riff({{"fmt ", formatBody(1, 2, 44100, 16)}, {"data", {1, 0, 2, 0, 3}}}),
         1,
         {1, 2}},
    };
    for (const Conv& c : convs) {
        std::shared_ptr<platform::PcmBuffer> pcm;
        uint32_t length = 0;
        ASSERT_EQ(decodeWav(c.file.data(), c.file.size(), &pcm, &length), 0) << c.name;
        ASSERT_TRUE(pcm) << c.name;
        EXPECT_EQ(pcm->frames(), c.frames) << c.name;
        // Guards the two reads below. The samples are interleaved, so these are the left and right
        // of the first frame.
        ASSERT_GE(pcm->samples.size(), 2u) << c.name;
        EXPECT_EQ(pcm->samples[0], c.first[0]) << c.name;
        EXPECT_EQ(pcm->samples[1], c.first[1]) << c.name;
    }
}
