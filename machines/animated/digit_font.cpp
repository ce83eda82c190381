/*
 * Maps a character to its sheet cell and its advance; both lookups must treat the comma the same
 * way.
 */
#include "machines/animated/digit_font.h"

int DigitFont::glyphIndex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c == ',' && commaWidth_ != kNoComma) return 10;
    return -1;
}

int DigitFont::glyphWidth(char c) {
    if (c >= '0' && c <= '9') return widths_[static_cast<size_t>(c - '0')];
    if (c == ',' && commaWidth_ != kNoComma) return commaWidth_;
    return 0;
}
