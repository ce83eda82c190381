/*
 * Builds, repairs and converts the player record between memory and its fixed-size save form. A
 * new record starts from the defaults and then gets its names, account number, file name, date and
 * bankroll. Writing and reading share one field list, and reading fills the caller's record only
 * once the whole input has been accepted. Range repair is a separate step that reading does not
 * perform. The statistics table holds 32-bit integers, with the dollar rows keeping float bits in
 * the same cells.
 */
#include "casino/player_record.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "casino/byte_stream.h"
#include "casino/save_files.h"
#include "engine/clock.h"

PlayerRecord currentPlayer{};

float PlayerRecord::statFloat(PlayerStat row, int screenId) const {
    // The cell's bits are reinterpreted, not converted: 1.0f is stored as the integer 1065353216.
    // Reading a dollar row with plain stat gives that bit pattern, not an amount.
    return std::bit_cast<float>(stat(row, screenId));
}

void PlayerRecord::setStatFloat(PlayerStat row, int screenId, float value) {
    stat(row, screenId) = std::bit_cast<int32_t>(value);
}

void PlayerRecord::addStatFloat(PlayerStat row, int screenId, float amount) {
    setStatFloat(row, screenId, statFloat(row, screenId) + amount);
}

void initPlayerRecord(PlayerRecord& record) {
    // Assigning a fresh record first clears whatever the old one held, so the lines below set only
    // the fields with other defaults.
    record = PlayerRecord{};
    record.salutation = -1;
    record.reservedVolume = 100;
    record.musicVolume = 100;
    record.soundVolume = 100;
    record.optionToggle = 1;
    for (int32_t& prize : record.prizeOwned) prize = -1;
}

void resetCurrentPlayer() {
    initPlayerRecord(currentPlayer);
}

void clearMachineStats(PlayerRecord& record, int screenId) {
    // An id without a column is ignored, which keeps the index inside each row.
    if (screenId < 0 || screenId >= kStatColumns) return;
    // Integer zero is also the bit pattern of 0.0f, so one loop clears count and dollar rows
    // alike.
    for (auto& row : record.stats) row[screenId] = 0;
}

int32_t saturatingAdd(int32_t value, int64_t amount) {
    // The sum is formed in 64 bits before clamping: 2147483647 plus 1 stays 2147483647 and does
    // not wrap to a negative number.
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(value) + amount,
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// Sets value into [low, high]; true when it changed.
bool clampInto(int32_t& value, int32_t low, int32_t high) {
    const int32_t clamped = std::clamp(value, low, high);
    if (clamped == value) return false;
    value = clamped;
    return true;
}

// A dollar statistic kept as its float's bits: NaN becomes 0, infinities the largest finite value, and
// below `low` (0 or -max) becomes `low`.
bool clampDollars(int32_t& bits, float low) {
    const float value = std::bit_cast<float>(bits);
    const float high = std::numeric_limits<float>::max();
    // NaN is tested first because its comparisons are all false, so clamp would hand it back
    // unchanged.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, low, high);
    // Comparing bits, not floats, tells exactly whether the stored cell would change.
    if (std::bit_cast<int32_t>(clamped) == bits) return false;
    bits = std::bit_cast<int32_t>(clamped);
    return true;
}

}  // namespace

// Repairs the record in place and returns how many fields it changed, so 0 means these fields were
// already within their limits.
int clampPlayerRecord(PlayerRecord& record) {
    int changed = 0;
    if (record.salutation != 1 && record.salutation != 2 && record.salutation != -1) {
        record.salutation = -1;
        ++changed;
    }
    changed += clampInto(record.bankroll, 0, kMaxBankroll);
    changed += clampInto(record.vipPoints, 0, kIntMax);
    changed += clampInto(record.musicVolume, 0, 100);
    changed += clampInto(record.soundVolume, 0, 100);
    if (record.optionToggle != 1 && record.optionToggle != 0) {
        record.optionToggle = 0;  // only 1 shows as on
        ++changed;
    }
    for (int row = 0; row < kStatRows; ++row) {
        const auto stat = static_cast<PlayerStat>(row);
        for (int32_t& cell : record.stats[row]) {
            // The row decides how a cell is read. A loss of -5.0f has its sign bit set and looks
            // negative as an integer, so the integer clamp would wipe it to 0.
            if (stat == PlayerStat::MoneyBet) {
                changed += clampDollars(cell, 0.0f);
            } else if (stat == PlayerStat::WonLoss) {
                changed += clampDollars(cell, std::numeric_limits<float>::lowest());
            } else {
                changed += clampInto(cell, 0, kIntMax);
            }
        }
    }
    return changed;
}

