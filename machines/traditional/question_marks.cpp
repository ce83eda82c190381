/*
 * Pays a line by counting wilds and symbol groups and by matching a few exact left-to-right
 * orders, and plays a random sound when a reel stops on the wild. The rules give the base class
 * the pay function and a separate weight table for each reel. The wild sounds are loaded with the
 * screen and released with it.
 */
#include "machines/traditional/question_marks.h"

#include <cstdio>

#include "engine/clock.h"

using three_reel::countOf;

int QuestionMarksScreen::evaluateLine(const three_reel::Symbols& s, int coins) {
    if (coins <= 0) return 0;
    const int wilds = countOf(s, kWild);
    // The group tests return 0 or 1, so each sum is the number of reels showing that group.
    const int mixed25 =
        three_reel::isAnyOf2345(s[0]) + three_reel::isAnyOf2345(s[1]) + three_reel::isAnyOf2345(s[2]);
    const int mixed68 = isAnyOf678(s[0]) + isAnyOf678(s[1]) + isAnyOf678(s[2]);
    const int eights = countOf(s, 8);
    // The ordered lines compare the strip symbols themselves: no wild stands in.
    const auto is = [&](int a, int b, int c) { return s[0] == a && s[1] == b && s[2] == c; };
    // One chain, first match wins, so the order sets the pay: 5, 2, 5 gives 600 although it is
    // also three of 2 to 5, worth 180.
    int pay = 0;
    if (wilds == 3) {
        pay = 1000;
    } else if (wilds + countOf(s, 9) == 3 || is(5, 2, 5) || is(4, 5, 4) || is(2, 4, 2)) {
        pay = 600;
    } else if (wilds + mixed25 == 3) {
        pay = 180;
    } else if (is(8, 7, 6)) {
        pay = 90;
    } else if (wilds == 2 || is(6, 8, 7)) {
        pay = 60;
    } else if (is(7, 6, 8) || wilds + eights == 3) {
        pay = 30;
    } else if (wilds + eights == 2) {
        pay = 15;
    } else if (wilds + mixed68 == 3) {
        pay = 6;
    } else if (eights == 1) {
        pay = 5;
    }
    return pay * coins;
}

const three_reel::MachineRules& QuestionMarksScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kReel1StopWeights, kReel2StopWeights, kReel3StopWeights};
        s.maxCoins = 3;
        s.jingles = {1000, 600, 90};
        s.vipPointsPerSpin = 16;
        s.evaluate = &QuestionMarksScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\Question\\QuestionReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\Question\\QuestionReel.psd";
        s.files.reelBlur = "..\\gfx\\Question\\QuestionReelBlur.psd";
        s.files.paytablePage = "..\\gfx\\Question\\QuestionPayglass.psd";
        s.files.introJingle = "..\\sounds\\Question\\ques-intro.wav";
        s.files.jackpotJingle = "..\\sounds\\Question\\ques-jackpot.wav";
        s.files.bigPayJingle1 = "..\\sounds\\Question\\ques-bigpay1.wav";
        s.files.bigPayJingle2 = "..\\sounds\\Question\\ques-bigpay2.wav";
        return s;
    }();
    return machine;
}

QuestionMarksScreen::QuestionMarksScreen() : ThreeReelMachine(rules()) {
    for (int i = 0; i < kWildSoundCount; ++i) {
        char path[64];
        // The files are numbered from 1 while the array starts at 0.
        std::snprintf(path, sizeof path, kWildSoundFiles, i + 1);
        wildSounds[i].load(&soundSystem, path, 2);
    }
}

QuestionMarksScreen::~QuestionMarksScreen() {
    for (Sound& sound : wildSounds) sound.release();
}

void QuestionMarksScreen::onReelStop(int reel) {
    if (kReelStrip[static_cast<size_t>(reelPosition[reel])] != kWild) return;
    // Drawn after the wild check, so other stops take no value from the generator. The remainder
    // is 0 to 7, a valid index.
    playEffect(wildSounds[rand15() % kWildSoundCount]);
}
