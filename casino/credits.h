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
    // A fade steps when more than kFadeStepMs has passed, a hold ends after more than kHoldMs, a pause
    // once kPauseMs has passed, the list steps once kListStepMs has.
    static constexpr uint32_t kFadeStepMs = 50;
    static constexpr uint32_t kHoldMs = 5000;
    static constexpr uint32_t kPauseMs = 1001;
    static constexpr uint32_t kListStepMs = 21;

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
    // Until update next changes something: the list's step or the fade's.
    uint32_t msUntilStep(uint32_t now) const;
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
    // The list steps every 21 ms; the fades every 50 ms, or at the end of a hold or a pause.
    uint32_t msUntilNextStep(uint32_t now) const override { return timeline.msUntilStep(now); }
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

private:
    // The whole frame, or (while the back surface still holds the last frame drawn) only the list's
    // column and the picture's box, where they changed; false when that cannot be done.
    void drawWhole(Surface* dest);
    bool drawChanged(Surface* dest);
    // Back, list and blender anew within area; the caller widens it to the blender's pixel groups.
    void redraw(Surface* dest, const Rect& area, bool list);
    void drawPictureShown(Surface* dest);

    struct DrawnFrame {
        const Surface* dest = nullptr;
        uint64_t presentedAt = 0;
        int listY = 0;
        int pictureIndex = 0;
        int opacity = 0;
    } drawn_;
};
