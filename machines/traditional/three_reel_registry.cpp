/*
 * Builds the placeholder strip pictures and paytable page of a three-reel machine from its rules.
 * Strip art gets its cell names from a label function, either a machine's own or the one made here
 * from its symbol names. The paytable page takes each row's text from the row or its symbols, and
 * its figures from the machine's own evaluator, so the printed pays follow the rules. Both append
 * to the caller's list.
 */
#include "machines/traditional/three_reel_registry.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace three_reel {

CellLabel symbolLabels(const MachineRules& rules, std::span<const char* const> symbolNames) {
    // The rules are held by reference and the names as a span, so both must outlive the returned
    // function. A symbol outside the names gives an empty label.
    return [&rules, symbolNames](int /*reel*/, int stop) -> std::string {
        const int symbol = rules.reelStrip[static_cast<size_t>(stop)];
        return symbol >= 0 && static_cast<size_t>(symbol) < symbolNames.size()
                   ? symbolNames[static_cast<size_t>(symbol)]
                   : "";
    };
}

void addStripArt(std::vector<StripArt>& art, const MachineRules& rules, const CellLabel& label) {
    const auto strip = [](const char* path, std::vector<std::string> labels) {
        return StripArt{path,  kStripCellWidth, kStripCellHeight,   std::move(labels),
                        false, kStripPitch,     kStripFirstCellTop, true};
    };
    // Paths are compared by text across strips and blurs alike, so a file shared by several reels
    // is added once, with the labels of the first reel that names it.
    std::vector<const char*> written;
    const auto add = [&](const char* path, int reel, bool blurred) {
        if (!path) return;
        for (const char* done : written) {
            if (std::strcmp(done, path) == 0) return;
        }
        written.push_back(path);
        std::vector<std::string> cells;
        for (const int stop : stripPictureStops(rules)) {
            const std::string name = label(reel, stop);
            cells.push_back(blurred && !name.empty() ? "- " + name + " -" : name);
        }
        art.push_back(strip(path, std::move(cells)));
    };
    for (int reel = 0; reel < kReelCount; ++reel) {
        add(rules.files.stripFile(reel), reel, false);
        add(rules.files.blurFile(reel), reel, true);
    }
}

// A stop of 0 or more is used as given; otherwise the reel rests on the first strip stop showing
// the row's symbol. Symbol 0, or one not on the strip, makes the whole row pay 0.
int pageRowPay(const MachineRules& rules, const PageRow& row, int coins) {
    Spin spin;
    spin.strip = rules.reelStrip;
    spin.coins = coins;
    for (int reel = 0; reel < kReelCount; ++reel) {
        const size_t r = static_cast<size_t>(reel);
        if (row.stops[r] >= 0) {
            spin.stops[r] = row.stops[r];
            continue;
        }
        const auto stop = std::find(rules.reelStrip.begin(), rules.reelStrip.end(), row.line[r]);
        if (row.line[r] == 0 || stop == rules.reelStrip.end()) return 0;
        spin.stops[r] = static_cast<int>(stop - rules.reelStrip.begin());
    }
    return rules.evaluate(spin);
}

void addPaytableArt(std::vector<PaytableArt>& art, const MachineRules& rules,
                    std::span<const char* const> symbolNames, std::span<const PageRow> rows, bool perLine) {
    PaytableArt page{rules.files.paytablePage, {}, {}};
    if (perLine) {
        page.columns = {"PER COIN ON A LINE", "PAYS"};
    } else {
        page.columns = {"COINS"};
        for (int coins = 1; coins <= rules.maxCoins; ++coins) page.columns.push_back(std::to_string(coins));
    }
    const auto named = [&](int symbol) {
        const char* name = symbol > 0 && static_cast<size_t>(symbol) < symbolNames.size()
                               ? symbolNames[static_cast<size_t>(symbol)]
                               : "";
        return *name ? std::string(name) : std::string("-");
    };
    for (const PageRow& row : rows) {
        // A note has no symbols and no stop for the first reel; it keeps its text but gets no pay
        // cells.
        const bool note = row.line == Symbols{} && row.stops[0] < 0;
        std::string what;
        if (row.what) {
            what = row.what;
        } else {
            for (int reel = 0; reel < kReelCount; ++reel) {
                const size_t r = static_cast<size_t>(reel);
                const int symbol =
                    row.stops[r] >= 0 ? rules.reelStrip[static_cast<size_t>(row.stops[r])] : row.line[r];
                if (reel) what += ' ';
                what += named(symbol);
            }
        }
        PayRow out{what, {}};
        if (!note) {
            // With maxCoins 3 this gives three pays, matching the columns 1, 2 and 3; per line it
            // gives one.
            for (int coins = 1; coins <= (perLine ? 1 : rules.maxCoins); ++coins)
                out.pays.push_back(pageRowPay(rules, row, coins));
        }
        page.rows.push_back(std::move(out));
    }
    art.push_back(std::move(page));
}

}  // namespace three_reel
