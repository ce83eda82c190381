/*
 * Builds the placeholder art data for a five-reel machine from its MachineRules and symbol names:
 * one strip for the symbol sheet and one paytable page, each appended to the caller's vector. The
 * paytable keeps no figures of its own: runFromReelOne makes a sample line for a run, and the
 * machine's evaluateLine prices it, so a change to the rules shows on the page. The first column
 * is settled before any row is made, because every list of pays starts at that run length. Symbol
 * numbers index symbolNames directly, and 0 marks an unused slot in the wild's lists.
 */
#include "machines/animated/five_reel_registry.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace five_reel {

// Symbols are taken in rising order and a later name overwrites an earlier one, so where two
// symbols share a row the higher-numbered one labels it.
void addSheetArt(std::vector<StripArt>& art, const MachineRules& rules,
                 std::span<const char* const> symbolNames) {
    std::vector<std::string> rows;
    const auto name = [&](int symbol, int row) {
        if (row < 0) return;
        // Rows may be named in any order, so the list grows on demand: naming row 5 first gives
        // six entries, and a row that no symbol claims keeps an empty name.
        if (static_cast<int>(rows.size()) <= row) rows.resize(static_cast<size_t>(row) + 1);
        rows[static_cast<size_t>(row)] = symbolNames[static_cast<size_t>(symbol)];
    };
    for (int symbol = 0; symbol < static_cast<int>(symbolNames.size()); ++symbol) {
        name(symbol, rules.symbolRow(symbol));
        // A symbol with rows of its own on some reels names those rows too.
        for (int reel = 0; reel < kReelCount; ++reel) name(symbol, rules.symbolRow(symbol, reel));
    }
    art.push_back(
        StripArt{rules.files.symbolSheet, kSymbolWidth, rules.sheetRowHeight, std::move(rows), false});
}

namespace {

bool onAnyReel(const MachineRules& rules, int symbol) {
    return std::any_of(rules.reels.begin(), rules.reels.end(), [&](const ReelTable& reel) {
        return std::find(reel.begin(), reel.end(), symbol) != reel.end();
    });
}

std::string namesOf(std::span<const int> symbols, std::span<const char* const> symbolNames,
                    const char* last) {
    std::string out;
    // Counts the names still to come, so the loop knows which separator is the final one. With
    // three symbols it starts at 3, drops to 2 at the first name, to 1 at the second (", ") and to
    // 0 at the third, which gives "A, B AND C".
    int left = static_cast<int>(std::count_if(symbols.begin(), symbols.end(), [](int s) { return s != 0; }));
    for (const int s : symbols) {
        if (s == 0) continue;
        if (!out.empty())
            out += --left == 0 ? last : ", ";
        else
            --left;
        out += symbolNames[static_cast<size_t>(s)];
    }
    return out;
}

// A line that holds `count` of the symbol from reel 1 and then a symbol that neither continues nor takes
// the run; none where every other symbol would (a wild that stands in for all).
std::optional<SymbolList> runFromReelOne(const MachineRules& rules, int symbols, int symbol, int count) {
    SymbolList line{};
    line.fill(symbol);
    if (count == kReelCount) return line;
    const WildRule& wild = rules.pay.wild;
    // The filler must be on some reel, so the sample is made of symbols the machine has, and it
    // must not be the wild, which could lengthen the run.
    for (int other = 1; other < symbols; ++other) {
        if (other == symbol || other == wild.wild || !onAnyReel(rules, other)) continue;
        // A wild run takes over a symbol it replaces: walkRun reads W W W A A as five of A, which
        // would price the wrong run.
        if (symbol == wild.wild && wild.replaces(other)) continue;
        std::fill(line.begin() + count, line.end(), other);
        return line;
    }
    return std::nullopt;
}

}  // namespace

