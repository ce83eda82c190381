/*
 * Draws into four separate byte planes, one per channel, stored row by row. Box operations first
 * cut their box with clip(), while the shapes limit their loops to the canvas or leave the bounds
 * test to blend(). Colour and alpha are handled apart: fills, gradients, frames and bevels change
 * colour alone, softShape() scales alpha down, and blob(), disc(), polygon() and drawOver() write
 * colour and can raise alpha but not lower it. Order therefore matters: a shape drawn after
 * softShape() can make faded pixels opaque again.
 */
#include "tools/datagen/canvas.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {
// Linear step from a to b, rounded: mix(100, 200, 0.25) is 125. Nothing is clamped, so t has to
// stay within 0-1 for the result to fit a byte.
uint8_t mix(uint8_t a, uint8_t b, double t) {
    return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}
uint8_t clampByte(double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

Rgb brighter(Rgb c, double amount) {
    return {mix(c.r, 255, amount), mix(c.g, 255, amount), mix(c.b, 255, amount)};
}

Rgb darker(Rgb c, double amount) {
    return {mix(c.r, 0, amount), mix(c.g, 0, amount), mix(c.b, 0, amount)};
}

Rgb hsv(double hue, double sat, double val) {
    // The whole part of h picks one of six sectors and f is the position inside it. Hue wraps, so
    // 1.25 equals 0.25: h = 1.5, sector 1, f = 0.5, which at full sat and val gives 128, 255, 0.
    // Sector 0 keeps the initial r, g, b.
    double h = std::fmod(hue, 1.0) * 6.0;
    int sector = static_cast<int>(h);
    double f = h - sector;
    double p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
    double r = val, g = t, b = p;
    switch (sector) {
        case 1:
            r = q, g = val, b = p;
            break;
        case 2:
            r = p, g = val, b = t;
            break;
        case 3:
            r = p, g = q, b = val;
            break;
        case 4:
            r = t, g = p, b = val;
            break;
        case 5:
            r = val, g = p, b = q;
            break;
        default:
            break;
    }
    return {clampByte(r * 255), clampByte(g * 255), clampByte(b * 255)};
}

uint32_t fnv1a(const std::string& text) {
    uint32_t h = 2166136261u;
    // Reading unsigned chars keeps bytes above 127 from being sign-extended into the hash; the
    // multiplication wraps at 32 bits by design of FNV-1a.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

Rgb colourFor(const std::string& name, double sat, double val) {
    // The hash is reduced to a whole degree, so the hue stays below 1 and different names can
    // share a colour.
    return hsv((fnv1a(name) % 360) / 360.0, sat, val);
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    // A new canvas is black and fully opaque.
    for (auto& p : planes_) p.assign(static_cast<size_t>(width) * height, 0);
    fillAlpha({0, 0, width, height}, 255);
}

// Cuts box in place to the canvas and tells whether anything is left. On a 100x100 canvas {-5, 0,
// 20, 10} becomes {0, 0, 15, 10}. Callers must stop on false, since the width or height may then
// be negative.
bool Canvas::clip(Box& box) const {
    int x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
    int x1 = std::min(box.x + box.w, width_), y1 = std::min(box.y + box.h, height_);
    box = {x0, y0, x1 - x0, y1 - y0};
    return box.w > 0 && box.h > 0;
}

void Canvas::fillRgb(Box box, Rgb c) {
    if (!clip(box)) return;
    for (int y = box.y; y < box.y + box.h; ++y) {
        size_t i = index(box.x, y);
        std::fill_n(&planes_[0][i], box.w, c.r);
        std::fill_n(&planes_[1][i], box.w, c.g);
        std::fill_n(&planes_[2][i], box.w, c.b);
    }
}

void Canvas::fillAlpha(Box box, uint8_t alpha) {
    if (!clip(box)) return;
    for (int y = box.y; y < box.y + box.h; ++y) std::fill_n(&planes_[3][index(box.x, y)], box.w, alpha);
}

void Canvas::gradient(Box box, Rgb top, Rgb bottom) {
    Box clipped = box;
    if (!clip(clipped)) return;
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        // The ramp is measured on the unclipped box, so a box partly off the canvas shows the
        // matching part of its gradient. In a box 11 high, row 5 gives t = 0.5; a single row takes
        // the top colour and avoids dividing by zero.
        double t = box.h > 1 ? double(y - box.y) / (box.h - 1) : 0;
        fillRgb({clipped.x, y, clipped.w, 1},
                {mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t)});
    }
}

void Canvas::frame(Box b, int t, Rgb c) {
    fillRgb({b.x, b.y, b.w, t}, c);
    fillRgb({b.x, b.y + b.h - t, b.w, t}, c);
    fillRgb({b.x, b.y, t, b.h}, c);
    fillRgb({b.x + b.w - t, b.y, t, b.h}, c);
}

void Canvas::bevel(Box b, Rgb face, bool raised) {
    fillRgb(b, face);
    // The edge is a tenth of the shorter side, held to 1-3 pixels: a 24 pixel high button gets 2.
    int t = std::clamp(std::min(b.w, b.h) / 10, 1, 3);
    Rgb light = brighter(face, 0.5), dark = darker(face, 0.45);
    if (!raised) std::swap(light, dark);
    fillRgb({b.x, b.y + b.h - t, b.w, t}, dark);
    fillRgb({b.x + b.w - t, b.y, t, b.h}, dark);
    // Light strips go last and so own the two corners they share with the dark ones.
    fillRgb({b.x, b.y, b.w, t}, light);
    fillRgb({b.x, b.y, t, b.h}, light);
}

