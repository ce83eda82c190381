// The switcher's plan per transition, the loading pulse and the factory's id table.
#include <gtest/gtest.h>

#include <string>

#include "casino/game.h"
#include "casino/screen_factory.h"

namespace {

// The background music after a switch, given what played before.
std::string musicAfter(const SwitchPlan& plan, const std::string& before) {
    // The order of the checks is the priority: a track named by the plan wins over a stop, a stop
    // wins over the ambient restart, and with none of them the earlier music goes on.
    if (plan.track) return plan.track;
    if (plan.stopMusic) return "";
    if (plan.leftShellScreen) return kAmbientTrackFile;
    return before;
}

TEST(SwitchPlan, MusicTransitionTable) {
    const std::string ambient = kAmbientTrackFile;
    const std::string lobby = kLobbyTrackFile;
    const std::string credits = kCreditsTrackFile;
    // Not a track file: a row that expects it back shows that the plan set no track, no stop and
    // no ambient restart.
    const std::string other = "unchanged";
    struct Case {
        const char* name;
        int previous, id;
        bool player;
        // The id the plan settles on, which can differ from the one asked for: coming from 99, a
        // request for 100 without a player becomes 96, and a request for 96 with a player becomes
        // 100.
        int built;
        std::string music;
        AssetLoad load;
    };
    const Case cases[] = {
        {"start-up to intro stops the music", 9999, 99, false, 99, "", AssetLoad::None},
        {"intro to cashier without a player", 99, 100, false, 96, lobby, AssetLoad::LoaderThread},
        {"intro to lobby with a player", 99, 100, true, 100, lobby, AssetLoad::LoaderThread},
        {"the record decides after the intro", 99, 96, true, 100, lobby, AssetLoad::LoaderThread},
        {"machine to statistics", 5, 94, true, 94, lobby, AssetLoad::AtOnce},
        {"machine to cashier", 5, 96, true, 96, lobby, AssetLoad::LoaderThread},
        {"machine to lobby", 5, 100, true, 100, lobby, AssetLoad::AtOnce},
        {"machine to credits", 5, 97, true, 97, credits, AssetLoad::AtOnce},
        {"lobby to machine", 100, 3, true, 3, ambient, AssetLoad::LoaderThread},
        {"cashier to machine", 96, 44, true, 44, ambient, AssetLoad::LoaderThread},
        {"lobby to prize vault", 100, 95, true, 95, ambient, AssetLoad::AtOnce},
        {"statistics to end movie", 94, 98, true, 98, ambient, AssetLoad::None},
        {"credits to machine", 97, 0, true, 0, ambient, AssetLoad::LoaderThread},
        {"machine to machine keeps the music", 3, 7, true, 7, other, AssetLoad::LoaderThread},
        {"prize vault to machine keeps the music", 95, 3, true, 3, other, AssetLoad::LoaderThread},
        {"end movie to lobby", 98, 100, true, 100, lobby, AssetLoad::AtOnce},
        {"lobby to statistics replaces bjloop2 at once", 100, 94, true, 94, lobby, AssetLoad::AtOnce},
        {"video poker id", 100, 27, true, 27, ambient, AssetLoad::LoaderThread},
    };
    for (const Case& c : cases) {
        const SwitchPlan plan = planSwitch(c.previous, c.id, c.player);
        EXPECT_TRUE(plan.known) << c.name;
        EXPECT_EQ(plan.id, c.built) << c.name;
        EXPECT_EQ(musicAfter(plan, other), c.music) << c.name;
        EXPECT_EQ(plan.load, c.load) << c.name;
    }
}

// The flag depends on the screen being left, here with machine 3 as the target. 95 and 98 lie in
// the same id range as the shell screens but do not count, which is why the table expects
// unchanged music from 95 to a machine and the ambient loop from 96.
TEST(SwitchPlan, LeavingAShellScreenRestartsTheAmbientLoopFirst) {
    for (int previous : {94, 96, 97, 99, 100}) {
        EXPECT_TRUE(planSwitch(previous, 3, true).leftShellScreen) << previous;
    }
    for (int previous : {0, 44, 95, 98, 9999}) {
        EXPECT_FALSE(planSwitch(previous, 3, true).leftShellScreen) << previous;
    }
}

// The values sit on both sides of the gap: machines end at 44 and the screens run from 94 to 100,
// so 45, 93 and 101 are the nearest misses. The previous id is a valid 5, so the target alone
// decides.
TEST(SwitchPlan, IdsOutsideTheTableBuildNothing) {
    for (int id : {-1, 45, 60, 93, 101, 9999}) {
        EXPECT_FALSE(planSwitch(5, id, true).known) << id;
    }
}

// Both arguments carry the state from call to call. From 100 and falling, ten steps of 10 reach 0,
// fifteen climb to 150 and fifteen return to 0, which makes the 40 calls of the loop.
TEST(LoadingPulse, FallsToZeroRisesTo150AndFallsAgain) {
    int alpha = 100;
    int rising = 0;
    std::string seen;
    for (int i = 0; i < 40; ++i) {
        stepLoadingPulse(alpha, rising);
        seen += std::to_string(alpha) + " ";
    }
    EXPECT_EQ(seen,
              "90 80 70 60 50 40 30 20 10 0 10 20 30 40 50 60 70 80 90 100 110 120 130 140 150 "
              "140 130 120 110 100 90 80 70 60 50 40 30 20 10 0 ");
}

// The values fit alpha * 255 / 100 with the fraction dropped: 50 gives 127 and 99 gives 252. From
// 100 on the result stays at 255, so the pulse holds full opacity between 100 and 150.
TEST(LoadingPulse, OpacityIsFullAbove100) {
    struct Case {
        int alpha, opacity;
    };
    for (const Case c : {Case{0, 0}, Case{10, 25}, Case{50, 127}, Case{99, 252}, Case{100, 255},
                         Case{110, 255}, Case{150, 255}}) {
        EXPECT_EQ(loadingOpacity(c.alpha), c.opacity) << c.alpha;
    }
}

TEST(ScreenFactory, KnowsTheShellScreensAndTheMachinesHandedToIt) {
    for (int id = 94; id <= 100; ++id) EXPECT_NE(findScreenEntry(id), nullptr) << id;
    const ScreenBuilder none = [](int, int) -> std::unique_ptr<Screen> { return nullptr; };
    // Two rows that must be accepted and two that must not: 45 is one past the last machine id and
    // 94 belongs to a shell screen.
    const ScreenFactoryEntry machines[] = {{3, none}, {44, none}, {45, none}, {94, none}};
    registerMachineBuilders(machines);
    EXPECT_NE(findScreenEntry(3), nullptr);
    EXPECT_NE(findScreenEntry(44), nullptr);
    EXPECT_EQ(findScreenEntry(45), nullptr) << "not a machine id";
    EXPECT_NE(findScreenEntry(94)->build, none) << "a machine row cannot replace a shell screen";
    EXPECT_EQ(findScreenEntry(4), nullptr);
    EXPECT_FALSE(canBuildScreen(4));
    // An empty list replaces the earlier rows instead of adding to them, so machine 3 is gone
    // again. It also keeps these null builders from reaching tests that run later in the same
    // process.
    registerMachineBuilders({});
    EXPECT_EQ(findScreenEntry(3), nullptr);
    for (int id : {-1, 45, 93, 101, 9999}) {
        EXPECT_EQ(findScreenEntry(id), nullptr) << id;
        EXPECT_EQ(buildScreen(id, 0), nullptr) << id;
    }
}

// The table is indexed by machine id, so checking both ends and two entries between them shows up
// a missing or shifted name.
TEST(ScreenFactory, MachineNames) {
    EXPECT_STREQ(machineNames[0], "5 VEVOD IZIZ URIRIR");
    EXPECT_STREQ(machineNames[12], "DERI RIDI");
    EXPECT_STREQ(machineNames[27], "DEUCES WILD");
    EXPECT_STREQ(machineNames[44], "REV ORIRI");
}

}  // namespace
