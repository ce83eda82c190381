// Glyph cells and advance widths of the shared fonts, as drawn on their sheets.
#include <array>

#include "casino/bitmap_font.h"

namespace {

// The comparison is on plain ASCII ranges, so a negative char is simply false, whereas the
// standard isdigit must not be given one other than EOF.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

// PlayerBoxFont by glyph index: A-Z, a-z, an unused cell, space.
constexpr std::array kPlayerBoxWidths = {
    14, 14, 14, 14, 13, 12, 16, 13, 4, 13, 14, 12, 16, 13, 16, 12, 16, 14,  //
    12, 13, 13, 14, 20, 14, 14, 13,                                         // A-Z
    11, 12, 11, 12, 11, 9,  11, 11, 4, 6,  11, 4,  16, 11, 13, 12, 12, 8,   //
    11, 8,  11, 12, 17, 12, 11, 10,                                         // a-z
    5,  5,
};
// PlayerBoxFont::glyphIndex returns positions in this table, so a width added or dropped in the
// middle would shift every later character; the count catches a slip at compile time.
static_assert(kPlayerBoxWidths.size() == 26 + 26 + 2, "A-Z, a-z, the unused cell and space");

// KenoFont by glyph index: digits, ',', '$', A-Z.
constexpr std::array kKenoWidths = {
    16, 9,  16, 15, 15, 16, 16, 15, 16, 16, 7,  17,                          // 0-9 , $
    20, 17, 19, 19, 17, 15, 19, 19, 7,  15, 20, 15, 21, 18, 20, 17, 20, 17,  //
    17, 17, 18, 19, 23, 19, 20, 17,                                          // A-Z
};
// The table ends at index 37, 'Z'. KenoFont::glyphIndex also returns 38 to 40, which glyphWidth
// has to answer without the table.
static_assert(kKenoWidths.size() == 10 + 2 + 26, "digits, ',', '$', A-Z");

// Font15x15 for codes 32-125.
constexpr std::array kFont15x15Widths = {
    5,  3,  6, 8, 8, 12, 9,  2,  5, 5, 5, 7, 4, 4,  4, 8,   // space to '/'
    8,  5,  8, 8, 8, 7,  8,  7,  8, 7, 4, 5, 8, 8,  9, 7,   // '0' to '?'
    11, 8,  7, 8, 8, 6,  6,  9,  9, 3, 6, 8, 6, 12, 9, 10,  // '@' to 'O'
    8,  10, 8, 7, 7, 8,  10, 13, 9, 8, 8, 6, 8, 6,  8, 9,   // 'P' to '_'
    3,  7,  7, 5, 7, 6,  5,  7,  6, 4, 4, 7, 4, 10, 8, 8,   // '`' to 'o'
    7,  8,  5, 6, 5, 6,  7,  11, 7, 7, 6, 6, 4, 6,          // 'p' to '}'
};
static_assert(kFont15x15Widths.size() == '}' - ' ' + 1, "one width per code from space to '}'");

}  // namespace

// Digits start at cell 2, after '$' and ',', so '7' gives 2 + 7 = 9.
int MoneyFont::glyphIndex(char c) {
    if (isDigit(c)) return 2 + (c - '0');
    switch (c) {
        case ',':
            return 1;
        case '+':
            return 12;
        case '-':
            return 13;
        case '.':
            return 14;
        default:
            return 0;  // '$' and anything it cannot show, which then has no width
    }
}

int MoneyFont::glyphWidth(char c) {
    switch (c) {
        case '$':
        case '+':
            return 10;
        case ',':
        case '.':
            return 4;
        case '-':
        case '2':
        case '3':
        case '5':
            return 11;
        case '0':
        case '4':
        case '6':
        case '7':
        case '8':
        case '9':
            return 12;
        case '1':
            return 8;
        default:
            return 0;
    }
}

// Lower case follows the 26 capitals, so 'c' gives 26 + 2 = 28. Space is 53 because cell 52 is
// unused.
int PlayerBoxFont::glyphIndex(char c) {
    if (isUpper(c)) return c - 'A';
    if (isLower(c)) return 26 + (c - 'a');
    return c == ' ' ? 53 : -1;
}

