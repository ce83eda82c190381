#pragma once
// An 8-bit RGBA picture and the few drawing operations the placeholder art needs.
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

Rgb brighter(Rgb c, double amount);  // towards white by amount (0-1)
Rgb darker(Rgb c, double amount);    // towards black by amount (0-1)
Rgb hsv(double hue, double sat, double val);
// A stable colour for a name, so every file of one directory shares it run after run.
Rgb colourFor(const std::string& name, double sat, double val);
uint32_t fnv1a(const std::string& text);

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Planes in Photoshop order: red, green, blue, alpha.
    const std::vector<uint8_t>& plane(int channel) const { return planes_[channel]; }

    void fillRgb(Box box, Rgb colour);
    void fillAlpha(Box box, uint8_t alpha);
    void gradient(Box box, Rgb top, Rgb bottom);
    void frame(Box box, int thickness, Rgb colour);
    // A bevelled button face: light upper-left edge, dark lower-right edge.
    void bevel(Box box, Rgb face, bool raised);
    // Alpha of a rounded rectangle whose edge fades out over `feather` pixels; combined with what is there.
    void softShape(Box box, int radius, int feather);
    // A round blob: colour and alpha fall off from the centre.
    void blob(double cx, double cy, double rx, double ry, Rgb colour, uint8_t peakAlpha);
    void disc(double cx, double cy, double radius, Rgb colour);
    // Draws colour where coverage (0-255) says, blended over the colour already there; raises alpha too.
    void blend(int x, int y, Rgb colour, int coverage);
    void polygon(const std::vector<double>& xy, Rgb colour, bool setAlpha);
    // Another picture laid over this one at (x, y), through its alpha (clipped to this picture).
    void drawOver(const Canvas& picture, int x, int y);
    void brighten(double amount);

    Rgb at(int x, int y) const;
    uint8_t alphaAt(int x, int y) const { return planes_[3][index(x, y)]; }

private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    bool clip(Box& box) const;

    int width_;
    int height_;
    std::vector<uint8_t> planes_[4];
};

}  // namespace datagen
