/*
 * Measures, lays out and paints text through a single FreeType face. Layout tries sizes and widths
 * by measuring, and drawing then repeats the same whole-pixel advances, so a line comes out as
 * wide as it was measured. The face is shared state: its current size and its one glyph slot are
 * overwritten by whichever call comes next. A method therefore sets the size before it loads
 * characters and paints each glyph before loading another.
 */
#include "tools/datagen/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace datagen {

namespace {
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The shifted mask drops the length marker of the lead byte: 0x1F, 0x0F or 0x07 for one,
        // two or three further bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t code = extra ? c & (0x3F >> extra) : c;
        // A sequence cut off by the end of the text yields the bits read so far. Nothing is
        // rejected: a stray continuation byte passes as its own value.
        for (int k = 1; k <= extra && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}
}  // namespace

struct TextRenderer::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The width is part of the key because condensed letters have their own advances.
    std::map<std::tuple<int, int, char32_t>, int> advances;  // (height, width, character) -> advance

    void setSize(int width, int height) { FT_Set_Pixel_Sizes(face, width, height); }
    bool load(char32_t code) { return FT_Load_Char(face, code, FT_LOAD_RENDER) == 0; }

    // Copies the rendered glyph into the canvas with its pen at (penX, baseline).
    void paint(Canvas& canvas, int penX, int baseline, Rgb colour, bool alphaOnly, Box clipBox) {
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row) {
            for (unsigned col = 0; col < bm.width; ++col) {
                int x = penX + g->bitmap_left + static_cast<int>(col);
                // bitmap_top counts upwards from the baseline while y grows downwards, hence the
                // subtraction.
                int y = baseline - g->bitmap_top + static_cast<int>(row);
                if (x < clipBox.x || y < clipBox.y || x >= clipBox.x + clipBox.w ||
                    y >= clipBox.y + clipBox.h)
                    continue;
                int v = bm.buffer[row * bm.pitch + col];
                // Alpha keeps the larger of old and new value, so a glyph never erases ink already
                // there; the colour is not used in this mode.
                if (alphaOnly)
                    canvas.fillAlpha({x, y, 1, 1},
                                     static_cast<uint8_t>(std::max<int>(v, canvas.alphaAt(x, y))));
                else
                    canvas.blend(x, y, colour, v);
            }
        }
    }
};

TextRenderer::TextRenderer(const std::string& fontFile) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library)) throw std::runtime_error("FreeType could not start");
    if (FT_New_Face(impl_->library, fontFile.c_str(), 0, &impl_->face)) {
        // The destructor does not run when the constructor throws, so the library has to be
        // released here.
        FT_Done_FreeType(impl_->library);
        throw std::runtime_error("cannot open font " + fontFile);
    }
}

TextRenderer::~TextRenderer() {
    // The face goes first, since closing the library would destroy it too.
    FT_Done_Face(impl_->face);
    FT_Done_FreeType(impl_->library);
}

int TextRenderer::measure(const std::string& text, int pixelSize) {
    return measureCondensed(text, pixelSize, 100);
}

int TextRenderer::measureCondensed(const std::string& text, int pixelSize, int widthPercent) {
    const int width = pixelSize * widthPercent / 100;
    int total = 0;
    for (char32_t c : decodeUtf8(text)) {
        auto [it, added] = impl_->advances.try_emplace({pixelSize, width, c}, 0);
        // The size is set only on a cache miss, so a caller cannot count on the face having this
        // size afterwards. A character that fails to load stays cached with width 0, which matches
        // drawing, where it is skipped.
        if (added) {
            impl_->setSize(width, pixelSize);
            if (FT_Load_Char(impl_->face, c, FT_LOAD_DEFAULT) == 0)
                it->second = impl_->face->glyph->advance.x >> 6;
        }
        total += it->second;
    }
    return total;
}

void TextRenderer::drawAt(Canvas& canvas, const std::string& text, int x, int baseline, int pixelSize,
                          Rgb colour) {
    drawCondensedAt(canvas, text, x, baseline, pixelSize, 100, colour);
}

void TextRenderer::drawCondensedAt(Canvas& canvas, const std::string& text, int x, int baseline,
                                   int pixelSize, int widthPercent, Rgb colour, Box clip) {
    // The default clip has no width and is replaced by the whole canvas.
    if (clip.w <= 0) clip = {0, 0, canvas.width(), canvas.height()};
    impl_->setSize(pixelSize * widthPercent / 100, pixelSize);
    for (char32_t c : decodeUtf8(text)) {
        if (!impl_->load(c)) continue;
        impl_->paint(canvas, x, baseline, colour, false, clip);
        x += impl_->face->glyph->advance.x >> 6;
    }
}

