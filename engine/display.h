#pragma once
// The display: an 800x600 mode at 16 or 32 bits, the system-memory back surface every frame is drawn
// into, and present, which uploads that surface to the screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

class Surface;
class Window;

struct PixelFormat {
    int bitsPerPixel = 0;
    uint32_t redMask = 0, greenMask = 0, blueMask = 0;
    int redShift = 0, greenShift = 0, blueShift = 0;
    int redLoss = 0, greenLoss = 0, blueLoss = 0;
    uint64_t redMask4 = 0, greenMask4 = 0, blueMask4 = 0;
    int formatId = 0;  // 1 = 555, 2 = 565, 3 = 888, else 0

    // Fills every derived field from the bit depth and masks.
    void setMasks(int bits, uint32_t red, uint32_t green, uint32_t blue);
    // The shared colour rule: each 8-bit channel keeps its high bits.
    uint32_t color(int r, int g, int b) const;
};

struct DisplayDriver {
    std::string description;
    std::string name;
};

class Display {
public:
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    int init();
    // 0, 3 (no exclusive access), 2 (mode refused), 4 (no back surface).
    int setMode(Window* window, int width, int height, int bitsPerPixel);
    // 0, 26 (the screen took no frame, even after rebuilding it), 50 (no back surface).
    int present();
    // The back surface shown again, nothing drawn into it since the last present (a window uncovered is
    // repainted): nothing is compared or sent otherwise. Not a new frame.
    int presentAgain();
    // A screen that knows where its frame differs from the one presented last names those rectangles
    // (edges) before present, which then sends them without comparing the frames.
    void frameChangedOnly(std::vector<Rect> rects);
    // Frames presented so far: a screen that drew the frame presented when this was n, and sees n + 1
    // now, finds its own frame still in the back surface.
    uint64_t framesPresented() const { return framesPresented_; }
    void restoreSurfaces();
    // Colour of the current pixel format; shorthand for pixelFormat->color.
    uint32_t color(int r, int g, int b) const;

    std::vector<DisplayDriver> driverList;
    bool device = false;
    Window* hwnd = nullptr;
    Rect screenRect{0, 0, 800, 600};
    std::unique_ptr<PixelFormat> pixelFormat;
    std::unique_ptr<Surface> backSurface;
    uint8_t separateBack = 0;
    uint8_t surfacesLost = 0;

private:
    int presentKnown(const std::vector<Rect>* changed);

    uint64_t framesPresented_ = 0;
    bool changesKnown_ = false;
    std::vector<Rect> changes_;
};

extern Display display;

// Settings for tests and odd machines: which 16-bit layout the screen offers, and whether it refuses 16 bits.
struct DisplaySettings {
    bool prefer555 = false;
    bool refuse16 = false;
    bool refuse32 = false;
};
DisplaySettings& displaySettings();
