#pragma once
// Text drawn with FreeType from DejaVu Sans: labels, captions and the glyphs of the font sheets.
#include <memory>
#include <string>

#include "tools/datagen/canvas.h"

namespace datagen {

class TextRenderer {
public:
    // Throws std::runtime_error when the font cannot be opened.
    explicit TextRenderer(const std::string& fontFile);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Width in pixels of UTF-8 text at a pixel size.
    int measure(const std::string& text, int pixelSize);
    // Draws UTF-8 text centred in the box, shrinking it until it fits the width (not below 6 pixels).
    void drawCentred(Canvas& canvas, const std::string& text, Box box, int pixelSize, Rgb colour);
    void drawAt(Canvas& canvas, const std::string& text, int x, int baseline, int pixelSize, Rgb colour);
    // One character of a font sheet: its shape in alpha only, centred in the advance box and squeezed
    // horizontally until it lies inside it.
    void drawGlyphCell(Canvas& canvas, char32_t code, Box cell, int advance);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace datagen
