#pragma once
// ZERA DU ZUZIZED's quiz statements: the two statement files and their tables, the choice of the next
// statement over the player's used flags (every statement of a kind once before any repeats), the word
// wrap and the statement font. Logic only, on rand15; drawing is the machine's.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "casino/bitmap_font.h"

// The statement font: the glyph cells of Font15x15's code rule (codes 32-125) on a 30 × 30 sheet, with
// widths of its own.
class FactFont : public Font15x15 {
public:
    static constexpr const char* kSheet = "..\\Fonts\\FactFont30x30.psd";
    static constexpr int kCellSize = 30;

    explicit FactFont(Display* display) : Font15x15(display, kSheet, kCellSize, kCellSize) {}
    int glyphWidth(char c) override;
    // Advance of a character and of a text, without a font object (the wrap is measured with these).
    static int widthOf(char c);
    static int widthOf(std::string_view text);
};

namespace quiz {

inline constexpr int kSlots = 100;                 // slots of each table; the used flags have as many
inline constexpr size_t kMaxStatementBytes = 255;  // a longer statement is cut, keeping its slot
inline constexpr int kWrapWidth = 350;             // pixels of FactFont a wrapped line may take
inline constexpr int kMaxDrawnLines = 10;

inline constexpr const char* kFactsFile = "..\\gfx\\ZeraDuZuzized\\ZeraDuZuzizedBonus\\Facts.txt";
inline constexpr const char* kFictionsFile = "..\\gfx\\ZeraDuZuzized\\ZeraDuZuzizedBonus\\Fiction.txt";

// One file's statements in file order; slot n is the file's n-th non-empty line.
struct StatementTable {
    std::vector<std::string> slots;  // at most kSlots

    int filled() const { return static_cast<int>(slots.size()); }
};

// Splits a file's bytes at LF (runs of LF are one separator; a CR stays part of its statement), keeping
// at most kSlots statements of at most kMaxStatementBytes bytes.
StatementTable parseStatements(std::string_view bytes);
// Reads a statements file. A file that is missing, unreadable or holds no statement is recorded as a
// load error and leaves the table empty.
StatementTable loadStatements(const std::string& gamePath);

// The statement chosen for the quiz.
struct Choice {
    int isFact = 0;
    int index = 0;
    bool shown = false;  // false: neither table holds a statement; the quiz shows an empty one
};

// The next statement, drawn with rand15: a kind whose filled slots are all used starts afresh (its flags
// cleared), one draw chooses the kind by parity (a kind without statements is never chosen), then slots
// are drawn until one holds an unused statement, which is marked used. With two full tables this makes
// exactly one kind draw and the slot draws.
Choice nextStatement(const StatementTable& facts, const StatementTable& fictions,
                     std::span<int32_t, kSlots> factUsed, std::span<int32_t, kSlots> fictionUsed);

// The statement as shown: words (split at runs of spaces) joined by single spaces, a space after every
// word, "\r\n" where a word would pass kWrapWidth pixels. The test holds for the first word too, so one
// wider than the width starts the text with an empty line. Not bounded to 255 bytes.
std::string wrapStatement(std::string_view text);

// A wrapped statement as drawn: its first kMaxDrawnLines lines (split at LF, a line keeping its CR), each
// as its words (split at spaces and LF) with the x each is drawn at, from `left`.
struct PlacedWord {
    std::string_view word;
    int x;
    int line;
};
std::vector<PlacedWord> layoutStatement(std::string_view wrapped, int left);

}  // namespace quiz
