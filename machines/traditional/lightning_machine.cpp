/*
 * Reads the resting reels into counts of wilds, strikes and symbols for a machine's paytable to
 * score, and claps thunder as reels stop. Strikes are found from the symbols beside the payline,
 * whereas thunder goes by fixed stop numbers, so a strip with its 7s moved off stops 9 and 21
 * would put the two out of step. A machine starts from layerRules(), adds its own strip, weights
 * and evaluator, and passes the result to the constructor.
 */
#include "machines/traditional/lightning_machine.h"

#include <algorithm>

#include "engine/clock.h"

bool LightningMachine::isStruck(const three_reel::Spin& spin, int reel) {
    return spin.neighbour(reel, -1) == kSeven || spin.neighbour(reel, +1) == kSeven;
}

LightningMachine::Line LightningMachine::readLine(const three_reel::Spin& spin) {
    Line line;
    for (int reel = 0; reel < three_reel::kReelCount; ++reel) {
        const int symbol = spin.symbol(reel);
        const bool struck = isStruck(spin, reel);
        // The strike is tested before the 7, so a struck reel adds to wild but not to sevens, the
        // count a multiplier is taken from.
        if (struck) {
            ++line.wild;
            ++line.struck;
        } else if (symbol == kSeven) {
            ++line.wild;
            ++line.sevens;
        }
        // Struck reels are counted here too. With blanks beside the 7s they fall in count[1],
        // which keeps a reel from counting twice in sums such as wild + count[5].
        if (symbol >= 0 && symbol < static_cast<int>(line.count.size()))
            ++line.count[static_cast<size_t>(symbol)];
        line.bars += isAnyOf234(symbol);
    }
    return line;
}

bool LightningMachine::isThunderStop(int stop) {
    return std::find(kThunderStops.begin(), kThunderStops.end(), stop) != kThunderStops.end();
}

std::string LightningMachine::stopLabel(const std::array<int, kStops>& strip,
                                        std::span<const char* const> names, int stop) {
    const int symbol = strip[static_cast<size_t>(stop)];
    const std::string name =
        symbol >= 0 && static_cast<size_t>(symbol) < names.size() ? names[static_cast<size_t>(symbol)] : "";
    // Struck as the payline reading finds it with this stop on the line.
    three_reel::Spin spin;
    spin.strip = strip;
    // Filling in reel 0 alone is enough, as isStruck looks at one reel: for stop 10 it finds the 7
    // on stop 9.
    spin.stops[0] = stop;
    if (!isStruck(spin, 0)) return name;
    const std::string strike = "\u26A1 STRUCK \u26A1";
    return name.empty() ? strike : name + " " + strike;
}

three_reel::MachineRules LightningMachine::layerRules() {
    three_reel::MachineRules s;
    s.maxCoins = 3;
    s.jingles = {500, 100, 0};
    s.vipPointsPerSpin = 16;
    s.betKeysOnPaytablePage = true;
    s.files.introJingle = kIntroJingle;
    s.files.jackpotJingle = kJackpotJingle;
    s.files.bigPayJingle1 = kBigPayJingle;
    return s;
}

LightningMachine::LightningMachine(const three_reel::MachineRules& rules) : ThreeReelMachine(rules) {
    // The bound comes from the file list, so thunderSounds must hold at least as many entries.
    for (size_t i = 0; i < kThunderFiles.size(); ++i)
        thunderSounds[i].load(&soundSystem, kThunderFiles[i], 3);
}

LightningMachine::~LightningMachine() {
    for (Sound& thunder : thunderSounds) thunder.release();
}

void LightningMachine::onReelStop(int reel) {
    if (!isThunderStop(reelPosition[reel])) return;
    playEffect(thunderSounds[rand15() % 2]);
}
