/*
 * Holds the rules shared by the five-reel machines: reading a line, pricing it, pacing the win
 * count-up and cutting payline pictures into pieces. A line goes through walkRun, which finds the
 * run from reel 1, and then payRun, which turns that run into a win and the symbol and cells to
 * show. The length of a run then picks the picture pieces, through paylinePieces for the
 * column-based tables or runPieces for the tables that list every piece. All the tables are
 * indexed by line number less one, and kOnePaylinePictures and kOnePaylineRuns must keep the same
 * order.
 */
#include "machines/animated/five_reel_rules.h"

#include <algorithm>

namespace five_reel {

// Entries outside 0 to kMaxSymbols - 1 are skipped, so the counts can add up to less than the
// table's size.
std::array<int, kMaxSymbols> symbolCounts(const ReelTable& table) {
    std::array<int, kMaxSymbols> counts{};
    for (const int symbol : table) {
        if (symbol >= 0 && symbol < kMaxSymbols) ++counts[static_cast<size_t>(symbol)];
    }
    return counts;
}

// Returns 0 both for a missing pay function and for a symbol that pays at no length, so callers
// must test for 0 before comparing a run with it.
int shortestPayingRun(LinePays pays, int symbol) {
    if (!pays) return 0;
    for (int count = 1; count <= kReelCount; ++count) {
        if (pays(symbol, count) > 0) return count;
    }
    return 0;
}

bool WildRule::replaces(int symbol) const {
    if (wild == 0 || symbol == wild) return false;
    // One non-zero entry in replacesOnly makes it the whole rule, and notReplaced is then not
    // read.
    if (std::any_of(replacesOnly.begin(), replacesOnly.end(), [](int s) { return s != 0; })) {
        return std::find(replacesOnly.begin(), replacesOnly.end(), symbol) != replacesOnly.end();
    }
    return std::find(notReplaced.begin(), notReplaced.end(), symbol) == notReplaced.end();
}

// Follows the line from reel 1 and stops at the first symbol that doesn't fit. With W W A W B,
// where W replaces A but B is another symbol, the run starts as wilds, turns into A on reel 3 and
// ends as four of A with three wilds.
LineRun walkRun(const SymbolList& line, const WildRule& wild) {
    const int w = wild.wild;
    LineRun run{line[0], 1, w != 0 && line[0] == w ? 1 : 0};
    for (int reel = 1; reel < kReelCount; ++reel) {
        const int s = line[static_cast<size_t>(reel)];
        if (s == run.symbol) {
            ++run.count;
            if (w != 0 && run.symbol == w) ++run.wilds;
        } else if (w != 0 && s == w && wild.replaces(run.symbol)) {
            ++run.count;
            ++run.wilds;
        } else if (w != 0 && run.symbol == w && wild.replaces(s)) {
            // The wilds already passed stay in count and wilds; only the symbol changes. From here
            // on the run belongs to s, and further wilds extend it only if they replace s.
            run.symbol = s;
            ++run.count;
        } else {
            break;
        }
    }
    return run;
}

// Prices a run from walkRun. The win and the cells to show are set separately, so a win can be
// paid while symbol and cells keep their defaults.
LinePay payRun(const LineRun& run, const PayRule& rule, int betPerLine, int multiplier) {
    LinePay result;
    if (!rule.pays) return result;
    // Widened before multiplying, so a large bet times the multiplier is worked out in 64 bits.
    const int64_t scale = static_cast<int64_t>(betPerLine) * multiplier;
    const int w = rule.wild.wild;
    const auto shown = [&](int symbol, int count) {
        const int shortest = shortestPayingRun(rule.pays, symbol);
        return shortest > 0 && count >= shortest;
    };
    // The run is still the wild's own only if no other symbol took it over, so it is paid from the
    // wild's entries and is never doubled.
    if (w != 0 && run.symbol == w) {
        result.win = static_cast<int64_t>(rule.pays(w, run.count)) * scale;
        if (shown(w, run.count)) result = {result.win, w, run.count};
        return result;
    }
    // The wilds inside a symbol's run may be worth more by themselves. The count can be 0 here, so
    // a pay function used with wildPaysAlone has to accept 0.
    const int u = rule.wildPaysAlone && w != 0 ? rule.pays(w, run.wilds) : 0;
    int p = rule.pays(run.symbol, run.count);
    // Only a strictly higher wild pay wins; on a tie the symbol's longer run is paid and shown.
    if (u > p) {
        result.win = static_cast<int64_t>(u) * scale;
        // A single wild is paid but marks no cells.
        if (run.wilds >= 2) {
            result.symbol = w;
            result.cells = run.wilds;
        }
        return result;
    }
    // Doubles once however many wilds the run holds: a pay of 10 at bet 2 and multiplier 3 gives
    // 20 x 6 = 120.
    if (rule.wildDoubles && run.wilds >= 1) p *= 2;
    result.win = static_cast<int64_t>(p) * scale;
    if (shown(run.symbol, run.count)) {
        result.symbol = run.symbol;
        result.cells = run.count;
    }
    return result;
}

// A starting point for the machines that share these state numbers; the caller gives the collect
// state and fills in reels, pays and the rest.
MachineRules bonusMachineRules(int screenId, int collectState) {
    MachineRules r;
    r.screenId = screenId;
    r.states = {.idle = 1, .spinStart = 2, .spinning = 3, .showWins = 5, .collect = collectState};
    r.collectExit = CollectExit::ShowWinsAfterPause;
    r.files.jingles[5] = "..\\sounds\\Slots\\onepull.wav";
    return r;
}

// Gives the amount to count next from what is left. For any rest of 1 or more the step is no
// larger than rest, so the count ends exactly on the win.
int countUpStep(int64_t rest, CountUpSteps steps) {
    // The limits themselves take the smaller step: 500 left steps by 5 and 501 by 10, 100 steps by
    // 1 and 101 by 5. The other schemes switch on the limit, so 20 already steps by 5 and 50 by
    // 10.
    if (steps == CountUpSteps::OneFiveTenAbove) return rest > 500 ? 10 : rest > 100 ? 5 : 1;
    if (rest < 20) return 1;
    if (rest < 50) return 5;
    if (steps == CountUpSteps::OneFiveTen || rest < 500) return 10;
    return 50;
}

// Each piece is a start column, an end column and the screen position to draw it at. A run below 2
// draws nothing and a run of 2 draws the picture uncut.
std::vector<PaylinePiece> paylinePieces(const PaylinePieces& line, int run, int pictureWidth) {
    std::vector<PaylinePiece> pieces;
    if (run < 2) return pieces;
    if (run == 2) {
        pieces.push_back({0, pictureWidth, line.whole.x, line.whole.y});
        return pieces;
    }
    if (run == 3) {
        pieces.push_back({0, line.firstEnd3, line.whole.x, line.whole.y});
        pieces.push_back({line.second, kSecondPieceEnd3, kSecondPieceX, line.secondY3});
        return pieces;
    }
    pieces.push_back({0, line.firstEnd45, line.whole.x, line.whole.y});
    pieces.push_back({line.second, line.secondEnd, kSecondPieceX, line.secondY45});
    // Runs of 4 and 5 differ only in where the last piece ends: with standardPieces it covers
    // columns 365 to 486 for 4, but stops at 377 for 5.
    pieces.push_back({line.third, run == 4 ? line.thirdEnd4 : line.thirdEnd5, line.thirdX, line.thirdY});
    return pieces;
}

namespace {
// Fills the columns common to most lines. The third piece keeps its place in the whole picture:
// 208 + 365 = 573 for a picture drawn at x 208.
constexpr PaylinePieces standardPieces(const char* file, int height, Point whole, int secondY3, int secondY45,
                                       int thirdY) {
    PaylinePieces p;
    p.file = file;
    p.height = height;
    p.whole = whole;
    p.firstEnd3 = 134;
    p.firstEnd45 = 134;
    p.second = 243;
    p.secondEnd = 256;
    p.third = 365;
    p.thirdEnd4 = 486;
    p.thirdEnd5 = 377;
    p.thirdX = 573;
    p.secondY3 = secondY3;
    p.secondY45 = secondY45;
    p.thirdY = thirdY;
    return p;
}
// Replaces the columns for pictures cut elsewhere; thirdEnd4 and all heights stay as
// standardPieces set them.
constexpr PaylinePieces withColumns(PaylinePieces p, int firstEnd, int second, int secondEnd, int third,
                                    int thirdEnd5, int thirdX) {
    p.firstEnd3 = firstEnd;
    p.firstEnd45 = firstEnd;
    p.second = second;
    p.secondEnd = secondEnd;
    p.third = third;
    p.thirdEnd5 = thirdEnd5;
    p.thirdX = thirdX;
    return p;
}
constexpr const char* kLines123 = "..\\gfx\\SlotPaylines\\Paylines123.PSD";
}  // namespace

// Lines 8 and 9 take the pictures named for the other: line 8 is drawn from Payline9.PSD.
const std::array<PaylinePieces, 9> kStandardPaylinePieces{
    standardPieces(kLines123, 6, {208, 203}, 203, 203, 203),
    standardPieces(kLines123, 6, {208, 99}, 99, 99, 99),
    standardPieces(kLines123, 6, {208, 309}, 309, 309, 309),
    standardPieces("..\\gfx\\SlotPaylines\\Payline4.PSD", 275, {208, 50}, 48, 40, 50),
    standardPieces("..\\gfx\\SlotPaylines\\Payline5.PSD", 275, {208, 86}, 94, 94, 89),
    standardPieces("..\\gfx\\SlotPaylines\\Payline6.PSD", 215, {208, 100}, 100, 100, 100),
    standardPieces("..\\gfx\\SlotPaylines\\Payline7.PSD", 215, {208, 99}, 99, 99, 99),
    withColumns(standardPieces("..\\gfx\\SlotPaylines\\Payline9.PSD", 155, {208, 101}, 101, 101, 101), 139,
                250, 264, 373, 384, 574),
    withColumns(standardPieces("..\\gfx\\SlotPaylines\\Payline8.PSD", 157, {201, 153}, 150, 150, 150), 142,
                243, 256, 365, 382, 573),
};

// Unlike paylinePieces, a run of 1 draws the whole picture here; lengths outside 1 to kReelCount
// draw nothing.
std::vector<PaylinePiece> runPieces(const PaylinePieces& line, const LineRunPieces& runs, int run,
                                    int pictureWidth) {
    std::vector<PaylinePiece> pieces;
    if (run < 1 || run > kReelCount) return pieces;
    if (run == 1) {
        pieces.push_back({0, pictureWidth, line.whole.x, line.whole.y});
        return pieces;
    }
    // The table starts at a run of 2, so runs 2 to 5 use entries 0 to 3. Only the first count
    // pieces are filled in and copied.
    const RunPieces& r = runs[static_cast<size_t>(run - 2)];
    pieces.assign(r.pieces.begin(), r.pieces.begin() + r.count);
    return pieces;
}

namespace {
// Leaves the cutting columns at their defaults, because runPieces reads only whole from this entry
// and takes the cuts from the matching LineRunPieces.
constexpr PaylinePieces onePicture(const char* file, int height, Point whole) {
    PaylinePieces p;
    p.file = file;
    p.height = height;
    p.whole = whole;
    return p;
}
// Straight lines: the pieces leave out the stretches under the boxes of reels 2-5.
constexpr LineRunPieces straight(int y) {
    // Entries are for runs of 2, 3, 4 and 5. Up to 4 the last piece carries on to column 486, past
    // the reels that don't match; for 5 it stops at 378.
    return {{{2, {{{0, 13, 208, y}, {119, 486, 329, y}}}},
             {3, {{{0, 13, 208, y}, {134, 147, 329, y}, {243, 486, 451, y}}}},
             {4, {{{0, 13, 208, y}, {134, 147, 329, y}, {243, 256, 451, y}, {365, 486, 573, y}}}},
             {4, {{{0, 13, 208, y}, {134, 147, 329, y}, {243, 256, 451, y}, {365, 378, 573, y}}}}}};
}
// y3 is used only by the last piece of a run of 3. Runs of 4 and 5 place their third piece at y4
// instead: for bent(50, 41, 51, 45, 50) that is 51 against 45.
constexpr LineRunPieces bent(int y1, int y2, int y3, int y4, int y5) {
    return {{{2, {{{0, 13, 208, y1}, {123, 482, 328, y2}}}},
             {3, {{{0, 13, 208, y1}, {123, 136, 330, y2}, {247, 486, 452, y3}}}},
             {4, {{{0, 13, 208, y1}, {123, 136, 330, y2}, {247, 260, 451, y4}, {370, 486, 573, y5}}}},
             {4, {{{0, 13, 208, y1}, {123, 136, 330, y2}, {247, 260, 451, y4}, {370, 383, 573, y5}}}}}};
}
// Runs of 4 and 5 have their own heights: y4 and y5a serve the run of 4, run5ThirdY and y5b the
// run of 5. y2 also places the last piece of a run of 3.
constexpr LineRunPieces sloped(int firstEnd, Point whole, int y2, int y4, int y5a, int y5b, int end5,
                               int run5ThirdY) {
    const int x = whole.x;
    const int y = whole.y;
    return {
        {{2, {{{0, firstEnd, x, y}, {123, 487, 328, y2}}}},
         {3, {{{0, firstEnd, x, y}, {123, 136, 330, y2}, {247, 487, 452, y2}}}},
         {4, {{{0, firstEnd, x, y}, {123, 136, 330, y2}, {247, 260, 451, y4}, {370, 487, 573, y5a}}}},
         {4,
          {{{0, firstEnd, x, y}, {123, 136, 330, y2}, {247, 260, 451, run5ThirdY}, {370, end5, 573, y5b}}}}}};
}
}  // namespace

const std::array<PaylinePieces, 9> kOnePaylinePictures{
    onePicture("..\\gfx\\SlotPaylines\\1Paylines123.PSD", 6, {208, 203}),
    onePicture("..\\gfx\\SlotPaylines\\1Paylines123.PSD", 6, {208, 99}),
    onePicture("..\\gfx\\SlotPaylines\\1Paylines123.PSD", 6, {208, 309}),
    onePicture("..\\gfx\\SlotPaylines\\1Payline4.PSD", 278, {208, 50}),
    onePicture("..\\gfx\\SlotPaylines\\1Payline5.PSD", 275, {208, 86}),
    onePicture("..\\gfx\\SlotPaylines\\1Payline6.PSD", 215, {208, 100}),
    onePicture("..\\gfx\\SlotPaylines\\1Payline7.PSD", 215, {208, 100}),
    onePicture("..\\gfx\\SlotPaylines\\1Payline9.PSD", 155, {208, 100}),
    onePicture("..\\gfx\\SlotPaylines\\1Payline8.PSD", 157, {200, 157}),
};

// The first piece of each entry starts at the whole point of the same entry in
// kOnePaylinePictures, so moving a picture means changing both tables.
const std::array<LineRunPieces, 9> kOnePaylineRuns{
    straight(203),
    straight(99),
    straight(309),
    bent(50, 41, 51, 45, 50),
    bent(86, 94, 89, 89, 86),
    sloped(13, {208, 100}, 100, 95, 100, 100, 383, 96),
    sloped(13, {208, 100}, 100, 98, 100, 100, 383, 96),
    sloped(13, {208, 100}, 100, 98, 100, 100, 383, 96),
    sloped(20, {200, 157}, 153, 151, 153, 150, 383, 149),
};

namespace {
std::array<PaylinePieces, 9> middleRowPieces() {
    auto lines = kStandardPaylinePieces;
    PaylinePieces eight;
    eight.file = "..\\gfx\\SlotPaylines\\Payline8.PSD";
    eight.height = 157;
    eight.whole = {201, 50};
    eight.firstEnd3 = 141;  // the first span ends a column earlier for a run of 3
    eight.firstEnd45 = 142;
    eight.second = 250;
    eight.secondEnd = 264;
    eight.third = 373;
    eight.thirdEnd4 = 493;
    eight.thirdEnd5 = 384;
    eight.thirdX = 574;
    eight.secondY3 = eight.secondY45 = eight.thirdY = 50;
    PaylinePieces nine = lines[0];
    nine.file = "..\\gfx\\SlotPaylines\\Payline9.PSD";
    nine.height = 155;
    nine.whole = {208, 205};
    nine.secondY3 = nine.secondY45 = nine.thirdY = 205;
    lines[7] = eight;
    lines[8] = nine;
    return lines;
}
}  // namespace

// Built by a call at start-up from kStandardPaylinePieces, so it must stay below that table, and
// globals in other source files shouldn't read it while they are being initialised.
const std::array<PaylinePieces, 9> kMiddleRowPaylinePieces = middleRowPieces();

}  // namespace five_reel
