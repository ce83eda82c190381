/*
 * Turns a machine's constant tables into answers: what a spin wins, which jingle the win starts,
 * where a nudged reel ends up and which stop each cell of a strip picture shows. A spin reaches a
 * paytable through Evaluator, which hands it either the three payline symbols or the whole Spin.
 * The symbol groups, allIn and allOf are the tests paytables are built from. Nothing here keeps
 * state between calls.
 */
#include "machines/traditional/three_reel_rules.h"

#include "machines/traditional/three_reel_layout.h"

#include <algorithm>
#include <cmath>

namespace three_reel {

// Thresholds are tried from the jackpot down and the first one reached wins, so they must be given
// in falling order. With {1000, 115, 100}, 345 won on 3 coins is 115 a coin and starts BigPay1,
// while 344 divides down to 114 and starts BigPay2.
Jingle jingleFor(const JingleThresholds& j, int64_t win, int coins) {
    if (coins <= 0) return Jingle::None;
    const int64_t perCoin = win / coins;
    if (j.jackpot > 0 && perCoin >= j.jackpot) return Jingle::Jackpot;
    if (j.bigPay1 > 0 && perCoin >= j.bigPay1) return Jingle::BigPay1;
    if (j.bigPay2 > 0 && perCoin >= j.bigPay2) return Jingle::BigPay2;
    return Jingle::None;
}

int countUpStep(int64_t paid) {
    if (paid >= 500) return 50;
    if (paid >= 50) return 10;
    if (paid >= 20) return 5;
    return 1;
}

int isAnyOf234(int symbol) {
    return symbol >= 2 && symbol <= 4 ? 1 : 0;
}
int isAnyOf23456(int symbol) {
    return symbol >= 2 && symbol <= 6 ? 1 : 0;
}
int isAnyOf345(int symbol) {
    return symbol >= 3 && symbol <= 5 ? 1 : 0;
}
int isAnyOf26(int symbol) {
    return symbol == 2 || symbol == 6 ? 1 : 0;
}
int isAnyOf2345(int symbol) {
    return symbol >= 2 && symbol <= 5 ? 1 : 0;
}
int isAnyOf6789(int symbol) {
    return symbol >= 6 && symbol <= 9 ? 1 : 0;
}
int isAnyOf2347(int symbol) {
    return isAnyOf234(symbol) || symbol == 7 ? 1 : 0;
}
int isNotBlank(int symbol) {
    return symbol != 1 ? 1 : 0;
}

int allIn(const Symbols& symbols, SymbolGroup group, int wild) {
    return std::all_of(symbols.begin(), symbols.end(),
                       [&](int s) { return (wild != 0 && s == wild) || group(s) != 0; })
               ? 1
               : 0;
}

// The two counts are added, so `symbol` must differ from `wild`, or each match would count twice.
// Three wilds pass for whatever symbol is asked, which is why a paytable tests its all-wild line
// first.
int allOf(const Symbols& symbols, int symbol, int wild) {
    return countOf(symbols, symbol) + countOf(symbols, wild) == kReelCount ? 1 : 0;
}

int nudgeDirection(const MachineRules& rules, int stop) {
    for (const NudgeStop& n : rules.nudgeStops) {
        if (n.stop == stop) return n.direction;
    }
    return 0;
}

// The sum is not wrapped, so a table must not nudge stop 0 back or the last stop on.
int stopAfterNudge(const MachineRules& rules, int stop) {
    return stop + nudgeDirection(rules, stop);
}

const Layout& layoutOf(const MachineRules& rules) {
    return rules.layout ? *rules.layout : kStandardLayout;
}

std::vector<Track> trackList(const MachineRules& rules) {
    if (!rules.tracks.empty()) return {rules.tracks.begin(), rules.tracks.end()};
    std::vector<Track> list;
    const Track jingles[] = {{rules.files.introJingle, kIntroRole},
                             {rules.files.jackpotJingle, kJackpotRole},
                             {rules.files.bigPayJingle1, kBigPay1Role},
                             {rules.files.bigPayJingle2, kBigPay2Role}};
    for (const Track& track : jingles) {
        // A jingle without a file leaves no gap: the later ones move up a place, so find a track
        // by its role, not by a fixed index.
        if (track.file) list.push_back(track);
    }
    return list;
}

// With 25 stops the lead cells are 23 and 24 and the trailing ones 0, 1 and 2; with the seam
// joined they are 22 and 23, then 1, 2 and 3. The strip must not be empty, since its size is the
// divisor.
std::vector<int> stripPictureStops(const MachineRules& rules) {
    const int stops = static_cast<int>(rules.reelStrip.size());
    const int seam = rules.rowsJoinAtSeam ? 1 : 0;  // the blank skipped on each side of the wrap
    std::vector<int> cells;
    for (int i = -kStripLeadStops; i < stops + kStripTrailStops; ++i) {
        int stop = i;
        if (i < 0) stop = i - seam;
        if (i >= stops) stop = i + seam;
        // % keeps the sign of a negative stop, hence the second round: -2 becomes 23 on 25 stops.
        cells.push_back(((stop % stops) + stops) % stops);
    }
    return cells;
}

int Spin::neighbour(int reel, int offset) const {
    const int stop = stops[static_cast<size_t>(reel)] + offset;
    return stop >= 0 && stop < stopCount() ? strip[static_cast<size_t>(stop)] : 0;
}

// Needs at least two stops. On a 25-stop strip, stop 23 lies above stop 0.
int Spin::rowAbove(int reel) const {
    const int stop = stops[static_cast<size_t>(reel)];
    return strip[static_cast<size_t>(stop == 0 ? stopCount() - 2 : stop - 1)];
}

int Spin::rowBelow(int reel) const {
    const int stop = stops[static_cast<size_t>(reel)];
    return strip[static_cast<size_t>(stop == stopCount() - 1 ? 1 : stop + 1)];
}

int Evaluator::operator()(const Spin& spin) const {
    if (spin.coins <= 0) return 0;
    if (payline_) return payline_(spin.symbols(), spin.coins);
    if (spin_) return spin_(spin);
    return 0;
}

const char* MachineFiles::stripFile(int reel) const {
    const char* own = reel == 1 ? reelStrip2 : reel == 2 ? reelStrip3 : nullptr;
    return own ? own : reelStrip;
}

const char* MachineFiles::blurFile(int reel) const {
    const char* own = reel == 1 ? reelBlur2 : reel == 2 ? reelBlur3 : nullptr;
    return own ? own : reelBlur;
}

std::array<int, 16> symbolCounts(const MachineRules& rules, int reel) {
    std::array<int, 16> counts{};
    for (const int stop : rules.stopWeights[static_cast<size_t>(reel)]) {
        const int symbol = rules.reelStrip[static_cast<size_t>(stop)];
        // Symbol ids past 15 are left out, so the counts can add up to less than the weight
        // table's size.
        if (symbol >= 0 && symbol < static_cast<int>(counts.size())) ++counts[static_cast<size_t>(symbol)];
    }
    return counts;
}

}  // namespace three_reel