TextRenderer::Layout TextRenderer::layOut(const std::string& text, Box box, int pixelSize, Wrap wrapAt) {
    std::vector<std::string> words;
    // The whole text counts as one word here, so the wrapping below can never break it. Text of
    // blanks alone gives no word in either mode.
    if (wrapAt == Wrap::OneLine && text.find_first_not_of(' ') != std::string::npos) words.push_back(text);
    for (size_t at = 0; wrapAt == Wrap::Words && at < text.size();) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    Layout layout;
    // Without words the layout has size 0 and no lines, and drawCentred paints nothing.
    if (words.empty()) return layout;
    // Words wrapped onto lines at a size and width; true when they fit the box (a glyph's ink may reach a
    // pixel past its advance, so one pixel each side stays clear).
    auto wrap = [&](int size, int percent) {
        // Each call overwrites the layout, so it holds the last attempt, whether that one fitted
        // or not.
        layout.lines.clear();
        bool fits = true;
        for (const std::string& word : words) {
            std::string joined = layout.lines.empty() ? word : layout.lines.back() + " " + word;
            if (!layout.lines.empty() && measureCondensed(joined, size, percent) <= box.w - 2) {
                layout.lines.back() = joined;
            } else {
                // A word too wide for the box still gets its own line, but the attempt counts as
                // failed.
                fits = fits && measureCondensed(word, size, percent) <= box.w - 2;
                layout.lines.push_back(word);
            }
        }
        const int lineHeight = size * 115 / 100;
        layout.size = size;
        layout.widthPercent = percent;
        // One line passes even in a box lower than the line height; from two lines on the height
        // counts in full.
        return fits && static_cast<int>(layout.lines.size()) * lineHeight <= std::max(box.h, lineHeight);
    };
    // The largest readable size at full width; else the most legible of smaller and narrower letters
    // (a glyph reads about as well as its height times the square root of its width).
    const int largest = std::min(pixelSize, std::max(6, box.h * 3 / 4));
    const int readable = 9;
    for (int size = largest; size >= readable; --size)
        if (wrap(size, 100)) return layout;
    // The score is the square of height times root of width, which keeps it in integers: size 10
    // at 70 percent scores 7000 and beats size 8 at 100 percent with 6400. The score is tested
    // before wrap, so only candidates that would improve on the best are laid out.
    int bestSize = 0, bestPercent = 0;
    for (int size = largest; size >= 6; --size)
        for (int percent = 100; percent >= 50; percent -= 10)
            if (size * size * percent > bestSize * bestSize * bestPercent && wrap(size, percent))
                bestSize = size, bestPercent = percent;
    if (bestSize > 0) {
        // Later attempts may have overwritten the layout, so the winner is set again.
        wrap(bestSize, bestPercent);
        return layout;
    }
    // Nothing fits: the smallest size, each line squeezed to the width.
    wrap(6, 50);
    int widest = 1;
    for (const std::string& line : layout.lines) widest = std::max(widest, measureCondensed(line, 6, 100));
    // With a box 62 wide and a widest line of 200 pixels this gives 60 * 100 / 200 = 30 percent.
    layout.widthPercent = std::clamp((box.w - 2) * 100 / widest, 10, 50);
    return layout;
}

void TextRenderer::drawCentred(Canvas& canvas, const std::string& text, Box box, int pixelSize, Rgb colour,
                               Wrap wrap) {
    const Layout layout = layOut(text, box, pixelSize, wrap);
    const int size = layout.size;
    const int lineHeight = size * 115 / 100;
    const int top = box.y + (box.h - static_cast<int>(layout.lines.size()) * lineHeight) / 2;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // DejaVu's capitals are about 0.73 em tall: centre them on the line.
        const int baseline = top + static_cast<int>(i) * lineHeight + (lineHeight + size * 73 / 100) / 2;
        const std::string& line = layout.lines[i];
        const int width = measureCondensed(line, size, layout.widthPercent);
        // Clipped as a last resort: text that cannot fit at the smallest size stays in its box.
        drawCondensedAt(canvas, line, box.x + (box.w - width) / 2, baseline, size, layout.widthPercent,
                        colour, box);
    }
}

void TextRenderer::drawGlyphCell(Canvas& canvas, char32_t code, Box cell, int advance) {
    if (code == 0 || advance <= 0) return;
    // Digits have no descender: they stand taller in the cell, so small meter fonts stay readable.
    const bool digit = code >= U'0' && code <= U'9';
    // A cell 12 high gives digits a size of 14 and other characters 9.
    int height = digit ? cell.h * 7 / 6 : cell.h * 4 / 5;
    int squeeze = height;
    Box inside{cell.x, cell.y, std::min(advance, cell.w), cell.h};
    for (;;) {
        impl_->setSize(squeeze, height);
        if (!impl_->load(code)) return;
        const FT_GlyphSlot g = impl_->face->glyph;
        // Only the width shrinks, by a tenth each round, while the height stays. The lower limit
        // of 2 ends the loop for a glyph that never gets narrow enough; paint then clips it.
        if (static_cast<int>(g->bitmap.width) <= std::max(1, inside.w - 1) || squeeze <= 2) break;
        squeeze = squeeze * 9 / 10;
    }
    const FT_GlyphSlot g = impl_->face->glyph;
    // Centres the ink rather than the advance: bitmap_left is taken off here because paint adds it
    // again.
    int penX = inside.x + (inside.w - static_cast<int>(g->bitmap.width)) / 2 - g->bitmap_left;
    int baseline = cell.y + cell.h * (digit ? 92 : 78) / 100;
    impl_->paint(canvas, penX, baseline, {}, true, inside);
}

}  // namespace datagen
