#pragma once
// The credits: a long list scrolling up behind a frame while seven pictures fade in and out beside it.
#include <cstdint>
#include <memory>

#include "casino/screen.h"

// The timing of the credits screen, kept apart from drawing so it can be stepped on any clock.
struct CreditsTimeline {
    static constexpr int kPictures = 7;
    static constexpr int kListStart = 600;
    static constexpr int kListEnd = -3489;  // still drawn; one step later the list starts again

    enum FadeState { FadingIn = 1, Holding = 2, FadingOut = 3, Pausing = 4 };

    int listY = kListStart;
    uint32_t listTime = 0;
    int fadeState = FadingIn;
    int pictureIndex = 0;
    int opacity = 0;
    uint32_t fadeTime = 0;
    uint32_t holdStart = 0;
    uint32_t pauseStart = 0;

    explicit CreditsTimeline(uint32_t now = 0) : listTime(now), fadeTime(now) {}
    void update(uint32_t now);
};

class CreditsScreen : public Screen {
public:
    CreditsScreen();
    ~CreditsScreen() override;

    int resetImages() override;
    int releaseImages() override;
    int createImages() override;
    int loadSounds() override { return 0; }
    int tick() override;
    int draw() override;
    int loadImages() override;
    int drawHover() override { return 0; }
    // A click or a typed character returns to the cashier.
    int handleClick(int x, int y) override;
    int handleKey(int character) override;

    std::unique_ptr<Surface> back;
    std::unique_ptr<Surface> backBlender;
    std::unique_ptr<Surface> creditsList;
    std::unique_ptr<Surface> pictures[CreditsTimeline::kPictures];
    CreditsTimeline timeline;
};
