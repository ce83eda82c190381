// The machine registry: machines/README.md lists exactly its rows, every row builds its machine through
// the factory, the tools find what they need in it, and the shell includes nothing from machines/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "casino/player_record.h"
#include "casino/screen_factory.h"
#include "engine/clock.h"
#include "machines/machine_art.h"
#include "machines/machine_registry.h"
#include "tests/machines/source_tree.h"

namespace fs = std::filesystem;

namespace {

using source_tree::readText;
// Compares the machine registry with everything that relies on it: the README table, the screen
// factory, the files on disk, the art and return tools, and the golden report. Most tests walk the
// rows in registry order, and the README and golden lists are compared as ordered lists, so a row
// in the wrong place fails like a missing one. The factory test changes shared state, namely the
// builder table, the pinned random seed and the player record. The last tests check that casino/
// does not include machines/ and that screen ids map to the right poker variants.
const fs::path& sourceRoot() {
    return source_tree::root();
}

struct ReadmeRow {
    int id;
    std::string name, className, file;
    // Compares all four fields; the vector comparison in the README test rests on it.
    bool operator==(const ReadmeRow&) const = default;
};

// GoogleTest prints the rows through this operator when the lists differ, in the column order of
// the README table.
std::ostream& operator<<(std::ostream& out, const ReadmeRow& r) {
    return out << r.id << " | " << r.name << " | " << r.className << " | " << r.file;
}

TEST(MachineRegistry, ReadmeListsExactlyItsRows) {
    const std::string readme = readText(sourceRoot() / "machines" / "README.md");
    ASSERT_FALSE(readme.empty());
    // | 12 | DERI RIDI | `RareFindScreen` | `machines/traditional/rare_find.cpp` |
    const std::regex row(R"(^\| *(\d+) *\| *([^|]*?) *\| *`([^`]*)` *\| *`([^`]*)` *\|\s*$)");
    std::vector<ReadmeRow> listed;
    std::istringstream lines(readme);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        // The whole line must fit, so the table's header and separator lines, which have no number
        // in the first column, drop out. The name's group leaves out the padding around it.
        if (std::regex_match(line, m, row)) listed.push_back({std::stoi(m[1]), m[2], m[3], m[4]});
    }
    std::vector<ReadmeRow> registered;
    for (const MachineEntry& e : machineRegistry()) {
        registered.push_back({e.screenId, e.displayName(), e.className, e.file});
    }
    EXPECT_EQ(listed, registered);
}

TEST(MachineRegistry, RowsAreWellFormed) {
    // Starts below the lowest id, so that machine 0 passes the strictly-greater check.
    int previous = -1;
    for (const MachineEntry& e : machineRegistry()) {
        SCOPED_TRACE(e.screenId);
        EXPECT_TRUE(isMachineId(e.screenId));
        EXPECT_GT(e.screenId, previous) << "in screen id order, each id once";
        previous = e.screenId;
        EXPECT_NE(e.build, nullptr);
        EXPECT_TRUE(fs::exists(sourceRoot() / e.file)) << e.file;
        // Compares addresses: the lookup must return the registry's own row, not a copy. The loop
        // takes its rows by reference for the same reason.
        EXPECT_EQ(findMachine(e.screenId), &e);
    }
    EXPECT_EQ(findMachine(45), nullptr);
}

TEST(MachineRegistry, TheFactoryBuildsEveryRowAndNothingElse) {
    pinRandomSeed(false);
    seedRandom(1);
    pinRandomSeed(true);
    initPlayerRecord(currentPlayer);
    registerMachines();
    registerMachines();  // again: the same table
    // Walks the whole id range and not just the rows, so that an id without a row is also checked:
    // the factory must refuse it.
    for (int id = kFirstMachineId; id <= kLastMachineId; ++id) {
        const MachineEntry* e = findMachine(id);
        EXPECT_EQ(canBuildScreen(id), e != nullptr) << id;
        if (!e) continue;
        std::unique_ptr<Screen> screen = buildScreen(id, 0);
        ASSERT_NE(screen, nullptr) << id;
        EXPECT_EQ(screen->id, id);
    }
    // Empties the builder table again, so that later tests do not find machines they did not
    // register.
    registerMachineBuilders({});
    pinRandomSeed(false);
}

