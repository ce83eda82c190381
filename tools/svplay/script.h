#pragma once
// The script language of svplay: one command a line, '#' starts a comment line.
#include <string>
#include <vector>

struct ScriptCommand {
    int line = 0;
    std::string name;               // "click", "expect-screen", ...
    std::vector<std::string> args;  // words after the name; for "type", the rest of the line as one
};

// Parses a script; on a syntax error returns false with "LINE: message" in error.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

// A named key: virtual-key code and the character it types (0: none).
struct KeyStroke {
    unsigned vk = 0;
    unsigned ch = 0;
};
// Esc, Enter, Backspace, Tab, Space, a letter or a digit (case of a letter is the typed case).
bool keyByName(const std::string& name, KeyStroke& out);
// The keystroke that types one character.
KeyStroke keyForChar(char c);
