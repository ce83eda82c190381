// The house of machines/: includes run down only (the registry on top, the machines, their families, the
// row types and money on the ground floor), and machines/README.md names every hook of the family bases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "machines/machine_registry.h"
#include "tests/machines/source_tree.h"

namespace fs = std::filesystem;

namespace {

using source_tree::readText;
// Reads the source tree as text and holds it to two sets of rules. The first group of tests lists
// the .h and .cpp files under machines/, takes their quoted includes and checks which floor may
// include which. The second group pulls virtual function names out of the family base headers and
// compares them with the README sections, in both directions. Paths are written from the
// repository root with forward slashes, so a listed file, an include and a registry row's file can
// be compared as plain strings.
const fs::path& sourceRoot() {
    return source_tree::root();
}

// Every source of machines/, as a path from the repository root ("machines/machine_registry.cpp").
std::vector<std::string> machineSources() {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / "machines")) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            out.push_back(fs::relative(entry.path(), sourceRoot()).generic_string());
    }
    return out;
}

// Takes only quoted includes that begin their line, so system headers in angle brackets never
// reach the floor checks. The path comes back as written between the quotes.
std::vector<std::string> includesOf(const std::string& file) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> out;
    std::istringstream lines(readText(sourceRoot() / file));
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, include)) out.push_back(m[1]);
    }
    return out;
}

// The top floor: the registry and what it gathers from every row.
const std::set<std::string> kTopFloor = {"machines/machine_registry.h", "machines/machine_registry.cpp",
                                         "machines/machine_art.h", "machines/machine_art.cpp"};

TEST(MachineFloors, OnlyTheTopFloorIncludesTheRegistry) {
    for (const std::string& file : machineSources()) {
        if (kTopFloor.count(file)) continue;
        for (const std::string& inc : includesOf(file)) {
            EXPECT_FALSE(kTopFloor.count(inc))
                << file << " includes " << inc << " (the row types are in machines/machine_row.h)";
        }
    }
}

TEST(MachineFloors, TheRowTypesStandOnTheGroundFloor) {
    for (const std::string& inc : includesOf("machines/machine_row.h")) {
        // rfind with position 0 looks only at the start of the string, so the first half means
        // "not from machines/". An include such as "engine/clock.h" passes by it, while one from
        // machines/ must be return_to_player.h.
        EXPECT_TRUE(inc.rfind("machines/", 0) != 0 || inc == "machines/return_to_player.h") << inc;
    }
}

// A machine's own files share its stem ("dizaz_avarir.cpp", "dizaz_avarir_return.cpp"); a family's files
// serve every machine of it, so none of them includes a machine.
TEST(MachineFloors, OnlyAMachinesOwnFilesIncludeIt) {
    std::set<std::string> machineHeaders;
    for (const MachineEntry& e : machineRegistry()) {
        const std::string file = e.file;
        // The row's source names its header: "machines/traditional/rare_find.cpp" gives
        // "machines/traditional/rare_find.h". Rows that share a source collapse into one entry of
        // the set.
        machineHeaders.insert(file.substr(0, file.rfind('.')) + ".h");
    }
    for (const std::string& file : machineSources()) {
        if (kTopFloor.count(file)) continue;
        const std::string stem = file.substr(0, file.rfind('.'));
        for (const std::string& inc : includesOf(file)) {
            if (!machineHeaders.count(inc)) continue;
            const std::string machine = inc.substr(0, inc.size() - 2);
            // The stem keeps its directory, so a file in another folder fails even with the same
            // name. The underscore matters too: "rare_find_return" belongs to rare_find, but
            // "rare_finder" would not.
            EXPECT_TRUE(stem == machine || stem.rfind(machine + "_", 0) == 0)
                << file << " includes the machine " << inc << " (its return goes beside it: " << machine
                << "_return.cpp)";
        }
    }
}

