/*
 * Loads pictures and copies them, whole or in part, to the display's back surface. Every draw
 * helper first asks drawable, so a picture that is null or not created can be passed in and
 * nothing happens. Source areas are given as edges, destinations as a top-left corner. pictureArea
 * draws nothing; it works out which part of the frame such a draw covers.
 */
#include "casino/shell_pictures.h"

#include <algorithm>

#include "engine/display.h"
#include "engine/surface.h"

namespace {

bool drawable(Surface* picture) {
    return picture && picture->isCreated() && display.backSurface;
}

}  // namespace

std::unique_ptr<Surface> loadPicture(const std::string& path, bool withAlpha) {
    std::unique_ptr<Surface> picture;
    loadPictureInto(picture, path, withAlpha);
    return picture;
}

void loadPictureInto(std::unique_ptr<Surface>& picture, const std::string& path, bool withAlpha) {
    // An existing object is reused, so raw pointers to it stay good over a reload.
    if (!picture) picture = std::make_unique<Surface>();
    picture->loadPsd(&display, path, withAlpha);
}

void drawPicture(Surface* picture, int x, int y) {
    if (!drawable(picture)) return;
    Rect src;
    makeRect(&src, 0, 0, picture->width, picture->height);
    picture->blit(display.backSurface.get(), x, y, &src);
}

void drawPictureAlpha(Surface* picture, int x, int y) {
    if (!drawable(picture)) return;
    Rect src;
    makeRect(&src, 0, 0, picture->width, picture->height);
    picture->blitAlpha(display.backSurface.get(), x, y, &src);
}

void drawWhole(Surface* picture, int x, int y) {
    if (!drawable(picture)) return;
    drawPart(picture, Rect{0, 0, picture->width, picture->height}, x, y);
}

void drawPart(Surface* picture, Rect part, int x, int y) {
    if (!drawable(picture)) return;
    if (picture->alphaMask) {
        picture->blitAlpha(display.backSurface.get(), x, y, &part);
    } else {
        picture->blit(display.backSurface.get(), x, y, &part);
    }
}

Rect pictureArea(const Surface* picture, int x, int y) {
    if (!picture || !picture->isCreated()) return Rect{};
    return pictureArea(picture, Rect{0, 0, picture->width, picture->height}, x, y);
}

Rect pictureArea(const Surface* picture, Rect part, int x, int y) {
    if (!picture || !picture->isCreated()) return Rect{};
    const Rect& frame = display.screenRect;
    // The part is cut at the picture's right and bottom edges: in a picture 100 wide, edges 20 to
    // 150 give w = 80. Drawn at x 750 it would end at 830, and is cut to the frame's 800.
    const int w = std::min(part.right, picture->width) - part.left;
    const int h = std::min(part.bottom, picture->height) - part.top;
    if (w <= 0 || h <= 0) return Rect{};
    return Rect{std::max(x, frame.left), std::max(y, frame.top), std::min(x + w, frame.right),
                std::min(y + h, frame.bottom)};
}

void drawSheetBox(Surface* sheet, const Box& box, Point origin) {
    if (!drawable(sheet)) return;
    // Only the destination is moved by origin; the sheet is read at the box's own coordinates.
    Rect src = box.edges();
    sheet->blit(display.backSurface.get(), origin.x + box.x, origin.y + box.y, &src);
}

void drawSheetBoxAlpha(Surface* sheet, const Box& box, Point origin) {
    if (!drawable(sheet)) return;
    Rect src = box.edges();
    sheet->blitAlpha(display.backSurface.get(), origin.x + box.x, origin.y + box.y, &src);
}
