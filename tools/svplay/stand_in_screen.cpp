/*
 * Supplies placeholder screens for ids the factory cannot build. Movie ids load no images and ask
 * for the lobby on their first tick, while the other ids run the base screen's logic over a plain
 * background.
 */
#include "stand_in_screen.h"

#include "casino/screen_factory.h"
#include "engine/display.h"
#include "engine/surface.h"

StandInScreen::StandInScreen(int screenId) {
    id = screenId;
}

int StandInScreen::loadImages() {
    if (id == kIntroMovieScreenId || id == kEndMovieScreenId) return 0;
    return Screen::loadImages();
}

int StandInScreen::tick() {
    // Returns before any drawing, so a movie id never touches the back surface.
    if (id == kIntroMovieScreenId || id == kEndMovieScreenId) {
        requestSwitch(kLobbyScreenId);
        return 0;
    }
    Screen::tick();
    // The fill comes first because it would cover whatever was drawn before it.
    if (display.backSurface) display.backSurface->fill(display.color(0, 40, 0));
    drawDropdown();
    draw();
    drawHover();
    return 0;
}

int StandInScreen::handleClick(int x, int y) {
    // The menu gets the click first; the base screen sees it only if no dropdown was started.
    if (startDropdownOnMenuClick(x, y)) return 0;
    return Screen::handleClick(x, y);
}

void installStandIns() {
    static constexpr int kShellIds[] = {kStatsScreenId,   kPrizeVaultScreenId, kCashierScreenId,
                                        kCreditsScreenId, kEndMovieScreenId,   kIntroMovieScreenId,
                                        kLobbyScreenId};
    for (int id : kShellIds) {
        // Ids that already have a builder are left alone, so a real screen is not replaced.
        if (!canBuildScreen(id)) {
            overrideScreenBuilder(id, [](int screenId, int) -> std::unique_ptr<Screen> {
                return std::make_unique<StandInScreen>(screenId);
            });
        }
    }
}
