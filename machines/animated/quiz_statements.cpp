/*
 * Reads statement files into tables, draws statements without repeats until a kind is used up, and
 * breaks their text into lines by the font's widths. loadStatements feeds parseStatements, and
 * nextStatement picks a slot and marks it in the caller's flags. wrapStatement then inserts line
 * breaks that layoutStatement turns into word positions. Both measure with FactFont, so what was
 * wrapped to fit is also drawn to fit.
 */
#include "machines/animated/quiz_statements.h"

#include <algorithm>
#include <cstdio>

#include "engine/clock.h"
#include "engine/gamepath.h"
#include "engine/load_errors.h"

namespace {

// FactFont's advance for codes 32-125.
constexpr std::array kFactWidths = {
    20, 9,  14, 18, 19, 25, 21, 7,  9,  9,  13, 15, 18, 9,  6,  9,   // space to '/'
    16, 13, 17, 17, 18, 18, 17, 16, 17, 17,                          // '0' to '9'
    7,  7,  16, 14, 17, 16, 20,                                      // ':' to '@'
    22, 19, 20, 20, 17, 16, 20, 19, 8,  18, 21, 17, 22, 20, 22, 18,  //
    21, 20, 20, 18, 19, 22, 27, 21, 21, 19,                          // 'A' to 'Z'
    10, 17, 10, 16, 16, 9,                                           // '[' to '`'
    17, 17, 18, 18, 18, 11, 17, 16, 8,  10, 17, 7,  23, 16, 17, 16,  //
    18, 13, 17, 13, 15, 17, 25, 18, 16, 15,                          // 'a' to 'z'
    12, 5,  12,                                                      // '{' to '}'
};
// The array takes its size from the list, so a dropped or extra width would shift later
// characters; this check stops the build instead.
static_assert(kFactWidths.size() == '}' - ' ' + 1, "one width per code from space to '}'");

// Pieces of `text` between runs of any of `separators`, empty ones skipped.
std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    // The pieces are views into the given text, which must stay alive while they are used. With
    // "\n" as separator, "a\n\nb" gives two pieces.
    std::vector<std::string_view> pieces;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(separators, at);
        if (start == std::string_view::npos) break;
        size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        pieces.push_back(text.substr(start, end - start));
        at = end;
    }
    return pieces;
}

bool allUsed(const quiz::StatementTable& table, std::span<const int32_t, quiz::kSlots> used) {
    // Looks at filled slots alone, as flags beyond them belong to no statement. An empty table
    // counts as all used, which is why nextStatement tests filled() first.
    for (int slot = 0; slot < table.filled(); ++slot) {
        if (used[static_cast<size_t>(slot)] != 1) return false;
    }
    return true;
}

// Slot draws before the search gives up on chance and takes the first unused statement (only a
// generator stuck on used slots gets there).
constexpr int kMaxSlotDraws = 100000;

}  // namespace

int FactFont::widthOf(char c) {
    const int code = static_cast<unsigned char>(c);
    // Codes outside 32 to 125 have no width, so a carriage return left in a statement moves
    // nothing. 'A' is code 65 and reads entry 33, which is 22.
    return code >= 32 && code <= 125 ? kFactWidths[static_cast<size_t>(code - 32)] : 0;
}

int FactFont::widthOf(std::string_view text) {
    int width = 0;
    // Plain sum of advances: "cat" is 18 + 17 + 13 = 48.
    for (char c : text) width += widthOf(c);
    return width;
}

int FactFont::glyphWidth(char c) {
    return widthOf(c);
}