// The test for -1 must come before the lookup. A character without a cell still advances 6 pixels,
// one more than a space.
int PlayerBoxFont::glyphWidth(char c) {
    const int index = glyphIndex(c);
    return index >= 0 && index < static_cast<int>(kPlayerBoxWidths.size()) ? kPlayerBoxWidths[index] : 6;
}

int CashierFont::glyphIndex(char c) {
    if (isDigit(c)) return 2 + (c - '0');
    if (c == '$') return 0;
    return c == ',' ? 1 : -1;
}

// The default serves two cases: the remaining digits are 18 wide, and a character without a cell
// takes 12.
int CashierFont::glyphWidth(char c) {
    switch (c) {
        case '$':
        case '2':
            return 17;
        case ',':
            return 8;
        case '1':
            return 14;
        default:
            return isDigit(c) ? 18 : 12;
    }
}

int DigitalFont::glyphIndex(char c) {
    if (isDigit(c)) return c - '0';
    if (c == ',') return 10;
    return c == ':' ? 11 : -1;
}

// All digits share one width, so a figure keeps its length while its digits change: "1,234" is 4 *
// 19 + 7 = 83.
int DigitalFont::glyphWidth(char c) {
    if (isDigit(c)) return 19;
    if (c == ',') return 7;
    return c == ':' ? 5 : -1;  // so an undrawn '$' narrows an aligned figure by one pixel
}

int RouletteNumbersFont::glyphIndex(char c) {
    if (isDigit(c)) return c - '0';
    return c == '|' ? 10 : -1;
}

// Only '1' and '|' are narrower; 15 also goes to characters for which glyphIndex gives -1. "10|"
// is 10 + 15 + 6 = 31.
int RouletteNumbersFont::glyphWidth(char c) {
    if (c == '1') return 10;
    return c == '|' ? 6 : 15;
}

// Capitals run from 12 to 37. Lower case has no cells of its own and falls to 40 with everything
// else unknown.
int KenoFont::glyphIndex(char c) {
    if (isDigit(c)) return c - '0';
    if (isUpper(c)) return 12 + (c - 'A');
    switch (c) {
        case ',':
            return 10;
        case '$':
            return 11;
        case '.':
            return 38;
        case '-':
            return 39;
        default:
            return 40;
    }
}

// There is no check for a negative index because this font's glyphIndex never returns one; if it
// came to return -1, the first test would pass and read before the table.
int KenoFont::glyphWidth(char c) {
    const int index = glyphIndex(c);
    if (index < static_cast<int>(kKenoWidths.size())) return kKenoWidths[index];
    if (index == 38) return kKenoWidths[10];  // '.' as wide as ','
    return index == 39 ? 15 : 11;
}

// Unlike KenoFont, ',' and '$' come before the digits here, so the indexes of the two fonts are
// not interchangeable.
int KenoFontSmall::glyphIndex(char c) {
    if (isDigit(c)) return 2 + (c - '0');
    switch (c) {
        case ',':
            return 0;
        case '$':
            return 1;
        case '-':
            return 12;
        default:
            return -1;
    }
}

int KenoFontSmall::glyphWidth(char c) {
    switch (c) {
        case ',':
        case '1':
            return 6;
        case '-':
            return 7;
        case '2':
            return 10;
        default:
            return c == '$' || isDigit(c) ? 11 : 0;
    }
}

// Where char is signed, the cast turns bytes above 127 into 128 to 255, which the upper bound
// rejects. '~' (126) is rejected too, as the widths end at '}'.
int Font15x15::glyphIndex(char c) {
    const int code = static_cast<unsigned char>(c);
    return code >= 32 && code <= 125 ? code - 32 : -1;
}

int Font15x15::glyphWidth(char c) {
    const int index = glyphIndex(c);
    return index >= 0 ? kFont15x15Widths[index] : 0;
}

// An unknown character gets the same cell as '0'; only its width of 0 from glyphWidth tells the
// two apart.
int BingoCardFont::glyphIndex(char c) {
    return isDigit(c) ? c - '0' : 0;
}

int BingoCardFont::glyphWidth(char c) {
    switch (c) {
        case '1':
            return 24;
        case '2':
        case '4':
            return 32;
        case '3':
        case '6':
            return 29;
        default:
            return isDigit(c) ? 30 : 0;
    }
}
