#pragma once
// The prize vault: VIP points earned by play buy 24 prizes, which stay owned and can be looked at.
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "casino/screen.h"
#include "engine/geometry.h"

struct Prize {
    const char* name;
    int price;          // VIP points
    int panel;          // 0 left (prizes 0-11), 1 right (12-23)
    int slotX, slotY;   // relative to the panel
    const char* view1;  // under "..\gfx\PrizeVault\2D400x300s\"
    const char* view2;
    const char* nameTag;  // under "..\gfx\PrizeVault\NameTags\"
    const char* sound;    // under "..\sounds\PrizeVault\"
};
constexpr int kPrizeCount = 24;
extern const std::array<Prize, kPrizeCount> kPrizes;

constexpr int kPrizeSlotWidth = 88;
constexpr int kPrizeSlotHeight = 67;
inline constexpr Point kPrizePanels[2] = {{9, 87}, {616, 87}};

// The slot of a prize on the screen (x, y, width, height); also its rectangle on the panel sheets
// when taken relative to the panel.
Box prizeSlotBox(int prize);
// The prize whose slot holds the point, or -1. Neighbouring slots share an edge row, so only the
// first in prize order answers: one click never reaches two prizes.
int prizeSlotAt(int x, int y);

bool isPrizeOwned(std::span<const int32_t> owned, int prize);
// A prize is for sale while its price is strictly below the points.
inline bool canAffordPrize(int prize, int vipPoints) {
    return kPrizes[prize].price < vipPoints;
}

enum class PrizeClick { Ignored, Bought, Selected };
// A click on a prize's slot: buys it when it is not owned and affordable; an owned prize (bought now or
// before) is the one to show. The price comes off the points and the owned flag is set.
PrizeClick clickPrize(int prize, int32_t& vipPoints, std::span<int32_t> owned);

class KenoFont;

class PrizeVaultScreen : public Screen {
public:
    static constexpr Point kButtonStrip{47, 492};

    PrizeVaultScreen();
    ~PrizeVaultScreen() override;

    int resetImages() override;
    int releaseImages() override;
    int tick() override;
    // Still until input.
    uint32_t msUntilNextStep(uint32_t now) const override { return msUntilBaseStep(now); }
    int draw() override;
    int loadImages() override;
    int drawHover() override;
    int handleClick(int x, int y) override;

    // Replaces the shown picture by a view (1 or 2) of a prize.
    void showPrize(int prize, int view);
    // Reloads the voice with a prize's sound and plays it at full loudness.
    void playPrizeSound(int prize);

    std::unique_ptr<Surface> background;
    std::unique_ptr<Surface> buttonHover;
    std::unique_ptr<Surface> thumbs[2];  // by panel
    std::unique_ptr<Surface> tabs[2];
    std::unique_ptr<Surface> tabsHover[2];
    std::unique_ptr<Surface> soundHover;
    std::unique_ptr<Surface> nameTags[kPrizeCount];
    std::unique_ptr<Surface> shownPicture;
    std::unique_ptr<KenoFont> font;

    int selectedPrize = -1;
    int secondView = 0;
    Sound voice;

    // Relative to the button strip.
    Box lobbyBox{2, 24, 90, 61};
    Box statsBox{611, 24, 90, 61};
    Box viewBox{277, 11, 167, 70};
    // On the screen.
    Box soundBox{523, 133, 87, 45};
    Rect vipRect{197, 91, 392, 131};    // edges
    Rect priceRect{407, 91, 602, 131};  // edges
};