namespace quiz {

StatementTable parseStatements(std::string_view bytes) {
    StatementTable table;
    // The bytes up to the first NUL, as a C string of the file would read.
    bytes = bytes.substr(0, bytes.find('\0'));
    for (std::string_view piece : split(bytes, "\n")) {
        // The used flags have kSlots entries, so further lines of the file are ignored.
        if (table.filled() == kSlots) break;
        table.slots.emplace_back(piece.substr(0, kMaxStatementBytes));
    }
    return table;
}

StatementTable loadStatements(const std::string& gamePath) {
    std::FILE* file = openGameFile(gamePath, "rb");
    if (!file) {
        recordLoadError(gamePath);
        return {};
    }
    std::string bytes;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    // The error flag has to be read before fclose ends the stream's life. A failed read drops even
    // the text already received, so a partial file is not used.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    StatementTable table = failed ? StatementTable{} : parseStatements(bytes);
    // Covers a failed read as well as a file without statements, since both leave the table empty.
    if (table.filled() == 0) recordLoadError(gamePath);
    return table;
}

Choice nextStatement(const StatementTable& facts, const StatementTable& fictions,
                     std::span<int32_t, kSlots> factUsed, std::span<int32_t, kSlots> fictionUsed) {
    // A kind without statements keeps its flags: there is nothing of it to start afresh.
    const bool factsDone = facts.filled() > 0 && allUsed(facts, factUsed);
    const bool fictionsDone = fictions.filled() > 0 && allUsed(fictions, fictionUsed);
    // Clearing comes before the draw, so that a non-empty table has at least one unused slot. Both
    // the random search and the scan that backs it up depend on that. Each kind starts afresh on
    // its own, whichever kind is drawn next.
    if (factsDone) std::fill(factUsed.begin(), factUsed.end(), 0);
    if (fictionsDone) std::fill(fictionUsed.begin(), fictionUsed.end(), 0);

    Choice choice;
    choice.isFact = rand15() % 2 == 0 ? 1 : 0;
    // When the drawn kind has no statements, the other kind stands in if it has some.
    if (choice.isFact && facts.filled() == 0 && fictions.filled() > 0) choice.isFact = 0;
    if (!choice.isFact && fictions.filled() == 0 && facts.filled() > 0) choice.isFact = 1;
    const StatementTable& table = choice.isFact ? facts : fictions;
    const std::span<int32_t, kSlots> used = choice.isFact ? factUsed : fictionUsed;
    if (table.filled() == 0) return choice;  // both empty: an empty statement, judged by the kind drawn

    const auto unused = [&](int slot) {
        return slot < table.filled() && used[static_cast<size_t>(slot)] != 1;
    };
    // Draws over all kSlots rather than the filled ones; a slot past the end of the table is
    // rejected like a used one and drawn again.
    int slot = rand15() % kSlots;
    for (int draws = 1; !unused(slot); ++draws) {
        if (draws >= kMaxSlotDraws) {
            slot = 0;
            while (!unused(slot)) ++slot;
            break;
        }
        slot = rand15() % kSlots;
    }
    choice.index = slot;
    choice.shown = true;
    // Written through the span into the caller's flags, so the statement stays out of later draws
    // until its kind is cleared.
    used[static_cast<size_t>(slot)] = 1;
    return choice;
}

std::string wrapStatement(std::string_view text) {
    std::string out;
    std::string line;
    int width = 0;
    const int space = FactFont::widthOf(' ');
    for (std::string_view word : split(text, " ")) {
        const int w = FactFont::widthOf(word);
        // The width so far includes the space after each word, but the new word is tested without
        // its own. "cat cat" therefore measures 48 + 20 + 48 = 116, and a line that exactly equals
        // kWrapWidth still fits. A first word that is too wide by itself leaves an empty line
        // before it.
        if (width + w > kWrapWidth) {
            out += line;
            out += "\r\n";
            line.assign(word);
            line += ' ';
            width = w + space;
        } else {
            line.append(word);
            line += ' ';
            width += w + space;
        }
    }
    // The last line is still in the buffer when the words run out, and it gets no line break.
    out += line;
    return out;
}

std::vector<PlacedWord> layoutStatement(std::string_view wrapped, int left) {
    std::vector<PlacedWord> placed;
    // Lines split at LF; an empty line (the wrap's leading one) still takes its place.
    int line = 0;
    size_t at = 0;
    // Lines past kMaxDrawnLines are dropped.
    while (line < kMaxDrawnLines && at <= wrapped.size()) {
        size_t end = wrapped.find('\n', at);
        if (end == std::string_view::npos) end = wrapped.size();
        int x = left;
        // wrapStatement puts a space before each CR LF, so the carriage return comes out here as a
        // word of its own, with no width, at the end of the line.
        for (std::string_view word : split(wrapped.substr(at, end - at), " ")) {
            placed.push_back({word, x, line});
            // With left at 10, "cat" stands at 10 and the next word at 10 + 48 + 20 = 78.
            x += FactFont::widthOf(word) + FactFont::widthOf(' ');
        }
        if (end == wrapped.size()) break;
        at = end + 1;
        ++line;
    }
    return placed;
}

}  // namespace quiz
