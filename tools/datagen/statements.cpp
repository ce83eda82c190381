/*
 * Makes the text of either quiz file: the chosen side of the fixed pairs first, then generated
 * sums until there are 100 lines. Both sides walk the same pairs and the same operands, so line n
 * of one file is the counterpart of line n of the other.
 */
#include "tools/datagen/statements.h"

#include <string>
#include <vector>

namespace datagen {

namespace {

// Pairs of (fact, fiction) on one topic, so both files read alike.
const char* const kPairs[][2] = {
    {"A week has seven days.", "A week has eight days."},
    {"Water freezes at 0 degrees Celsius.", "Water freezes at 40 degrees Celsius."},
    {"A standard deck holds 52 cards without jokers.", "A standard deck holds 60 cards without jokers."},
    {"A die has six faces.", "A die has nine faces."},
    {"The moon goes round the Earth.", "The Earth goes round the moon."},
    {"Spiders have eight legs.", "Spiders have six legs."},
    {"A year has twelve months.", "A year has ten months."},
    {"Light travels faster than sound.", "Sound travels faster than light."},
    {"A triangle has three sides.", "A triangle has four sides."},
    {"Ice floats on water.", "Ice sinks in water."},
    {"An hour has sixty minutes.", "An hour has one hundred minutes."},
    {"Bees make honey.", "Bees make milk."},
    {"The sun rises in the east.", "The sun rises in the west."},
    {"A roulette wheel has a green zero.", "A roulette wheel has no zero at all."},
    {"A full house is three of a kind and a pair.", "A full house is two pairs and a joker."},
    {"Penguins cannot fly.", "Penguins fly south every winter."},
    {"A dozen is twelve.", "A dozen is fifteen."},
    {"Plants take in carbon dioxide.", "Plants take in gold dust."},
    {"Whales breathe air.", "Whales breathe water through gills."},
    {"A square has four equal sides.", "A square has five equal sides."},
};

}  // namespace

std::string quizStatements(bool facts) {
    std::vector<std::string> lines;
    for (const auto& pair : kPairs) lines.push_back(pair[facts ? 0 : 1]);
    // The rest are sums: true ones for the facts, each off by a little for the fictions.
    for (int i = 0; lines.size() < 100; ++i) {
        // The operands stay within 7 to 96 and 3 to 72. 37 shares no factor with 90, so a does not
        // repeat before i reaches 90, and the 80 sums that follow the 20 pairs all differ.
        int a = 7 + (i * 37) % 90, b = 3 + (i * 53) % 70;
        // The error runs from 1 to 9 and is never 0, so no fiction comes out true: for i = 1, 44
        // plus 56 makes 100 as a fact and 102 as a fiction.
        int sum = a + b + (facts ? 0 : 1 + i % 9);
        lines.push_back(std::to_string(a) + " plus " + std::to_string(b) + " makes " + std::to_string(sum) +
                        ".");
    }
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

}  // namespace datagen
