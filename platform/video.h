#pragma once
// The window-system side of the game's window and display: one borderless full-screen window,
// a streaming texture the frame is uploaded to, and the mapping of window pixels to game pixels.
#include <string>
#include <vector>

#include "platform/pixel_layout.h"
#include "platform/shown_frame.h"

namespace platform {

// Starts the video system; falls back to the dummy driver when no display can be reached.
bool initVideo();
// Starts the video system on the display the environment names (SDL_VIDEODRIVER, DISPLAY, ...) without
// falling back to the dummy driver; false with SDL's reason when there is none.
bool openDisplay(std::string& error);
// Closes the window and stops the video system (the end of what initVideo started).
void shutdownVideo();
// Names of the video drivers this build knows, the one in use first.
std::vector<std::string> videoDriverNames();
// False on the dummy and offscreen drivers (tests, CI): nothing is shown and nothing waits for vsync.
bool hasRealDisplay();

// The one game window (invisible on headless drivers). Returns its handle, or null.
void* createVideoWindow(const char* title);
void destroyVideoWindow();
void* videoWindowHandle();
void showSystemCursor(bool visible);

// Prepares presenting a width x height frame in the given layout. Headless: only remembers the size.
bool setVideoMode(int width, int height, PixelLayout layout);
// Uploads one frame (rows of the mode's layout, pitch bytes apart) and shows it scaled to fit, aspect kept.
// With pace, a frame shorter than the display's refresh interval (no vertical sync, or a headless driver)
// then waits out the rest of it (platform/frame_pacer.h), so an idle game does not spin.
// `changed`, when given, names every rectangle in which the frame may differ from the one presented before
// (none: the same frame again); the frame is then not compared to find them.
bool presentFrame(const void* pixels, int pitch, bool pace, const std::vector<PixelRect>* changed = nullptr);
// A frame equal to the one the window shows is not uploaded again; this forgets what it shows (the window
// was uncovered, restored or resized), so the next frame is.
void markShownFrameStale();
// What the last presentFrame was given (on headless drivers too): for tests.
struct PresentedFrame {
    const void* pixels = nullptr;
    int pitch = 0;
    bool paced = false;
};
PresentedFrame lastPresentedFrame();
// How frames reach the window ("window surface, not opengl (llvmpipe ...)", "opengl", "none" headless).
const char* presentMethod();
// Tests: from now on every frame also goes through the window-surface path into a windowWidth x
// windowHeight picture in memory; each frame's changes must lie inside the rectangles presented, and
// every few frames the picture is compared with the frame drawn whole (0 x 0 stops).
struct PresentCheck {
    long long frames = 0;
    long long unequalFrames = 0;     // a change outside the rectangles, or a picture unlike the whole one
    long long wholeComparisons = 0;  // frames whose whole picture was compared
    long long presentedPixels = 0;   // window pixels rewritten, over every frame
    long long windowPixels = 0;      // of one window picture
};
void startPresentCheck(int windowWidth, int windowHeight);
PresentCheck presentCheckResult();
// Re-creates what the renderer lost (device reset); true when presenting can go on.
bool restoreVideo();
// Tests: the next `count` frames are refused as the window system refuses a frame whose picture it lost,
// so the display's recovery runs; and how many times restoreVideo re-created the renderer.
void refuseNextFrames(int count);
int videoRestoreCount();

// The picture's place inside the window: window pixels to game pixels and back.
void windowToGame(int windowX, int windowY, int* gameX, int* gameY);
void gameToWindow(int gameX, int gameY, int* windowX, int* windowY);

}  // namespace platform
