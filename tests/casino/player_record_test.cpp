/*
 * Pins down the fixed 12,000-byte save record of a player: where each field lies, what is accepted
 * when bytes are read back, and how values out of range are repaired. The layout tests take
 * offsets from a text table in the fixtures and write single elements through a map keyed by the
 * same names, so table and map must change together. The file and clamp tests start from binary
 * fixtures, mainly a sample save whose values are known and in range. Whole records are compared
 * through serializePlayerRecord, so a difference means different saved bytes.
 */
#include "casino/player_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/clock.h"

namespace {

// A file that cannot be opened gives an empty vector instead of an error; deserializePlayerRecord
// then refuses its zero bytes.
std::vector<uint8_t> readFixture(const std::string& name) {
    std::ifstream in(std::string(SV_FIXTURES) + "/player_record/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Offset and width are in bytes, count is in elements. A field of width 4 and count 29 therefore
// covers 116 bytes.
struct LayoutField {
    std::string name;
    size_t offset, width, count;
};

// Rows keep the order of the table, which the gap check depends on. A line without a name and
// three numbers is skipped silently; the comparison with the number of setters is what notices a
// lost row.
std::vector<LayoutField> readLayout() {
    std::ifstream in(std::string(SV_FIXTURES) + "/player_record/layout.txt");
    std::vector<LayoutField> fields;
    for (std::string line; std::getline(in, line);) {
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        LayoutField f;
        if (words >> f.name >> f.offset >> f.width >> f.count) fields.push_back(f);
    }
    return fields;
}

// Reads little-endian whatever the host's byte order, starting from the highest byte: 00 00 20 40
// becomes 0x40200000. The shifts are done unsigned so that a set top bit cannot overflow. The
// caller must leave four bytes from offset on.
int32_t i32At(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[offset + i];
    return static_cast<int32_t>(v);
}

// Differs from initPlayerRecord, which sets defaults such as -1 for a prize not owned. The layout
// tests need zeros, because they expect zero in the bytes they did not write.
PlayerRecord zeroRecord() {
    return PlayerRecord{};
}

// Element i of each field, by the field's name in the layout file.
using Setter = std::function<void(PlayerRecord&, size_t, uint32_t)>;
// Scalar fields ignore the index. The statistics are a table in the record but one run of elements
// in the layout: element 1364 is row 1364 / 60 = 22, column 1364 % 60 = 44.
const std::map<std::string, Setter>& setters() {
    static const std::map<std::string, Setter> table = {
        {"saveFileName", [](PlayerRecord& r, size_t i, uint32_t v) { r.saveFileName[i] = char(v); }},
        {"firstName", [](PlayerRecord& r, size_t i, uint32_t v) { r.firstName[i] = char(v); }},
        {"lastName", [](PlayerRecord& r, size_t i, uint32_t v) { r.lastName[i] = char(v); }},
        {"accountNumber", [](PlayerRecord& r, size_t i, uint32_t v) { r.accountNumber[i] = char(v); }},
        {"creationDate", [](PlayerRecord& r, size_t i, uint32_t v) { r.creationDate[i] = char(v); }},
        {"salutation", [](PlayerRecord& r, size_t, uint32_t v) { r.salutation = int32_t(v); }},
        {"bankroll", [](PlayerRecord& r, size_t, uint32_t v) { r.bankroll = int32_t(v); }},
        {"vipPoints", [](PlayerRecord& r, size_t, uint32_t v) { r.vipPoints = int32_t(v); }},
        {"reservedVolume", [](PlayerRecord& r, size_t, uint32_t v) { r.reservedVolume = int32_t(v); }},
        {"musicVolume", [](PlayerRecord& r, size_t, uint32_t v) { r.musicVolume = int32_t(v); }},
        {"soundVolume", [](PlayerRecord& r, size_t, uint32_t v) { r.soundVolume = int32_t(v); }},
        {"optionToggle", [](PlayerRecord& r, size_t, uint32_t v) { r.optionToggle = int32_t(v); }},
        {"loadMarker", [](PlayerRecord& r, size_t, uint32_t v) { r.loadMarker = int32_t(v); }},
        {"prizeOwned", [](PlayerRecord& r, size_t i, uint32_t v) { r.prizeOwned[i] = int32_t(v); }},
        {"prizeReserved", [](PlayerRecord& r, size_t i, uint32_t v) { r.prizeReserved[i] = int32_t(v); }},
        {"stats", [](PlayerRecord& r, size_t i, uint32_t v) { r.stats[i / 60][i % 60] = int32_t(v); }},
        {"factUsed", [](PlayerRecord& r, size_t i, uint32_t v) { r.factUsed[i] = int32_t(v); }},
        {"fictionUsed", [](PlayerRecord& r, size_t i, uint32_t v) { r.fictionUsed[i] = int32_t(v); }},
        {"reservedTail", [](PlayerRecord& r, size_t i, uint32_t v) { r.reservedTail[i] = uint8_t(v); }},
    };
    return table;
}

TEST(PlayerRecordLayout, FieldsCoverTheRecordWithoutGaps) {
    const auto fields = readLayout();
    // Catches a field missing from either side; the next test checks that the names match as well.
    ASSERT_EQ(fields.size(), setters().size());
    size_t next = 0;
    for (const auto& f : fields) {
        EXPECT_EQ(f.offset, next) << f.name;
        // The save name at 0 has 24 elements of one byte, so the first name has to start at 24. An
        // overlap fails just as a gap does.
        next = f.offset + f.width * f.count;
    }
    // The reserved tail counts too, so the last field must end exactly at the record's size.
    EXPECT_EQ(next, kPlayerRecordSize);
}

// Each element written alone lands at offset + width * index, little-endian, and nowhere else.
TEST(PlayerRecordLayout, EveryElementLandsAtItsOffset) {
    for (const auto& f : readLayout()) {
        ASSERT_TRUE(setters().count(f.name)) << f.name;
        const Setter& set = setters().at(f.name);
        // First, middle and last element show a wrong stride as well as a wrong start. For a field
        // of one element all three are index 0.
        for (size_t i : {size_t{0}, f.count / 2, f.count - 1}) {
            PlayerRecord record = zeroRecord();
            // The four bytes differ, so a swapped order shows, and the set top bit would reveal a
            // lost sign. One-byte fields get a single non-zero byte.
            const uint32_t value = f.width == 1 ? 0xA5u : 0x81020304u + uint32_t(i);
            set(record, i, value);
            const auto bytes = serializePlayerRecord(record);
            ASSERT_EQ(bytes.size(), kPlayerRecordSize);
            const size_t at = f.offset + f.width * i;
            for (size_t b = 0; b < bytes.size(); ++b) {
                // The lowest byte comes first: for the bankroll at 116, byte 116 must be 0x04 and
                // byte 119 must be 0x81. A byte outside the element must be zero.
                const uint8_t want = (b >= at && b < at + f.width) ? uint8_t(value >> (8 * (b - at))) : 0;
                if (bytes[b] != want) {
                    ADD_FAILURE() << f.name << "[" << i << "] byte " << b << " is " << int(bytes[b]);
                    // One wrong byte is enough for the message; a shifted field could otherwise
                    // report many more.
                    break;
                }
            }
        }
    }
}

// A row holds 60 screens of 4 bytes, so the same screen recurs every 240 bytes: 376, 616, 856.
// Reordering PlayerStat would move the rows and break existing saves.
TEST(PlayerRecordLayout, StatisticsOfScreenZeroLieEvery240Bytes) {
    PlayerRecord record = zeroRecord();
    record.stat(PlayerStat::TimePlayed, 0) = 11;
    record.stat(PlayerStat::Bets, 0) = 22;
    record.setStatFloat(PlayerStat::MoneyBet, 0, 2.5f);
    record.stat(PlayerStat::RoyalFlushes, 44) = 33;
    const auto bytes = serializePlayerRecord(record);
    EXPECT_EQ(i32At(bytes, 376), 11);
    EXPECT_EQ(i32At(bytes, 616), 22);
    EXPECT_EQ(i32At(bytes, 856), 0x40200000);  // 2.5f
    // Row 22, column 44: 376 + 5280 + 176 = 5832.
    EXPECT_EQ(i32At(bytes, 376 + 240 * 22 + 4 * 44), 33);
}

TEST(PlayerRecordFile, SampleReadsFieldByField) {
    const auto bytes = readFixture("sample.sav");
    PlayerRecord r = zeroRecord();
    ASSERT_TRUE(deserializePlayerRecord(bytes.data(), bytes.size(), r));
    EXPECT_STREQ(r.saveFileName, "SVK00123456.sav");
    // The 15 characters of the name end at index 15, so this byte lies behind the terminator. It
    // must survive loading, or the save would not come back byte for byte; only text without a
    // terminator may be cut.
    EXPECT_EQ(r.saveFileName[23], 'z');
    EXPECT_STREQ(r.firstName, "Ada");
    EXPECT_STREQ(r.lastName, "Lovelace");
    EXPECT_STREQ(r.accountNumber, "0009-007-000005");
    EXPECT_STREQ(r.creationDate, "12/17/26");
    EXPECT_EQ(r.salutation, 2);
    EXPECT_EQ(r.bankroll, 123456789);
    EXPECT_EQ(r.vipPoints, 4321);
    EXPECT_EQ(r.reservedVolume, 77);
    EXPECT_EQ(r.musicVolume, 40);
    EXPECT_EQ(r.soundVolume, 60);
    EXPECT_EQ(r.optionToggle, 0);
    EXPECT_EQ(r.loadMarker, 7);
    EXPECT_EQ(r.prizeOwned[0], 1);
    EXPECT_EQ(r.prizeOwned[1], -1);
    EXPECT_EQ(r.prizeOwned[27], 1);
    EXPECT_EQ(r.prizeReserved[28], 1028);
    EXPECT_EQ(r.stat(PlayerStat::TimePlayed, 0), 0);
    EXPECT_EQ(r.stat(PlayerStat::Bets, 59), 159);
    EXPECT_EQ(r.stat(PlayerStat::LargestBonusWin, 18), 1218);
    EXPECT_EQ(r.stat(PlayerStat::RoyalFlushes, 44), 2244);
    EXPECT_FLOAT_EQ(r.statFloat(PlayerStat::MoneyBet, 7), 7.25f);
    EXPECT_FLOAT_EQ(r.statFloat(PlayerStat::WonLoss, 44), -44.5f);
    EXPECT_EQ(r.factUsed[99], 1);
    EXPECT_EQ(r.fictionUsed[95], 1);
    EXPECT_EQ(r.fictionUsed[96], 0);
    EXPECT_EQ(r.reservedTail[0], 3);
    // The last byte of the tail: 7 * 5303 + 3 = 37124, and 37124 & 255 is 4.
    EXPECT_EQ(r.reservedTail[5303], uint8_t((7 * 5303 + 3) & 255));
}

// Depends on the reading keeping what the game does not interpret: bytes behind text terminators
// and the reserved tail. The load marker of 7 also stays here; loadPlayerFile is what clears it.
TEST(PlayerRecordFile, SampleRoundTripsByteForByte) {
    const auto bytes = readFixture("sample.sav");
    PlayerRecord r = zeroRecord();
    ASSERT_TRUE(deserializePlayerRecord(bytes.data(), bytes.size(), r));
    EXPECT_EQ(serializePlayerRecord(r), bytes);
}

// A field that initPlayerRecord forgot would still hold 0x5A bytes and differ from the fixture.
TEST(PlayerRecordFile, DefaultsMatchTheHandBuiltImage) {
    PlayerRecord r;
    std::memset(&r, 0x5A, sizeof r);  // every byte must be set, the reserved tail included
    initPlayerRecord(r);
    EXPECT_EQ(serializePlayerRecord(r), readFixture("defaults.sav"));
}

TEST(PlayerRecordFile, OnlyExactlyOneRecordIsAccepted) {
    const auto bytes = readFixture("sample.sav");
    // Nothing at all, one byte short and one byte too long.
    for (size_t size : {size_t{0}, size_t{11999}, size_t{12001}}) {
        std::vector<uint8_t> data(bytes);
        data.resize(size, 0xEE);
        PlayerRecord r;
        initPlayerRecord(r);
        std::strcpy(r.firstName, "Kept");
        EXPECT_FALSE(deserializePlayerRecord(data.data(), data.size(), r)) << size;
        // A refused read must leave the target alone. The sample would have brought "Ada" and a
        // bankroll of 123456789, so even a partial copy of those fields would show.
        EXPECT_STREQ(r.firstName, "Kept") << size;
        EXPECT_EQ(r.bankroll, 0) << size;
    }
}

TEST(PlayerRecordFile, UnterminatedTextIsCutToItsField) {
    auto bytes = readFixture("sample.sav");
    // With no zero in its 24 bytes the name would run on into the last name at offset 48. The last
    // byte is given up for the terminator, leaving 23 characters, and the date keeps 15 of 16.
    std::memset(bytes.data() + 24, 'A', 24);  // first name fills its field
    std::memset(bytes.data() + 96, '1', 16);  // so does the date
    PlayerRecord r = zeroRecord();
    ASSERT_TRUE(deserializePlayerRecord(bytes.data(), bytes.size(), r));
    EXPECT_EQ(std::string(r.firstName), std::string(23, 'A'));
    EXPECT_EQ(std::string(r.creationDate), std::string(15, '1'));
    EXPECT_STREQ(r.lastName, "Lovelace");
}

TEST(PlayerRecord, ClearMachineStatsClearsOneColumn) {
    const auto bytes = readFixture("sample.sav");
    PlayerRecord r = zeroRecord();
    ASSERT_TRUE(deserializePlayerRecord(bytes.data(), bytes.size(), r));
    clearMachineStats(r, 7);
    // Taken as an index, 60 would reach column 0 of the following row and -1 column 59 of the row
    // before, so the range must be checked before anything is written.
    clearMachineStats(r, 60);  // no such column: nothing
    clearMachineStats(r, -1);
    for (int k = 0; k < kStatRows; ++k) {
        EXPECT_EQ(r.stats[k][7], 0) << k;
        // Relies on the sample holding a non-zero value in column 8 of each row.
        EXPECT_NE(r.stats[k][8], 0) << k;
    }
    EXPECT_EQ(r.factUsed[1], 1);
}

// The third number is printed first, and each group keeps only its last 4, 3 or 6 digits. So 32767
// gives 2767, 767 and 032767, while 1000000, 1000 and 10000 all come out as zeros.
TEST(PlayerRecord, AccountNumberGroupsAreZeroPadded) {
    struct Case {
        int a, b, c;
        const char* expected;
    } cases[] = {
        {5, 7, 9, "0009-007-000005"},
        {32767, 32767, 32767, "2767-767-032767"},
        {0, 0, 0, "0000-000-000000"},
        {1000000, 1000, 10000, "0000-000-000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatAccountNumber(c.a, c.b, c.c), c.expected) << c.a << "," << c.b << "," << c.c;
}

TEST(PlayerRecord, CreationDateIsMonthDayYear) {
    // The date is formatted in local time. In a zone west of Greenwich, second 0 would still be
    // the last day of 1969, so the zone is fixed first.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(formatCreationDate(1797465600u), "12/17/26");  // 2026-12-17 00:00 UTC
    EXPECT_EQ(formatCreationDate(0u), "01/01/70");
}

TEST(PlayerRecord, StatFloatKeepsTheBitPattern) {
    PlayerRecord r = zeroRecord();
    r.setStatFloat(PlayerStat::WonLoss, 3, -0.1f);
    r.addStatFloat(PlayerStat::WonLoss, 3, 0.1f);
    // -0.1f + 0.1f is positive zero, whose pattern is 0; negative zero would read as 0x80000000.
    EXPECT_EQ(r.stat(PlayerStat::WonLoss, 3), 0);
    r.addStatFloat(PlayerStat::MoneyBet, 3, 1.5f);
    // 1.5f as an IEEE single, stored in the integer cell without conversion.
    EXPECT_EQ(r.stat(PlayerStat::MoneyBet, 3), 0x3FC00000);
}

// Each value a save can hold out of range, brought into range on its own; the rest of the record is kept.
TEST(PlayerRecordClamp, EachFieldIntoItsRange) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    using Field = int32_t& (*)(PlayerRecord&);
    // Both values are raw cell contents; for the two money rows they are the bit patterns of
    // floats.
    struct Case {
        const char* name;
        Field field;
        int32_t stored;
        int32_t loaded;
    };
    static constexpr Field salutation = [](PlayerRecord& r) -> int32_t& { return r.salutation; };
    static constexpr Field bankroll = [](PlayerRecord& r) -> int32_t& { return r.bankroll; };
    static constexpr Field vip = [](PlayerRecord& r) -> int32_t& { return r.vipPoints; };
    static constexpr Field music = [](PlayerRecord& r) -> int32_t& { return r.musicVolume; };
    static constexpr Field sound = [](PlayerRecord& r) -> int32_t& { return r.soundVolume; };
    static constexpr Field toggle = [](PlayerRecord& r) -> int32_t& { return r.optionToggle; };
    static constexpr Field seconds = [](PlayerRecord& r) -> int32_t& {
        return r.stat(PlayerStat::TimePlayed, 12);
    };
    static constexpr Field bets = [](PlayerRecord& r) -> int32_t& { return r.stat(PlayerStat::Bets, 0); };
    static constexpr Field royals = [](PlayerRecord& r) -> int32_t& {
        return r.stat(PlayerStat::RoyalFlushes, 59);
    };
    // Reached as an integer cell, so a NaN can be placed and compared by its exact bits.
    static constexpr Field moneyBet = [](PlayerRecord& r) -> int32_t& {
        return r.stat(PlayerStat::MoneyBet, 5);
    };
    static constexpr Field wonLoss = [](PlayerRecord& r) -> int32_t& {
        return r.stat(PlayerStat::WonLoss, 5);
    };
    // As floats, NaN would not equal itself and -0.0 would equal 0.0; as integers each pattern is
    // distinct.
    const auto bits = [](float f) { return std::bit_cast<int32_t>(f); };
    const float fmax = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Not each field goes to its nearest limit. An unknown salutation becomes -1 (unset) and an
    // unknown switch value becomes 0, even 7, which lies nearer to 1. Points and counters have no
    // upper limit below the integer's own, and an infinite amount becomes the largest finite float
    // of its sign.
    const Case cases[] = {
        {"salutation 0", salutation, 0, -1},
        {"salutation 3", salutation, 3, -1},
        {"salutation int min", salutation, kMin, -1},
        {"salutation 2 kept", salutation, 2, 2},
        {"salutation unset kept", salutation, -1, -1},
        {"bankroll above the clamp", bankroll, 1000000000, kMaxBankroll},
        {"bankroll int max", bankroll, kMax, kMaxBankroll},
        {"bankroll negative", bankroll, -1, 0},
        {"bankroll int min", bankroll, kMin, 0},
        {"bankroll at the clamp kept", bankroll, kMaxBankroll, kMaxBankroll},
        {"vip negative", vip, -5, 0},
        {"vip int max kept", vip, kMax, kMax},
        {"music 1000", music, 1000, 100},
        {"music 101", music, 101, 100},
        {"music negative", music, -1, 0},
        {"music int max", music, kMax, 100},
        {"music 0 kept", music, 0, 0},
        {"sound 1000", sound, 1000, 100},
        {"sound int min", sound, kMin, 0},
        {"sound 55 kept", sound, 55, 55},
        {"switch 7", toggle, 7, 0},
        {"switch -6", toggle, -6, 0},
        {"switch int max", toggle, kMax, 0},
        {"switch 0 kept", toggle, 0, 0},
        {"switch 1 kept", toggle, 1, 1},
        {"seconds negative", seconds, -1, 0},
        {"seconds int max kept", seconds, kMax, kMax},
        {"bets int min", bets, kMin, 0},
        {"royal flushes negative", royals, -3, 0},
        {"money bet negative", moneyBet, bits(-2.5f), bits(0.0f)},
        {"money bet NaN", moneyBet, bits(nan), bits(0.0f)},
        {"money bet infinite", moneyBet, bits(inf), bits(fmax)},
        {"money bet kept", moneyBet, bits(12.75f), bits(12.75f)},
        {"won/loss minus infinity", wonLoss, bits(-inf), bits(-fmax)},
        {"won/loss NaN", wonLoss, bits(nan), bits(0.0f)},
        {"won/loss negative kept", wonLoss, bits(-44.5f), bits(-44.5f)},
    };
    const auto sample = readFixture("sample.sav");
    PlayerRecord base = zeroRecord();
    ASSERT_TRUE(deserializePlayerRecord(sample.data(), sample.size(), base));
    // Without this, the count of changes below could include a value that was already wrong in the
    // sample.
    ASSERT_EQ(clampPlayerRecord(base), 0);  // the sample is in range throughout
    for (const Case& c : cases) {
        PlayerRecord r = base;
        c.field(r) = c.stored;
        const int changed = clampPlayerRecord(r);
        EXPECT_EQ(c.field(r), c.loaded) << c.name;
        // clampPlayerRecord returns how many values it changed, so a value already in range must
        // count as 0.
        EXPECT_EQ(changed, c.stored == c.loaded ? 0 : 1) << c.name;
        // Everything else is the record as stored.
        c.field(r) = c.field(base);
        EXPECT_EQ(serializePlayerRecord(r), serializePlayerRecord(base)) << c.name;
    }
}

// Random values in every checked cell land in range and equal the clamp of what was stored.
TEST(PlayerRecordClamp, RandomValuesLandInRange) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(20261217);
    // The full range also yields floats that are not finite: one pattern in 256 has all exponent
    // bits set, about 94 of the 24,000 money cells filled in 200 rounds.
    std::uniform_int_distribution<int32_t> any(std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max());
    for (int round = 0; round < 200; ++round) {
        PlayerRecord r = zeroRecord();
        initPlayerRecord(r);
        r.bankroll = any(random);
        r.vipPoints = any(random);
        r.musicVolume = any(random);
        r.soundVolume = any(random);
        r.optionToggle = any(random);
        for (auto& row : r.stats)
            for (int32_t& cell : row) cell = any(random);
        const PlayerRecord stored = r;
        clampPlayerRecord(r);
        EXPECT_EQ(r.bankroll, std::clamp(stored.bankroll, 0, kMaxBankroll));
        EXPECT_EQ(r.vipPoints, std::max(stored.vipPoints, 0));
        EXPECT_EQ(r.musicVolume, std::clamp(stored.musicVolume, 0, 100));
        EXPECT_EQ(r.soundVolume, std::clamp(stored.soundVolume, 0, 100));
        EXPECT_EQ(r.optionToggle, stored.optionToggle == 1 ? 1 : 0);
        for (int row = 0; row < kStatRows; ++row) {
            for (int id = 0; id < kStatColumns; ++id) {
                const auto stat = static_cast<PlayerStat>(row);
                // These two rows hold floats, so an integer comparison with zero would be
                // meaningless for them.
                if (stat == PlayerStat::MoneyBet || stat == PlayerStat::WonLoss) {
                    const float f = r.statFloat(stat, id);
                    EXPECT_TRUE(std::isfinite(f)) << row << "," << id;
                    if (stat == PlayerStat::MoneyBet) {
                        EXPECT_GE(f, 0.0f) << id;
                    }
                    const float was = stored.statFloat(stat, id);
                    // A finite amount is kept bit for bit unless it is a negative money bet; a
                    // won/loss amount may be negative.
                    if (std::isfinite(was) && (stat == PlayerStat::WonLoss || was >= 0.0f)) {
                        EXPECT_EQ(r.stat(stat, id), stored.stat(stat, id)) << row << "," << id;
                    }
                } else {
                    EXPECT_EQ(r.stats[row][id], std::max(stored.stats[row][id], 0)) << row << "," << id;
                }
            }
        }
        // Loading and saving again must not keep altering a record.
        EXPECT_EQ(clampPlayerRecord(r), 0);  // once in range, nothing more changes
    }
}

TEST(PlayerRecord, SaturatingAdd) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(saturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(saturatingAdd(kMax - 1, 1), kMax);
    EXPECT_EQ(saturatingAdd(kMin, -1), kMin);
    EXPECT_EQ(saturatingAdd(5, -7), -2);
    // The amount is 64 bits wide. Cut to 32 bits, 1 << 40 would be 0 and the sum 0 instead of the
    // maximum.
    EXPECT_EQ(saturatingAdd(0, int64_t{1} << 40), kMax);
}

}  // namespace
