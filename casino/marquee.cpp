/*
 * Renders a line of text once into an off-screen strip and shows a moving window of it. The
 * constructor builds the strip, advance moves the read offset by the clock, and draw copies one or
 * two pieces starting there. Without a strip, advance and draw do nothing.
 */
#include "casino/marquee.h"

#include <algorithm>
#include <cstdio>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/surface.h"

Marquee::Marquee(std::string_view text, int speed)
    : speed(speed), font(std::make_unique<Font15x15>(&display)) {
    font->setColor(179, 208, 42);
    const int width = font->textWidth(text);
    auto surface = std::make_unique<Surface>();
    if (width > 0 && surface->create(&display, width, kHeight) == 0) {
        surface->fill(display.color(41, 72, 39));
        font->drawTextOn(surface.get(), text, 0, 0);
        strip = std::move(surface);
    }
    lastStepTime = timeGetTime();
}

Marquee::~Marquee() = default;

void Marquee::advance() {
    if (!strip) return;
    const uint32_t now = timeGetTime();
    if (now - lastStepTime <= kStepMs) return;
    // The cast truncates, so speeds 0 to 9 stand still, 10 moves one pixel and 25 moves two.
    offset += static_cast<int>(speed * 0.1);
    // Timing restarts from now, so a late frame takes one step and does not catch up.
    lastStepTime = now;
    if (offset >= strip->width) offset = 0;
}

void Marquee::draw(Surface* dest, int x, int y, int width) {
    if (!strip || !dest || width <= 0) return;
    // With a 300-pixel strip at offset 250, rest is 50: a 120-pixel window shows columns 250-300
    // at x, then 0-70 at x + 50.
    const int rest = strip->width - offset;
    if (rest >= width) {
        Rect window{offset, 0, offset + width, kHeight};
        strip->blit(dest, x, y, &window);
        return;
    }
    Rect tail{offset, 0, strip->width, kHeight};
    strip->blit(dest, x, y, &tail);
    // A window wider than the whole strip shows the text once more and leaves the rest alone.
    Rect head{0, 0, std::min(width - rest, strip->width), kHeight};
    strip->blit(dest, x + rest, y, &head);
}

std::string Marquee::standardText(const PlayerRecord& player) {
    char points[96];
    std::snprintf(points, sizeof points, "%.*s, you have %d VIP Points!",
                  static_cast<int>(sizeof player.firstName), player.firstName, player.vipPoints);
    return std::string(" * * * * *") + "   " + points + "   " + "Welcome to Spinvale Slots Vol. II" + "   " +
           "Please, no Wading in the Reflecting Pool. ";
}
