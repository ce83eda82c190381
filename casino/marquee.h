#pragma once
// The one-line scrolling banner of the machines' cabinets. The text is rendered once into a strip;
// scrolling only moves a read offset through it, wrapping so the text runs endlessly.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Font15x15;
class Surface;
struct PlayerRecord;

class Marquee {
public:
    static constexpr int kHeight = 15;
    static constexpr uint32_t kStepMs = 100;

    // Draws the text with Font15x15 in (179, 208, 42) on (41, 72, 39) into the strip, on the global
    // display. Every machine passes speed 10 (one pixel per step).
    Marquee(std::string_view text, int speed);
    Marquee(const Marquee&) = delete;
    Marquee& operator=(const Marquee&) = delete;
    virtual ~Marquee();

    // Each frame: one step of trunc(speed * 0.1) pixels once more than 100 ms have passed.
    void advance();
    // A window width x 15 of the strip from the offset at (x, y), in two pieces across the wrap.
    void draw(Surface* dest, int x, int y, int width);

    // The machines' banner: " * * * * *", "<first name>, you have <n> VIP Points!",
    // "Welcome to Spinvale Slots Vol. II" and "Please, no Wading in the Reflecting Pool. ",
    // joined by three spaces.
    static std::string standardText(const PlayerRecord& player);

    std::unique_ptr<Surface> strip;  // null when the text is empty
    int offset = 0;
    int speed;
    std::unique_ptr<Font15x15> font;
    uint32_t lastStepTime = 0;
};