void addPaytableArt(std::vector<PaytableArt>& art, const MachineRules& rules,
                    std::span<const char* const> symbolNames) {
    const int symbols = static_cast<int>(symbolNames.size());
    // What the game pays a run at one coin a line, through the machine's own line evaluation.
    const auto linePay = [&](int symbol, int count) -> int {
        if (const auto line = runFromReelOne(rules, symbols, symbol, count))
            return static_cast<int>(rules.evaluateLine(*line, 1).win);
        // With no line to evaluate, the figure comes straight from the pay table, or is 0 when the
        // machine has no pay function.
        return rules.pay.pays ? rules.pay.pays(symbol, count) : 0;
    };
    // The shortest run any symbol pays sets the first column.
    int shortest = kReelCount;
    for (int s = 1; s < symbols; ++s)
        for (int count = 1; count <= kReelCount; ++count)
            if (linePay(s, count) > 0) shortest = std::min(shortest, count);
    // The scatter shares the columns, so if it pays from 2 and lines from 3, the page starts at 2
    // and line rows show 0 there. If nothing pays, only the column for 5 is left.
    if (rules.scatterPays)
        for (int count = 1; count <= kReelCount; ++count)
            if (rules.scatterPays(count) > 0) shortest = std::min(shortest, count);

    PaytableArt page{rules.files.paytableGlass, {"PAYS PER COIN ON A LINE"}, {}};
    for (int count = shortest; count <= kReelCount; ++count) page.columns.push_back(std::to_string(count));
    const auto paysOf = [&](auto pay) {
        std::vector<int> pays;
        for (int count = shortest; count <= kReelCount; ++count) pays.push_back(pay(count));
        return pays;
    };

    std::vector<PayRow> lines;
    for (int s = 1; s < symbols; ++s) {
        std::vector<int> pays = paysOf([&](int count) { return linePay(s, count); });
        if (std::all_of(pays.begin(), pays.end(), [](int p) { return p == 0; })) continue;
        lines.push_back({symbolNames[static_cast<size_t>(s)], std::move(pays)});
    }
    // Highest pays first, as a paytable reads.
    std::stable_sort(lines.begin(), lines.end(), [](const PayRow& a, const PayRow& b) {
        // Compares from the longest run backwards: {10, 40, 100} goes before {5, 20, 100}, since
        // the 100s tie and 40 beats 20. Equal rows stay in symbol order.
        return std::lexicographical_compare(b.pays.rbegin(), b.pays.rend(), a.pays.rbegin(), a.pays.rend());
    });
    page.rows = std::move(lines);

    const WildRule& wild = rules.pay.wild;
    if (wild.wild > 0 && wild.wild < symbols && onAnyReel(rules, wild.wild)) {
        std::string note = std::string(symbolNames[static_cast<size_t>(wild.wild)]) + " STANDS IN FOR ";
        // A filled replacesOnly list decides alone, in the same order of precedence as
        // WildRule::replaces, so the note agrees with the pays.
        if (std::any_of(wild.replacesOnly.begin(), wild.replacesOnly.end(), [](int s) { return s != 0; })) {
            note += namesOf(wild.replacesOnly, symbolNames, " AND ") + " ONLY";
        } else if (std::any_of(wild.notReplaced.begin(), wild.notReplaced.end(),
                               [&](int s) { return s != 0 && onAnyReel(rules, s); })) {
            // Exceptions that are on no reel are dropped from the note. Slots left at 0 are
            // skipped by namesOf, and the array must have room for every entry that notReplaced
            // can pass on.
            std::array<int, 4> shown{};
            std::copy_if(wild.notReplaced.begin(), wild.notReplaced.end(), shown.begin(),
                         [&](int s) { return s != 0 && onAnyReel(rules, s); });
            note += "EVERY SYMBOL BUT " + namesOf(shown, symbolNames, " AND ");
        } else {
            note += "EVERY SYMBOL";
        }
        if (rules.pay.wildDoubles) note += " AND DOUBLES THE PAY";
        page.rows.push_back({note, {}});
    }
    if (rules.scatter > 0 && rules.scatter < symbols && rules.scatterPays) {
        // These are multiples of the total bet, not of the coins on a line, so the label says so
        // beside the shared column heading.
        page.rows.push_back({std::string(symbolNames[static_cast<size_t>(rules.scatter)]) + ": X TOTAL BET",
                             paysOf([&](int count) { return rules.scatterPays(count); })});
    }
    if (rules.scatter > 0 && rules.scatter < symbols && rules.freeSpinCount > 0) {
        std::string note =
            std::to_string(rules.freeSpinScatters) + " " + symbolNames[static_cast<size_t>(rules.scatter)] +
            " ANYWHERE, ALL LINES PLAYED: " + std::to_string(rules.freeSpinCount) + " FREE SPINS";
        if (rules.freeSpinMultiplier > 1) note += ", ALL PAYS X" + std::to_string(rules.freeSpinMultiplier);
        page.rows.push_back({note, {}});
    }
    art.push_back(std::move(page));
}

}  // namespace five_reel