// sv-rtp's report of every row with a return is pinned, figure by figure, by the rtp_golden_* tests against
// tests/fixtures/rtp/returns.txt: here that file holds exactly those rows, and a sample of the families
// reports through its row (a full report takes minutes under the sanitizers).
TEST(MachineRegistry, ToolsReadTheirPartsFromTheRows) {
    size_t art = 0;
    std::vector<std::string> withReturn;
    for (const MachineEntry& e : machineRegistry()) {
        SCOPED_TRACE(e.screenId);
        // A row may have no strip art, but a row that offers it must add at least one picture,
        // each with a path.
        if (e.stripArt) {
            std::vector<StripArt> mine;
            e.stripArt(mine);
            EXPECT_FALSE(mine.empty());
            for (const StripArt& a : mine) EXPECT_FALSE(a.gamePath.empty());
            art += mine.size();
        }
        if (e.returnToPlayer)
            withReturn.push_back(std::string(e.displayName()) + " (screen id " + std::to_string(e.screenId) +
                                 ")");
    }
    // Only the totals are compared: the gathered list must hold as many pictures as the rows give
    // one by one.
    EXPECT_EQ(machineStripArt().size(), art);

    std::vector<std::string> golden;
    std::istringstream lines(readText(sourceRoot() / "tests" / "fixtures" / "rtp" / "returns.txt"));
    for (std::string line; std::getline(lines, line);) {
        // Headings start in the first column. Indented lines and those beginning with # are left
        // out, so only the machine names and their order are compared here.
        if (!line.empty() && line[0] != ' ' && line[0] != '#') golden.push_back(line);
    }
    EXPECT_EQ(golden, withReturn)
        << "regenerate the golden file: cmake --build build-release --target rtp_golden";

    // Three reels, five lines with a board, a bonus, simulated video poker, five reels.
    for (const int id : {12, 17, 21, 29, 36}) {
        SCOPED_TRACE(id);
        const MachineEntry* e = findMachine(id);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->returnToPlayer, nullptr);
        const ReturnReport report = e->returnToPlayer(200);
        ASSERT_FALSE(report.empty());
        for (const ReturnFigure& f : report) {
            EXPECT_FALSE(f.bet.empty());
            EXPECT_GT(f.percent, 0.0) << f.bet;
            // A figure must say where it comes from: an exact fraction, or a number of simulated
            // plays above zero.
            EXPECT_TRUE(!f.exact.empty() || f.plays > 0) << f.bet << ": exact or simulated";
        }
    }
    const MachineEntry* deriRidi = findMachine(12);
    ASSERT_NE(deriRidi, nullptr);
    // This machine's figures are exact, so the report is complete even with 0 as the argument. The
    // fraction expected for 3 coins is about 1.104.
    const ReturnReport report = deriRidi->returnToPlayer(0);
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(report[0].bet, "1 coin");
    EXPECT_EQ(report[2].bet, "3 coins");
    EXPECT_EQ(report[2].exact, "868555 / 786432");
}

TEST(MachineRegistry, TheShellIncludesNothingFromMachines) {
    const std::regex include(R"(^\s*#\s*include\s*[<"]machines/)");
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / "casino")) {
        // Files of every extension are read, and the pattern accepts both quotes and angle
        // brackets.
        if (!entry.is_regular_file()) continue;
        std::istringstream lines(readText(entry.path()));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            EXPECT_FALSE(std::regex_search(line, include)) << entry.path() << ":" << number;
        }
    }
}

TEST(MachineRegistry, VideoPokerVariantsByScreenId) {
    // Indexed by screen id minus 27, so 27 gives variant 4 and 29 gives variant 0. The ids just
    // outside, 26 and 32, must give -1.
    const int expected[] = {4, 1, 0, 3, 2};
    for (int id = 27; id <= 31; ++id) EXPECT_EQ(videoPokerVariant(id), expected[id - 27]) << id;
    for (int id : {-1, 26, 32, 100}) EXPECT_EQ(videoPokerVariant(id), -1) << id;
}

}  // namespace
