/*
 * Paints the picture first so that the total lies on top of it, and leaves the total out when
 * there is no font.
 */
#include "machines/animated/end_banner.h"

#include "casino/bitmap_font.h"
#include "casino/shell_pictures.h"

namespace end_banner {

void draw(Surface* picture, BitmapFont* font, int64_t total) {
    drawWhole(picture, kPlace.x, kPlace.y);
    if (font) {
        font->drawTextInRect(BitmapFont::formatThousands(total), kTotalBox, BitmapFont::kAlignCenter,
                             BitmapFont::kAlignCenter);
    }
}

}  // namespace end_banner