// machines/README.md's section `heading` (up to the next "## ").
std::string readmeSection(const std::string& heading) {
    const std::string readme = readText(sourceRoot() / "machines" / "README.md");
    // The newlines on both sides make the heading match as a whole line, so "Three-reel machines"
    // cannot be found inside a longer heading.
    const size_t start = readme.find("\n## " + heading + "\n");
    if (start == std::string::npos) return {};
    // The search starts one past the newline that opens this heading, or it would find the same
    // heading again and return an empty section. A "### " line does not end the section, because
    // the pattern needs a space after the second #.
    const size_t end = readme.find("\n## ", start + 1);
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A comment becomes a space and not nothing, so the words on either side of it do not join into
// one. The block pattern is lazy: a greedy one would run from the first opening to the last
// closing mark and take the code between them too.
std::string withoutComments(const std::string& source) {
    static const std::regex line(R"(//[^\n]*)");
    static const std::regex block(R"(/\*[\s\S]*?\*/)");
    return std::regex_replace(std::regex_replace(source, block, " "), line, " ");
}

// The operations a machine may override: every virtual of the header but the destructor and the pure
// ones, which the family's screen side implements for its game.
std::set<std::string> hooksOf(const std::string& header) {
    // Comments go first, so the word "virtual" in prose is not read as a declaration. The pattern
    // then gives the function's name as group 1 and, as group 3, what stands between the closing
    // parenthesis and the ";" or "{". An override written without "virtual" is not collected, and
    // overloads count once.
    const std::string source = withoutComments(readText(sourceRoot() / header));
    static const std::regex decl(R"(\bvirtual\b[^;{(]*?\b(~?[A-Za-z_]\w*)\s*\(([^;{]*?)\)([^;{]*)[;{])");
    std::set<std::string> out;
    for (std::sregex_iterator it(source.begin(), source.end(), decl), end; it != end; ++it) {
        const std::string name = (*it)[1];
        const std::string tail = (*it)[3];
        // For "virtual int f(int a) const = 0;" the tail is " const = 0", so the function is
        // skipped as pure. A tail of " const" keeps it.
        if (name[0] == '~' || std::regex_search(tail, std::regex(R"(=\s*0\s*$)"))) continue;
        out.insert(name);
    }
    return out;
}

// Every identifier the headers of machines/ use outside comments.
std::set<std::string> wordsOfMachineHeaders() {
    static const std::regex word(R"([A-Za-z_]\w*)");
    std::set<std::string> out;
    for (const std::string& file : machineSources()) {
        // The words are not told apart by role: keywords, types and parameter names are in the set
        // as well. A name found here is therefore known to occur in a header, not to be a
        // function.
        if (!file.ends_with(".h")) continue;
        const std::string source = withoutComments(readText(sourceRoot() / file));
        for (std::sregex_iterator it(source.begin(), source.end(), word), end; it != end; ++it)
            out.insert(it->str());
    }
    return out;
}

struct Family {
    // Must equal the README heading after "## " letter for letter, since readmeSection looks it up
    // whole.
    const char* section;
    std::vector<const char*> bases;
};

const Family kFamilies[] = {
    {"Three-reel machines",
     {"machines/traditional/three_reel_game.h", "machines/traditional/three_reel_machine.h"}},
    {"Three-reel bonus machines", {"machines/special_event/three_reel_bonus_machine.h"}},
    {"Five-reel machines", {"machines/animated/five_reel_game.h", "machines/animated/five_reel_machine.h"}},
};

TEST(MachinesReadme, NamesEveryHookOfTheFamilyBases) {
    for (const Family& family : kFamilies) {
        const std::string section = readmeSection(family.section);
        ASSERT_FALSE(section.empty()) << "no section \"## " << family.section << "\"";
        for (const char* base : family.bases) {
            const std::set<std::string> hooks = hooksOf(base);
            // Without this check a header whose declarations no longer fit the pattern would give
            // an empty set, and the loop below would pass without testing anything.
            EXPECT_FALSE(hooks.empty()) << base;
            for (const std::string& hook : hooks) {
                // The backtick before the name and the backtick or parenthesis after it bound the
                // whole word: `spin` and `spin(int)` would both name a hook spin, `spinAll` would
                // not.
                EXPECT_TRUE(std::regex_search(section, std::regex("`" + hook + "[`(]")))
                    << base << ": the hook " << hook << " is not named in \"## " << family.section << "\"";
            }
        }
    }
}

TEST(MachinesReadme, EveryHookItNamesIsDeclared) {
    const std::set<std::string> declared = wordsOfMachineHeaders();
    // Matches one lower-case identifier in backticks, with or without an argument list, so class
    // names and file paths quoted in the README are left out.
    static const std::regex name(R"(`([a-z][A-Za-z0-9]*)(\([^`]*\))?`)");
    for (const Family& family : kFamilies) {
        std::istringstream paragraphs(readmeSection(family.section));
        std::string paragraph, line;
        const auto check = [&] {
            // Only paragraphs that speak of a hook are checked; the others may quote names that
            // are not in the headers.
            if (paragraph.find("hook") == std::string::npos) return;
            for (std::sregex_iterator it(paragraph.begin(), paragraph.end(), name), end; it != end; ++it) {
                const std::string n = (*it)[1];
                EXPECT_TRUE(declared.count(n)) << "\"## " << family.section << "\" names " << n
                                               << ", which no header of machines/ declares";
            }
        };
        while (std::getline(paragraphs, line)) {
            if (line.empty()) {
                check();
                paragraph.clear();
            } else {
                paragraph += line + "\n";
            }
        }
        // A section's last paragraph may have no empty line after it, so it is checked here. When
        // nothing is left over, the paragraph is empty and check returns at once.
        check();
    }
}

}  // namespace
