/*
 * Turns script text into a list of checked commands and maps key names and characters to
 * keystrokes. Each line is split into a name and arguments, then checked against the syntax table
 * for argument count and, where it applies, number form or key name. The first bad line stops the
 * parse. Arguments stay strings in the result, so whoever runs the commands converts them.
 */
#include "script.h"

#include <cctype>
#include <map>
#include <sstream>

#include "engine/window.h"

namespace {

// Inclusive bounds on the argument count: {1, 2} accepts one or two words, {0, 0} accepts none.
struct Syntax {
    int minArgs;
    int maxArgs;
};

// Every command and how many words it takes ("type" takes the rest of the line).
const std::map<std::string, Syntax>& commands() {
    // Built once on the first call. Every call returns the same map, which is why the parser may
    // compare an iterator from one call with end() from another.
    static const std::map<std::string, Syntax> table = {
        {"wait", {1, 1}},
        {"frames", {1, 1}},
        {"move", {2, 2}},
        {"click", {2, 2}},
        {"rclick", {2, 2}},
        {"down", {2, 2}},
        {"up", {2, 2}},
        {"key", {1, 1}},
        {"type", {1, 1}},
        {"seed", {1, 1}},
        {"shot", {1, 1}},
        {"expect-screen", {1, 1}},
        {"expect-bankroll", {1, 1}},
        {"expect-vip", {1, 1}},
        {"expect-stat", {3, 3}},
        {"expect-file", {1, 2}},
        {"expect-no-load-errors", {0, 0}},
        {"expect-no-message-box", {0, 0}},
        {"without", {1, 8}},
        {"switch", {1, 1}},
        {"hold", {0, 1}},
        {"check-present", {2, 2}},
        {"expect-present-equal", {0, 0}},
    };
    return table;
}

bool isNumber(const std::string& s) {
    // A minus sign is skipped only if something follows it: "-5" passes, while "-" alone reaches
    // the digit test and fails. An empty string fails on the next line.
    size_t i = (s.size() > 1 && s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i) {
        // The cast matters because isdigit is undefined for negative char values other than EOF.
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// Commands whose every argument is a whole number.
bool numericArgs(const std::string& name) {
    return name == "wait" || name == "frames" || name == "move" || name == "click" || name == "rclick" ||
           name == "down" || name == "up" || name == "seed" || name == "expect-bankroll" ||
           name == "expect-vip" || name == "switch" || name == "check-present" || name == "hold";
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so reported numbers match the script
        // as seen in an editor.
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#') continue;
        std::string line = raw.substr(start);
        ScriptCommand cmd;
        cmd.line = lineNo;
        size_t space = line.find_first_of(" \t");
        // With no blank in the line, space is npos and the whole line becomes the name.
        cmd.name = line.substr(0, space);
        auto syntax = commands().find(cmd.name);
        if (syntax == commands().end()) {
            error = std::to_string(lineNo) + ": unknown command '" + cmd.name + "'";
            return false;
        }
        if (cmd.name == "type") {
            if (space == std::string::npos || space + 1 >= line.size()) {
                error = std::to_string(lineNo) + ": type needs text";
                return false;
            }
            // Drops just the one separator after the name, so further leading or trailing blanks
            // are typed too: "type" plus two spaces and "hi" gives " hi".
            cmd.args.push_back(line.substr(space + 1));
        } else if (space != std::string::npos) {
            std::istringstream words(line.substr(space));
            std::string w;
            while (words >> w) cmd.args.push_back(w);
        }
        const int n = static_cast<int>(cmd.args.size());
        if (n < syntax->second.minArgs || n > syntax->second.maxArgs) {
            error = std::to_string(lineNo) + ": wrong number of arguments to " + cmd.name;
            return false;
        }
        // Runs after the count check. A bare "hold" has no arguments, so the loop passes it.
        if (numericArgs(cmd.name)) {
            for (const std::string& a : cmd.args) {
                if (!isNumber(a)) {
                    error = std::to_string(lineNo) + ": '" + a + "' is not a number";
                    return false;
                }
            }
        }
        if (cmd.name == "expect-file" && n == 2 && !isNumber(cmd.args[1])) {
            error = std::to_string(lineNo) + ": '" + cmd.args[1] + "' is not a size";
            return false;
        }
        if (cmd.name == "expect-screen" && cmd.args[0] != "none" && !isNumber(cmd.args[0])) {
            error = std::to_string(lineNo) + ": expect-screen takes an id or none";
            return false;
        }
        if (cmd.name == "key") {
            // Looked up only to reject bad names early; the stroke is discarded and the command
            // keeps the name.
            KeyStroke k;
            if (!keyByName(cmd.args[0], k)) {
                error = std::to_string(lineNo) + ": unknown key '" + cmd.args[0] + "'";
                return false;
            }
        }
        // Appends without clearing out, so after a failure the commands before the bad line are
        // still in it.
        out.push_back(std::move(cmd));
    }
    return true;
}

KeyStroke keyForChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Virtual-key codes of letters equal their uppercase ASCII codes, so 'a' gives vk 65 with ch
    // 97, and 'A' gives 65 for both.
    if (std::isalpha(u)) return {static_cast<unsigned>(std::toupper(u)), u};
    if (std::isdigit(u)) return {u, u};
    if (c == ' ') return {VK_SPACE, u};
    // Other characters get no virtual key, only the character: '!' gives vk 0, ch 33.
    return {0, u};
}

bool keyByName(const std::string& name, KeyStroke& out) {
    static const std::map<std::string, KeyStroke> named = {
        {"esc", {VK_ESCAPE, 27}},      {"escape", {VK_ESCAPE, 27}}, {"enter", {VK_RETURN, '\r'}},
        {"return", {VK_RETURN, '\r'}}, {"backspace", {VK_BACK, 8}}, {"tab", {VK_TAB, '\t'}},
        {"space", {VK_SPACE, ' '}},
    };
    // Single letters and digits are handled before lowercasing, which would lose the typed case.
    // Longer names match in any case, so "ENTER" finds "enter". When nothing matches, out is left
    // unchanged.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        out = keyForChar(name[0]);
        return true;
    }
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = named.find(lower);
    if (it == named.end()) return false;
    out = it->second;
    return true;
}
