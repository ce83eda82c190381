// The credits' fades and scrolling list, stepped by hand.
#include "casino/credits.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CreditsTimeline, FirstFadeStepComesAfter50Ms) {
    CreditsTimeline t(1000);
    t.update(1050);
    EXPECT_EQ(t.opacity, 0);
    t.update(1051);
    EXPECT_EQ(t.opacity, 10);
}

TEST(CreditsTimeline, OnePictureFadesInHoldsFadesOutAndPauses) {
    CreditsTimeline t(0);
    uint32_t now = 0;
    std::vector<int> rising;
    while (t.fadeState == CreditsTimeline::FadingIn) {
        t.update(now += 51);
        rising.push_back(t.opacity);
    }
    ASSERT_EQ(rising.size(), 26u);  // 10, 20 ... 250, then 255
    EXPECT_EQ(rising[24], 250);
    EXPECT_EQ(rising[25], 255);
    const uint32_t holdStart = now;
    t.update(holdStart + 5000);
    EXPECT_EQ(t.fadeState, CreditsTimeline::Holding);
    t.update(holdStart + 5001);
    EXPECT_EQ(t.fadeState, CreditsTimeline::FadingOut);
    now = holdStart + 5001;
    std::vector<int> falling;
    while (t.fadeState == CreditsTimeline::FadingOut) {
        t.update(now += 51);
        falling.push_back(t.opacity);
    }
    EXPECT_EQ(falling.front(), 245);
    EXPECT_EQ(falling[falling.size() - 2], 5);
    EXPECT_EQ(falling.back(), 0);
    const uint32_t pauseStart = now;
    t.update(pauseStart + 1000);
    EXPECT_EQ(t.fadeState, CreditsTimeline::Pausing);
    t.update(pauseStart + 1001);
    EXPECT_EQ(t.fadeState, CreditsTimeline::FadingIn);
    EXPECT_EQ(t.pictureIndex, 1);
}

TEST(CreditsTimeline, PicturesWrapFromSixToZero) {
    CreditsTimeline t(0);
    t.pictureIndex = 6;
    t.fadeState = CreditsTimeline::Pausing;
    t.pauseStart = 0;
    t.update(1001);
    EXPECT_EQ(t.pictureIndex, 0);
}

TEST(CreditsTimeline, ListScrollsOnePixelPer21MsAndStartsAgain) {
    CreditsTimeline t(0);
    t.update(20);
    EXPECT_EQ(t.listY, 600);
    t.update(21);
    EXPECT_EQ(t.listY, 599);
    t.listY = -3488;
    t.update(42);
    EXPECT_EQ(t.listY, -3489);  // still drawn there
    t.update(63);
    EXPECT_EQ(t.listY, 600);
}

}  // namespace
