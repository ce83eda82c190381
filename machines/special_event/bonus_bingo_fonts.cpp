/*
 * Gives each character its cell in the font sheet and the width it takes in the line, for the
 * drawn-count font and the bonus award font.
 */
#include "machines/special_event/bonus_bingo_fonts.h"

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

int BallsDrawnFont::glyphIndex(char c) {
    return isDigit(c) ? c - '0' : 0;
}

int BallsDrawnFont::glyphWidth(char c) {
    // Widths are narrower than the 15-pixel cell, and '1' and '4' have their own, so numbers are
    // proportionally spaced.
    if (c == '1') return 9;
    if (c == '4') return 14;
    return isDigit(c) ? 13 : 0;
}

int BonusAwardFont::glyphIndex(char c) {
    if (isDigit(c)) return c - '0';
    switch (c) {
        case '+':
            return 10;
        case '=':
            return 11;
        case 'x':
            return 12;
        default:
            return 0;
    }
}

int BonusAwardFont::glyphWidth(char c) {
    switch (c) {
        case '1':
            return 42;
        case '+':
            return 37;
        case '=':
            return 43;
        case 'x':
            return 40;
        default:
            return isDigit(c) ? 62 : 0;
    }
}
