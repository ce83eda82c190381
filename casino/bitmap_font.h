#pragma once
// Text drawn from glyph sheets: one-row pictures whose alpha plane holds the glyph shapes.
// A font says which cell a character uses (glyphIndex) and how far the pen moves (glyphWidth).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/geometry.h"

class Display;
class Surface;

class BitmapFont {
public:
    // Alignment values of drawTextInRect.
    static constexpr int kAlignCenter = 1;
    static constexpr int kAlignLeft = 2;  // also top
    static constexpr int kAlignTop = 2;
    static constexpr int kAlignRight = 3;  // also bottom
    static constexpr int kAlignBottom = 3;
    // Room the char* formatters need, terminator included (any int or float).
    static constexpr size_t kFormatBufferSize = 64;

    // Loads the sheet with its alpha plane; a sheet that fails to load draws nothing.
    BitmapFont(Display* display, const std::string& sheetPath, int cellWidth, int cellHeight);
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Sum of glyphWidth over every character, undrawn ones included; 0 for "".
    int textWidth(std::string_view text);
    virtual ~BitmapFont();
    // Cell of a character; negative: not drawn and no advance.
    virtual int glyphIndex(char c);
    virtual int glyphWidth(char c);

    // Onto the display's back surface, top-left corner at (x, y).
    void drawText(std::string_view text, int x, int y);
    void drawTextOn(Surface* dest, std::string_view text, int x, int y);
    // edges: left, top, right, bottom. horizontal 1 centre, 2 left, 3 right; vertical 1 centre, 2 top,
    // 3 bottom. Nothing is drawn when the text is wider or the cells taller than the rectangle.
    void drawTextInRect(std::string_view text, const Rect& edges, int horizontal, int vertical);
    // Every glyph takes this colour (the whole sheet is filled; the alpha plane keeps the shapes).
    void setColor(int r, int g, int b);

    // $1,234 / -$50 / +$1,000,000 (plus only with showPlus and a value not negative).
    static std::string formatDollars(long long value, bool showPlus = false);
    // $1,234.56: the magnitude rounded to whole cents, half a cent up; "-" when below 0.
    static std::string formatDollarsCents(double value, bool showPlus = false);
    // 1,234 / -7 / +12,000.
    static std::string formatThousands(long long value, bool showPlus = false);
    // The same into a caller's buffer of at least kFormatBufferSize bytes.
    static void formatDollars(char* out, int value, int showPlus);
    static void formatDollarsCents(char* out, float value, int showPlus);
    static void formatThousands(char* out, int value, int showPlus);

    std::unique_ptr<Surface> sheet;
    Display* display;
    int cellWidth;
    int cellHeight;

private:
    // The clip of drawTextOn's blits: the whole destination, which may be wider than the screen.
    Rect textBounds_{};
};

// The shared fonts take the usual (display, sheet, cell width, cell height); the defaults are the
// sheet and cell size every user passes, so `new KenoFont(&display)` is enough.
template <typename Font>
class SharedFont : public BitmapFont {
public:
    explicit SharedFont(Display* display, const std::string& sheetPath = Font::kSheet,
                        int cellWidth = Font::kCellWidth, int cellHeight = Font::kCellHeight)
        : BitmapFont(display, sheetPath, cellWidth, cellHeight) {}
};

class MoneyFont : public SharedFont<MoneyFont> {
public:
    static constexpr const char* kSheet = "..\\Fonts\\TestMoneyFont19x22.psd";
    static constexpr int kCellWidth = 19, kCellHeight = 22;
    using SharedFont::SharedFont;
    int glyphIndex(char c) override;
    int glyphWidth(char c) override;
};

class PlayerBoxFont : public SharedFont<PlayerBoxFont> {
public:
    static constexpr const char* kSheet = "..\\Fonts\\PlayerBoxFont.psd";
    static constexpr int kCellWidth = 23, kCellHeight = 21;
    using SharedFont::SharedFont;
    int glyphIndex(char c) override;
    int glyphWidth(char c) override;
};

class CashierFont : public SharedFont<CashierFont> {
public:
    static constexpr const char* kSheet = "..\\Fonts\\CashierFont23x35.psd";
    static constexpr int kCellWidth = 23, kCellHeight = 35;
    using SharedFont::SharedFont;
    int glyphIndex(char c) override;
    int glyphWidth(char c) override;
};

class DigitalFont : public SharedFont<DigitalFont> {
public:
    static constexpr const char* kSheet = "..\\Fonts\\DigitalFW19x31.psd";
    static constexpr int kCellWidth = 19, kCellHeight = 31;
    using SharedFont::SharedFont;
    int glyphIndex(char c) override;
    int glyphWidth(char c) override;
};

class RouletteNumbersFont : public SharedFont<RouletteNumbersFont> {
public:
    static constexpr const char* kSheet = "..\\Fonts\\RouletteNumbersFont18x25.psd";
    static constexpr int kCellWidth = 18, kCellHeight = 25;
    using SharedFont::SharedFont;
    int glyphIndex(char c) override;
    int glyphWidth(char c) override;
};

class KenoFont : public SharedFont<KenoFont> {
public:
    static constexpr const char* kSheet = "..\\Fonts\\KenoFont29x26.psd";
    static constexpr int kCellWidth = 29, kCellHeight = 26;
    using SharedFont::SharedFont;
    int glyphIndex(char c) override;
    int glyphWidth(char c) override;
};

class KenoFontSmall : public SharedFont<KenoFontSmall> {
public:
    static constexpr const char* kSheet = "..\\Fonts\\KenoFontSmall14x15.psd";
    static constexpr int kCellWidth = 14, kCellHeight = 15;
    using SharedFont::SharedFont;
    int glyphIndex(char c) override;
    int glyphWidth(char c) override;
};

class Font15x15 : public SharedFont<Font15x15> {
public:
    static constexpr const char* kSheet = "..\\Fonts\\Font15x15.psd";
    static constexpr int kCellWidth = 15, kCellHeight = 15;
    using SharedFont::SharedFont;
    int glyphIndex(char c) override;
    int glyphWidth(char c) override;
};

// Award figures of the bonus machines, on the bingo card's digit sheet. Anything but a digit takes cell 0
// with no width, so a thousands comma draws nothing and takes no room.
class BingoCardFont : public SharedFont<BingoCardFont> {
public:
    static constexpr const char* kSheet = "..\\Fonts\\BingoCardYellow40x53.psd";
    static constexpr int kCellWidth = 40, kCellHeight = 53;
    using SharedFont::SharedFont;
    int glyphIndex(char c) override;
    int glyphWidth(char c) override;
};