namespace {

// The save file's fields in file order; one list serves writing and reading so the two cannot drift.
template <typename Record, typename Text, typename Int>
void visitFields(Record& record, Text text, Int integer) {
    // This order is the file layout: moving, adding or resizing a field changes where the later
    // ones are read from. Text fields take their full array width, whatever the string's length.
    text(record.saveFileName, sizeof record.saveFileName);
    text(record.firstName, sizeof record.firstName);
    text(record.lastName, sizeof record.lastName);
    text(record.accountNumber, sizeof record.accountNumber);
    text(record.creationDate, sizeof record.creationDate);
    integer(record.salutation);
    integer(record.bankroll);
    integer(record.vipPoints);
    integer(record.reservedVolume);
    integer(record.musicVolume);
    integer(record.soundVolume);
    integer(record.optionToggle);
    integer(record.loadMarker);
    for (auto& v : record.prizeOwned) integer(v);
    for (auto& v : record.prizeReserved) integer(v);
    for (auto& row : record.stats)
        for (auto& v : row) integer(v);
    for (auto& v : record.factUsed) integer(v);
    for (auto& v : record.fictionUsed) integer(v);
    text(record.reservedTail, sizeof record.reservedTail);
}

}  // namespace

std::vector<uint8_t> serializePlayerRecord(const PlayerRecord& record) {
    std::vector<uint8_t> out;
    out.reserve(kPlayerRecordSize);
    ByteWriter writer(out);
    visitFields(
        record, [&](const void* data, size_t size) { writer.bytes(data, size); },
        [&](int32_t value) { writer.i32(value); });
    return out;
}

bool deserializePlayerRecord(const uint8_t* data, size_t size, PlayerRecord& record) {
    // Only the exact size is accepted, so a shorter or longer input fails before anything is read.
    if (size != kPlayerRecordSize) return false;
    // Fields are read into a local record, so a failed read leaves the caller's record as it was.
    PlayerRecord loaded;
    ByteReader reader(data, size);
    visitFields(
        loaded, [&](void* out, size_t width) { reader.bytes(out, width); },
        [&](int32_t& value) { value = reader.i32(); });
    if (!reader.ok() || reader.remaining() != 0) return false;
    // Every reader treats these as C strings: a field without a terminator must not run on into the next.
    for (char* text : {loaded.saveFileName, loaded.firstName, loaded.lastName, loaded.accountNumber})
        if (!std::memchr(text, 0, kTextFieldSize)) text[kTextFieldSize - 1] = 0;
    if (!std::memchr(loaded.creationDate, 0, kDateFieldSize)) loaded.creationDate[kDateFieldSize - 1] = 0;
    record = loaded;
    return true;
}

std::string formatAccountNumber(int a, int b, int c) {
    char text[kTextFieldSize];
    // The remainders and zero padding keep the width at 4-3-6 digits for non-negative input: a
    // 12345, b 6789 and c 23456 give "3456-789-012345".
    std::snprintf(text, sizeof text, "%.4d-%.3d-%.6d", c % 10000, b % 1000, a % 1000000);
    return text;
}

std::string formatCreationDate(uint32_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // The date follows the machine's time zone, so the same seconds can give different days on two
    // machines.
    localtime_r(&t, &local);
    char text[kDateFieldSize];
    std::strftime(text, sizeof text, "%m/%d/%y", &local);
    return text;
}

namespace {
void copyText(char* field, size_t width, const std::string& text) {
    // Zeroing the whole field leaves no old bytes after the text, and copying at most width - 1
    // keeps a terminator when the text is too long.
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(text.size(), width - 1));
}
}  // namespace

void buildNewPlayerRecord(PlayerRecord& record, const std::string& firstName, const std::string& lastName,
                          int salutation) {
    // This must come first, as it resets every field set below.
    initPlayerRecord(record);
    copyText(record.firstName, sizeof record.firstName, firstName);
    copyText(record.lastName, sizeof record.lastName, lastName);
    record.salutation = salutation;
    // Separate statements fix the order of the draws; as call arguments they could be evaluated in
    // any order.
    int a = rand15();
    int b = rand15();
    int c = rand15();
    copyText(record.accountNumber, sizeof record.accountNumber, formatAccountNumber(a, b, c));
    copyText(record.saveFileName, sizeof record.saveFileName, newSaveFileName());
    copyText(record.creationDate, sizeof record.creationDate, formatCreationDate(currentTimeSeconds()));
    record.bankroll = kNewPlayerBankroll;
    record.vipPoints = 0;
}
