// A screen is built in the frame that switches to it; one loaded on the loader thread reads no sound file
// there: what its constructor loads is loaded on the loader, before its own loadSounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "casino/game.h"
#include "casino/player_record.h"
#include "casino/screen_factory.h"
#include "engine/wav_builder.h"
#include "shell_game_support.h"

namespace {

using namespace shelltest;

class SoundProbe : public ProbeScreen {
public:
    explicit SoundProbe(int id) : ProbeScreen(id), clickLoadedWhenBuilt(clickSound.isLoaded()) {}
    int loadSounds() override {
        clickLoadedBeforeLoadSounds = clickSound.isLoaded();
        return ProbeScreen::loadSounds();
    }
    bool clickLoadedWhenBuilt;
    bool clickLoadedBeforeLoadSounds = false;
};

std::unique_ptr<Screen> buildSoundProbe(int id, int) {
    return std::make_unique<SoundProbe>(id);
}

TEST(ConstructorLoads, WaitForTheLoaderThreadUnlessTheScreenLoadsAtOnce) {
    GameTree tree;
    resetProbeLog();
    resetGameState();
    currentPlayer = PlayerRecord{};
    useProbesForShellScreens();
    overrideScreenBuilder(kStatsScreenId, buildSoundProbe);
    overrideScreenBuilder(kCashierScreenId, buildSoundProbe);
    fs::create_directories(tree.root() / "Sounds" / "SFX");
    const std::vector<uint8_t> wav = wavtest::rampWav(40);
    std::ofstream(tree.root() / "Sounds" / "SFX" / "mouseclick2.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));

    ASSERT_TRUE(gameStartup());
    ASSERT_TRUE(settle());  // the intro ends; with no player the cashier follows, on the loader thread
    auto* cashier = dynamic_cast<SoundProbe*>(currentScreen);
    ASSERT_NE(cashier, nullptr);
    EXPECT_FALSE(cashier->clickLoadedWhenBuilt) << "the switch frame read the sound";
    EXPECT_TRUE(cashier->clickLoadedBeforeLoadSounds);
    EXPECT_TRUE(cashier->clickSound.isLoaded());

    // Statistics load at once, on the main thread: the constructor's sounds as well.
    currentScreen->requestSwitch(kStatsScreenId);
    ASSERT_TRUE(settle());
    auto* stats = dynamic_cast<SoundProbe*>(currentScreen);
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->clickLoadedWhenBuilt);

    gameShutdown();
    clearScreenBuilderOverrides();
    resetGameState();
    initPlayerRecord(currentPlayer);
}

}  // namespace