void Canvas::softShape(Box box, int radius, int feather) {
    feather = std::max(feather, 1);
    // Visits the whole canvas, not just the box: outside the box the distance is negative, so
    // alpha there drops to 0.
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Distance inside the rounded rectangle, measured from its edge.
            double px = x + 0.5 - box.x, py = y + 0.5 - box.y;
            double dx = std::min(px, box.w - px), dy = std::min(py, box.h - py);
            double inside;
            if (dx < radius && dy < radius) {
                // Near a corner the distance is taken from the corner circle. With radius 10 and
                // dx = dy = 4 the centre is 8.49 away, so inside is 1.51; a feather of 3 then
                // gives about half alpha.
                double cx = radius - dx, cy = radius - dy;
                inside = radius - std::sqrt(cx * cx + cy * cy);
            } else {
                inside = std::min(dx, dy);
            }
            double a = std::clamp(inside / feather, 0.0, 1.0);
            // Smoothstep: flattens the fade at both ends while keeping 0, 0.5 and 1 where they
            // are.
            a = a * a * (3 - 2 * a);
            uint8_t& dst = planes_[3][index(x, y)];
            dst = static_cast<uint8_t>(std::lround(dst * a));
        }
    }
}

void Canvas::blend(int x, int y, Rgb c, int coverage) {
    // Callers may pass points off the canvas; they are dropped here, which is how drawOver() gets
    // clipped.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    double t = std::min(coverage, 255) / 255.0;
    size_t i = index(x, y);
    planes_[0][i] = mix(planes_[0][i], c.r, t);
    planes_[1][i] = mix(planes_[1][i], c.g, t);
    planes_[2][i] = mix(planes_[2][i], c.b, t);
    planes_[3][i] = std::max<uint8_t>(planes_[3][i], static_cast<uint8_t>(std::min(coverage, 255)));
}

void Canvas::blob(double cx, double cy, double rx, double ry, Rgb c, uint8_t peak) {
    int x0 = std::max(0, int(cx - rx) - 1), x1 = std::min(width_ - 1, int(cx + rx) + 1);
    int y0 = std::max(0, int(cy - ry) - 1), y1 = std::min(height_ - 1, int(cy + ry) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            double d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1) continue;
            // Colour is replaced, not blended, and whitens with the square of the closeness, while
            // the root makes alpha fall linearly. Halfway out (d = 0.5) the colour is 15% towards
            // white and alpha is half the peak.
            double fall = (1 - d) * (1 - d);
            size_t i = index(x, y);
            Rgb hot = brighter(c, 0.6 * fall);
            planes_[0][i] = hot.r, planes_[1][i] = hot.g, planes_[2][i] = hot.b;
            planes_[3][i] = std::max<uint8_t>(planes_[3][i], clampByte(peak * std::sqrt(fall)));
        }
    }
}

void Canvas::disc(double cx, double cy, double radius, Rgb c) {
    int x0 = std::max(0, int(cx - radius) - 1), x1 = std::min(width_ - 1, int(cx + radius) + 1);
    int y0 = std::max(0, int(cy - radius) - 1), y1 = std::min(height_ - 1, int(cy + radius) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Gives a one pixel wide smooth rim: full coverage up to radius - 0.5, 128 at the
            // radius itself, none from radius + 0.5. The loop bounds leave a pixel of margin for
            // it.
            blend(x, y, c, clampByte((radius - d + 0.5) * 255));
        }
    }
}

// xy holds x, y pairs; the last point joins the first, and fewer than three points draw nothing.
void Canvas::polygon(const std::vector<double>& xy, Rgb c, bool setAlpha) {
    size_t n = xy.size() / 2;
    if (n < 3) return;
    double minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
    for (size_t i = 0; i < n; ++i) {
        minX = std::min(minX, xy[2 * i]), maxX = std::max(maxX, xy[2 * i]);
        minY = std::min(minY, xy[2 * i + 1]), maxY = std::max(maxY, xy[2 * i + 1]);
    }
    auto inside = [&](double px, double py) {
        bool in = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // Even-odd rule: each edge crossed to the right of the point flips the state. The
            // first test also skips horizontal edges, which would divide by zero.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    for (int y = std::max(0, int(minY)); y <= std::min(height_ - 1, int(maxY)); ++y) {
        for (int x = std::max(0, int(minX)); x <= std::min(width_ - 1, int(maxX)); ++x) {
            int hits = 0;
            // Samples a 4x4 grid inside the pixel; 8 hits of 16 give coverage 127.
            for (int s = 0; s < 16; ++s) hits += inside(x + (s % 4 + 0.5) / 4, y + (s / 4 + 0.5) / 4);
            if (!hits) continue;
            int coverage = hits * 255 / 16;
            // With setAlpha the edge pixels take the pure colour and the smoothing goes into alpha
            // alone; otherwise they are mixed with the colour below.
            if (setAlpha) {
                size_t i = index(x, y);
                planes_[0][i] = c.r, planes_[1][i] = c.g, planes_[2][i] = c.b;
                planes_[3][i] = std::max<uint8_t>(planes_[3][i], static_cast<uint8_t>(coverage));
            } else {
                blend(x, y, c, coverage);
            }
        }
    }
}

void Canvas::drawOver(const Canvas& picture, int x, int y) {
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px)
            blend(x + px, y + py, picture.at(px, py), picture.alphaAt(px, py));
}

void Canvas::brighten(double amount) {
    for (int ch = 0; ch < 3; ++ch)
        for (auto& v : planes_[ch]) v = mix(v, 255, amount);
}

Rgb Canvas::at(int x, int y) const {
    // x and y must lie inside the canvas.
    size_t i = index(x, y);
    return {planes_[0][i], planes_[1][i], planes_[2][i]};
}

}  // namespace datagen
