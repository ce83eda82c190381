#pragma once
// The five-reel machines' digit fonts: one glyph sheet of the ten digits, optionally followed by a
// comma cell, each digit advancing by its own width. A character without a cell is skipped without
// advancing, so the thousands separators of a number take no room in a font that has no comma.
#include <array>
#include <string>

#include "casino/bitmap_font.h"

class DigitFont : public BitmapFont {
public:
    static constexpr int kNoComma = -1;
    // widths: '0'-'9'; commaWidth: the width of the comma cell (cell 10), or kNoComma.
    DigitFont(Display* display, const std::string& sheetPath, int cellWidth, int cellHeight,
              const std::array<int, 10>& widths, int commaWidth = kNoComma)
        : BitmapFont(display, sheetPath, cellWidth, cellHeight), widths_(widths), commaWidth_(commaWidth) {}

    int glyphIndex(char c) override;
    int glyphWidth(char c) override;

private:
    std::array<int, 10> widths_;
    int commaWidth_;
};

// DOZEZ OVAZO's shot prizes.
class JollyRogerFont : public DigitFont {
public:
    static constexpr const char* kSheet = "..\\Fonts\\JollyRogerFont109x107.psd";
    explicit JollyRogerFont(Display* display)
        : DigitFont(display, kSheet, 109, 107, {103, 54, 93, 95, 94, 96, 92, 90, 93, 93}) {}
};

// DADERE ZUDEDE's bonus total (with a comma cell).
class SMFont : public DigitFont {
public:
    static constexpr const char* kSheet = "..\\Fonts\\SMFont32x47.psd";
    explicit SMFont(Display* display)
        : DigitFont(display, kSheet, 32, 47, {29, 14, 26, 26, 32, 26, 28, 28, 25, 28}, 14) {}
};

// ZERAROVO DUDEV's feature total on its banner.
class PharaohFont : public DigitFont {
public:
    static constexpr const char* kSheet = "..\\Fonts\\PharaohFont32x38.psd";
    explicit PharaohFont(Display* display)
        : DigitFont(display, kSheet, 32, 38, {30, 29, 30, 30, 30, 30, 30, 30, 30, 30}) {}
};

// Line numbers and line bets (REV ORIRI, DAVEZUVI).
class RedDotFont : public DigitFont {
public:
    static constexpr const char* kSheet = "..\\Fonts\\RedDotFont15x15.psd";
    explicit RedDotFont(Display* display)
        : DigitFont(display, kSheet, 15, 15, {14, 9, 13, 13, 13, 14, 13, 14, 13, 14}) {}
};

// REV ORIRI's feature total on its banner.
class SpyFont : public DigitFont {
public:
    static constexpr const char* kSheet = "..\\Fonts\\SpyFont32x38.psd";
    explicit SpyFont(Display* display)
        : DigitFont(display, kSheet, 32, 38, {30, 29, 30, 30, 30, 30, 30, 30, 30, 30}) {}
};

// DIZAZ AVARIR's casket-row awards and digging-bonus total: fixed 22-pixel digits.
class CreditsFontHalfSized : public DigitFont {
public:
    static constexpr const char* kSheet = "..\\gfx\\DizazAvarir\\CreditsFontHalfSized.PSD";
    explicit CreditsFontHalfSized(Display* display)
        : DigitFont(display, kSheet, 22, 28, {22, 22, 22, 22, 22, 22, 22, 22, 22, 22}) {}
};

// DIZAZ AVARIR's award of a revealed stone: fixed 44-pixel digits.
class CreditsFont : public DigitFont {
public:
    static constexpr const char* kSheet = "..\\gfx\\DizazAvarir\\DizazAvarirBonus\\credits\\CreditsFont.PSD";
    explicit CreditsFont(Display* display)
        : DigitFont(display, kSheet, 44, 56, {44, 44, 44, 44, 44, 44, 44, 44, 44, 44}) {}
};

// ZEZE-Z-OVEZ's frame scores and bowling award (with a comma cell; DADERE ZUDEDE's font reads its
// glyphs the same way).
class ZezezovezSmallFont : public DigitFont {
public:
    static constexpr const char* kSheet = "..\\Fonts\\ZezezovezSmallFont47x52.psd";
    explicit ZezezovezSmallFont(Display* display)
        : DigitFont(display, kSheet, 47, 52, {45, 21, 35, 36, 40, 35, 40, 36, 39, 40}, 17) {}
};

// ZEZE-Z-OVEZ's frame and multiplier totals: digits only, read as RedDotFont reads them.
class ZezezovezBigFont : public DigitFont {
public:
    static constexpr const char* kSheet = "..\\Fonts\\ZezezovezBigFont68x67.psd";
    explicit ZezezovezBigFont(Display* display)
        : DigitFont(display, kSheet, 68, 67, {67, 33, 50, 53, 60, 53, 59, 52, 57, 59}) {}
};
