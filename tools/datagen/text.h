#pragma once
// Text drawn with FreeType from DejaVu Sans: labels, captions and the glyphs of the font sheets.
#include <memory>
#include <string>
#include <vector>

#include "tools/datagen/canvas.h"

namespace datagen {

class TextRenderer {
public:
    // Throws std::runtime_error when the font cannot be opened.
    explicit TextRenderer(const std::string& fontFile);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // How drawCentred sets text in a box: its lines, the pixel size and the letters' width in percent.
    struct Layout {
        std::vector<std::string> lines;
        int size = 0;
        int widthPercent = 100;
    };

    // Width in pixels of UTF-8 text at a pixel size, the letters at a percentage of their width.
    int measure(const std::string& text, int pixelSize);
    int measureCondensed(const std::string& text, int pixelSize, int widthPercent);
    // How a text that does not fit on one line is set: wrapped at its blanks, or kept on one line (set
    // smaller and narrower instead).
    enum class Wrap { Words, OneLine };
    // Words wrapped onto lines at the largest size (up to pixelSize) that fits the box, narrowing the
    // letters rather than going below a readable size.
    Layout layOut(const std::string& text, Box box, int pixelSize, Wrap wrap = Wrap::Words);
    // Draws UTF-8 text centred in the box as layOut sets it.
    void drawCentred(Canvas& canvas, const std::string& text, Box box, int pixelSize, Rgb colour,
                     Wrap wrap = Wrap::Words);
    void drawAt(Canvas& canvas, const std::string& text, int x, int baseline, int pixelSize, Rgb colour);
    // Text with its pen from (x, baseline), drawn only inside `clip` (an empty clip: the whole canvas).
    void drawCondensedAt(Canvas& canvas, const std::string& text, int x, int baseline, int pixelSize,
                         int widthPercent, Rgb colour, Box clip = {});
    // One character of a font sheet: its shape in alpha only, centred in the advance box and squeezed
    // horizontally until it lies inside it.
    void drawGlyphCell(Canvas& canvas, char32_t code, Box cell, int advance);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace datagen
