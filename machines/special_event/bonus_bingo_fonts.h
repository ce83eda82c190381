#pragma once
// ZERUR ADEDI's own digit fonts. A character outside a font's map takes cell 0 with no width, so a
// thousands comma draws nothing and takes no room.
#include "casino/bitmap_font.h"

// The numbers-drawn count and the prize box.
class BallsDrawnFont : public SharedFont<BallsDrawnFont> {
public:
    static constexpr const char* kSheet = "..\\Fonts\\BallsDrawn15x24.psd";
    static constexpr int kCellWidth = 15, kCellHeight = 24;
    using SharedFont::SharedFont;
    int glyphIndex(char c) override;
    int glyphWidth(char c) override;
};

// The letter bonus's award: digits, '+', '=' and 'x'.
class BonusAwardFont : public SharedFont<BonusAwardFont> {
public:
    static constexpr const char* kSheet = "..\\gfx\\BonusBingo\\BonusGame\\BonusAwardFont66x79.psd";
    static constexpr int kCellWidth = 66, kCellHeight = 79;
    using SharedFont::SharedFont;
    int glyphIndex(char c) override;
    int glyphWidth(char c) override;
};
