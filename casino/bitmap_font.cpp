/*
 * Draws text from a sheet picture whose glyphs stand in one row of equal cells, and turns amounts
 * into text with signs, commas and cents. Drawing runs from drawTextInRect through drawText to
 * drawTextOn, which blits one cell per character. Placement and drawing both rest on glyphIndex
 * and glyphWidth; the versions here return 0, with which text has no width and nothing is blitted.
 * The formatters use no font state: the buffer versions call the string versions and copy the
 * result out.
 */
#include "casino/bitmap_font.h"

#include <cmath>
#include <cstdio>

#include "engine/display.h"
#include "engine/surface.h"

BitmapFont::BitmapFont(Display* display, const std::string& sheetPath, int cellWidth, int cellHeight)
    : sheet(std::make_unique<Surface>()), display(display), cellWidth(cellWidth), cellHeight(cellHeight) {
    sheet->loadPsd(display, sheetPath, true);
}

// Defined here because deleting the sheet needs the complete Surface type.
BitmapFont::~BitmapFont() = default;

int BitmapFont::textWidth(std::string_view text) {
    int width = 0;
    for (char c : text) width += glyphWidth(c);
    return width;
}

int BitmapFont::glyphIndex(char) {
    return 0;
}

int BitmapFont::glyphWidth(char) {
    return 0;
}

void BitmapFont::drawText(std::string_view text, int x, int y) {
    if (display) drawTextOn(display->backSurface.get(), text, x, y);
}

void BitmapFont::drawTextOn(Surface* dest, std::string_view text, int x, int y) {
    if (!dest || !sheet->isCreated()) return;
    // Blits clip to the screen by default; text rendered into a wider picture (a marquee strip) must
    // reach that picture's right edge.
    textBounds_ = Rect{0, 0, dest->width, dest->height};
    // The sheet keeps a pointer to its clip rectangle, so the former one must be put back after
    // the last blit; an early return from the loop would leave the text's bounds in force.
    const Rect* screenClip = sheet->clipRect;
    sheet->clipRect = &textBounds_;
    int pen = x;
    for (char c : text) {
        const int width = glyphWidth(c);
        const int index = glyphIndex(c);
        // A negative index means no glyph: the pen stays where it is. textWidth still adds that
        // character's width, so measured and drawn widths agree only if it is 0.
        if (index < 0) continue;
        if (width > 0) {
            // Cells are cellWidth apart but only the glyph's own width is copied: index 3 with
            // cells of 20 and width 12 takes columns 60 to 72, and the pen moves 12.
            Rect cell{index * cellWidth, 0, index * cellWidth + width, cellHeight};
            sheet->blitAlpha(dest, pen, y, &cell);
        }
        pen += width;
    }
    sheet->clipRect = screenClip;
}

// Text too wide or too tall for the rectangle is not drawn at all, rather than cut. Vertically,
// kAlignRight means the bottom edge and any value other than the two named means the top.
void BitmapFont::drawTextInRect(std::string_view text, const Rect& edges, int horizontal, int vertical) {
    const int width = textWidth(text);
    const int roomX = edges.right - edges.left;
    const int roomY = edges.bottom - edges.top;
    if (width > roomX || cellHeight > roomY) return;
    auto offset = [](int align, int room) {
        switch (align) {
            case kAlignCenter:
                return room / 2;
            case kAlignRight:
                return room;
            default:
                return 0;
        }
    };
    drawText(text, edges.left + offset(horizontal, roomX - width),
             edges.top + offset(vertical, roomY - cellHeight));
}

// Fills the whole sheet with one colour, replacing the loaded colours; the glyph shapes then come
// from the alpha that blitAlpha applies.
void BitmapFont::setColor(int r, int g, int b) {
    if (display && display->pixelFormat && sheet->isCreated())
        sheet->fill(display->pixelFormat->color(r, g, b));
}

namespace {

// Commas between groups of three digits, counted from the right.
std::string groupDigits(const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // With 1234567, commas go in where 6 and 3 digits remain, giving 1,234,567; i > 0 prevents
        // a leading comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Zero counts as not negative, so it gets a plus when showPlus is set.
std::string withSign(bool negative, bool showPlus, std::string text) {
    if (negative) return "-" + text;
    return showPlus ? "+" + text : text;
}

// Through an unsigned magnitude, so the most negative value has one.
std::string magnitudeDigits(long long value) {
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return std::to_string(magnitude);
}

// The caller's buffer must hold kFormatBufferSize bytes; longer text is cut to fit and still
// terminated.
void copyOut(char* out, const std::string& text) {
    std::snprintf(out, BitmapFont::kFormatBufferSize, "%s", text.c_str());
}

}  // namespace

std::string BitmapFont::formatDollars(long long value, bool showPlus) {
    std::string text = "$";
    text += groupDigits(magnitudeDigits(value));
    return withSign(value < 0, showPlus, text);
}

std::string BitmapFont::formatThousands(long long value, bool showPlus) {
    return withSign(value < 0, showPlus, groupDigits(magnitudeDigits(value)));
}

std::string BitmapFont::formatDollarsCents(double value, bool showPlus) {
    const bool negative = value < 0;
    // NaN and infinity are shown as zero. Rounding works on the magnitude, so halves move away
    // from zero for both signs.
    const double magnitude = std::isfinite(value) ? std::fabs(value) : 0.0;
    // Rounding to whole cents before splitting lets them carry: 0.999 gives 100 cents and prints
    // $1.00, while 1234.567 gives 123457 and prints $1,234.57.
    const double cents = std::floor(magnitude * 100.0 + 0.5);  // half a cent rounds up
    const double dollars = std::floor(cents / 100.0);
    // Room enough for the largest double, which has 309 digits before the point.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", dollars);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%.2d", static_cast<int>(cents - dollars * 100.0));
    std::string text = "$";
    text += groupDigits(digits);
    text += fraction;
    return withSign(negative, showPlus, text);
}

void BitmapFont::formatDollars(char* out, int value, int showPlus) {
    copyOut(out, formatDollars(value, showPlus != 0));
}

// Widening the float is exact, so the cents shown are those of the nearest float; from 131,072 up
// its steps are 1/64, coarser than a cent.
void BitmapFont::formatDollarsCents(char* out, float value, int showPlus) {
    copyOut(out, formatDollarsCents(static_cast<double>(value), showPlus != 0));
}

void BitmapFont::formatThousands(char* out, int value, int showPlus) {
    copyOut(out, formatThousands(value, showPlus != 0));
}
