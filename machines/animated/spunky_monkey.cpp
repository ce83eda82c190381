/*
 * Runs a five-reel machine whose scatters lead to a bonus scene in which a monkey shakes prizes
 * out of one of three trees. The rules built here tell the shared base class how to spin, pay and
 * pick sounds, and the overrides add what is special to this screen. Three or more scatters arm
 * the bonus; once startBonus is called, the TreeBonus object drives the scene. Updates and clicks
 * go to it, its state is copied into the screen's state, and when it reports the end, award books
 * the total and returns to the win display.
 */
#include "machines/animated/spunky_monkey.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/window.h"
#include "machines/animated/digit_font.h"

namespace {

constexpr const char* kBonusDir = "..\\gfx\\SpunkyMonkey\\SpunkyMonkeyBonus\\";
// Indexed by a prize's kind, so the order must match TreeBonus's numbering. The patterns differ in
// padding: number 2 gives coconut.02.psd but banana2.2.psd.
constexpr std::array<const char*, TreeBonus::kKinds> kPrizeFiles{
    "bonusPrizes\\coconut\\coconut.%.2d.psd",       "bonusPrizes\\banana1\\banana.%.2d.psd",
    "bonusPrizes\\banana2\\banana2.%d.psd",         "bonusPrizes\\melon\\melon.%.2d.psd",
    "bonusPrizes\\volleyball\\volleyball.%.2d.psd", "bonusPrizes\\gemGreen\\gemGreen.%.2d.psd",
    "bonusPrizes\\gemRed\\gemRed.%.2d.psd",         "bonusPrizes\\gemWhite\\gemWhite.%.2d.psd"};

// Fills a pattern with up to three numbers and puts the bonus folder in front. A pattern with
// fewer conversions ignores the spare arguments, so one helper serves them all. The buffer holds
// only the formatted part, which is cut off after 127 characters.
std::string bonusFile(const char* pattern, int a = 0, int b = 0, int c = 0) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, a, b, c);
    return std::string(kBonusDir) + name;
}

}  // namespace

int SpunkyMonkeyScreen::linePays(int symbol, int count) {
    return five_reel::tablePay(kPays, symbol, count);
}

// A multiplier of the total bet. Three is both the first paying count and the bonus threshold in
// testsBeforeLines, so a spin that arms the bonus also wins at least twice the bet. Counts above
// five pay like five.
int SpunkyMonkeyScreen::scatterPays(int count) {
    if (count >= 5) return 10;
    return count == 4 ? 5 : count == 3 ? 2 : 0;
}

// The table is built on the first call and the same object is returned from then on, so the
// reference stays valid for the base class that receives it.
const five_reel::MachineRules& SpunkyMonkeyScreen::rules() {
    static const five_reel::MachineRules machine = [] {
        five_reel::MachineRules r = five_reel::bonusMachineRules(kScreenId, kCollected);
        // BonusIntro 6 for 1000 ms, from the line cycle or the collect pause; the tree bonus 7-18.
        r.bonus = {.introState = 6,
                   .introMs = 1000,
                   .firstState = TreeBonus::kPickTree,
                   .lastState = TreeBonus::kFinalTotal,
                   .arms = five_reel::BonusArms::ShowWins,
                   .collectPauseLeadsToIntro = true,
                   .countedWinStarts = five_reel::IntroStart::LineCycleStep};
        r.reels = {kReel, kReel, kReel, kReel, kReel};
        r.pay.pays = &linePays;
        // The inner braces list what the wild can't stand for, here the scatter alone. With
        // wildPaysAlone, row 3 of kPays counts too: five wilds pay 2500 coins per coin bet.
        r.pay.wild = {kWild, {kScatter}};
        r.pay.wildPaysAlone = true;
        r.scatter = kScatter;
        r.scatterPays = &scatterPays;
        // From 100 times the bet no jingle; 25 times and up the big pay.
        r.bigWinJingles = {{{100, 0}, {25, 11}}};
        r.blurTop = 48;
        r.symbolRows = five_reel::symbolRowsOf(kSymbolRows);
        r.files.reelPlate = "..\\gfx\\SpunkyMonkey\\SpunkyMonkeyReelPlate.psd";
        r.files.paytableGlass = "..\\gfx\\SpunkyMonkey\\SpunkyPayglass.PSD";
        r.files.symbolSheet = "..\\gfx\\SpunkyMonkey\\SpunkyMonkeyReels.psd";
        r.files.blurPattern = "..\\gfx\\SpunkyMonkey\\blurs\\blur%d.PSD";
        r.files.spinMusic = "..\\sounds\\SpunkyMonkey\\spmk-storyboard.wav";
        // Slot numbers matter: onReelStop plays 8, the big pay entry above names 11, and soundCue
        // plays whichever slot the tree bonus asks for. Moving a file to another slot means
        // changing the number there too.
        r.files.jingles[1] = "..\\sounds\\SpunkyMonkey\\spmk-intro.wav";
        // These two are named without an extension; like every other sound here they are WAV files.
        r.files.jingles[6] = "..\\sounds\\SpunkyMonkey\\spmk-treeshaking.wav";
        r.files.jingles[7] = "..\\sounds\\SpunkyMonkey\\spmk-chimp.wav";
        r.files.jingles[8] = "..\\sounds\\SpunkyMonkey\\spmk-winning3.wav";
        r.files.jingles[9] = "..\\sounds\\SpunkyMonkey\\spmk-bonus2.wav";
        r.files.jingles[10] = "..\\sounds\\SpunkyMonkey\\spmk-jackpot.wav";
        r.files.jingles[11] = "..\\sounds\\SpunkyMonkey\\spmk-bigpay.wav";
        return r;
    }();
    return machine;
}

// The sound objects must exist before loadMachineSounds, which dereferences them without a check.
SpunkyMonkeyScreen::SpunkyMonkeyScreen() : FiveReelMachine(rules()) {
    for (auto& s : thumpSounds) s = std::make_unique<Sound>();
    for (auto& s : thudSounds) s = std::make_unique<Sound>();
    bonusMusic = std::make_unique<Sound>();
}

// The pictures are released here because a base-class destructor can no longer reach this
// override. The font needs its own reset, as releaseMachineImages leaves it alone.
SpunkyMonkeyScreen::~SpunkyMonkeyScreen() {
    totalFont.reset();
    SpunkyMonkeyScreen::releaseMachineImages();
}

// ---- the spin ----

void SpunkyMonkeyScreen::testsBeforeLines() {
    // payScatter books the scatter win and hands back the number of scatters. Arming only marks
    // the bonus as owed; the intro state comes before startBonus.
    if (payScatter() >= 3) armBonus();
}

void SpunkyMonkeyScreen::onReelStop(int reel) {
    // The wild is tested first, so a reel showing both wild and scatter plays only the wild's
    // jingle. A scatter alone gets one of two thumps at random.
    if (five_reel::reelHolds(reelWindow, reel, kWild)) {
        playJingle(8, 100);
    } else if (five_reel::reelHolds(reelWindow, reel, kScatter)) {
        playSound(thumpSounds[rand15() % 2].get(), currentPlayer.soundVolume);
    }
}

void SpunkyMonkeyScreen::onRoundReset() {
    // Keeps an armed bonus from carrying over into the next round.
    disarmBonus();
}

// ---- the bonus ----

void SpunkyMonkeyScreen::startBonus(uint32_t now) {
    if (currentPlayer.optionToggle) bonusMusic->playLooping(0, &bonusMusicVoice);
    // Start first, then copy: before this call tree.state may still be the 0 that award left
    // behind.
    tree.start(now);
    setState(tree.state);
}

// Builds the callback through which the tree bonus plays sounds. Its number has two meanings: for
// a thud it indexes thudSounds and must be 0 or 1, otherwise it is a jingle slot from the rules.
// The lambda captures this, so it must not outlive the screen.
TreeBonus::SoundCue SpunkyMonkeyScreen::soundCue() {
    return [this](TreeBonus::Sound sound, int which) {
        if (sound == TreeBonus::Sound::Thud) {
            playSound(thudSounds[which].get(), currentPlayer.soundVolume);
        } else {
            playJingle(which, 100);
        }
    };
}

// Both ends of the bonus meet here, the timed one from updateBonus and the click from
// handleBonusClick. The bonus is disarmed before the return to the win display, from where an
// armed one would lead into the intro again.
void SpunkyMonkeyScreen::award() {
    bonusMusic->stopAll();
    bonusMusicVoice = -1;
    disarmBonus();
    bookBonusAward(tree.bonusTotal);
    tree.state = 0;
    setState(rules().states.showWins);
}

void SpunkyMonkeyScreen::updateBonus() {
    // The state is copied before award is called. The other way round, the 0 that award leaves in
    // tree.state would overwrite the win display state it has just set.
    const bool due = tree.update(timeGetTime(), soundCue());
    setState(tree.state);
    if (due) award();
}

int SpunkyMonkeyScreen::handleBonusClick(int x, int y) {
    const bool take = tree.click(x, y, timeGetTime(), soundCue());
    setState(tree.state);
    if (take) award();
    return 0;
}

// ---- drawing ----

void SpunkyMonkeyScreen::drawOtherTrees() {
    // Leaves out the chosen tree, which the caller draws itself so that it can layer the monkey
    // and the prizes around it.
    for (int t = 0; t < 3; ++t) {
        if (t != tree.chosenTree) drawWhole(treePictures[t].get(), kTreePlaces[t].x, kTreePlaces[t].y);
    }
}

void SpunkyMonkeyScreen::drawPrizes() {
    for (const TreeBonus::Prize& p : tree.prizes) {
        // Frames run from 1 to 5 while the pictures are indexed from 0, so frame 1 shows picture
        // 0. A prize without a start time, or with a frame outside that range, draws nothing.
        if (p.startTime == 0 || p.frame < 1 || p.frame > 5) continue;
        drawWhole(prizePictures[p.kind][p.frame - 1].get(), p.x, p.y);
    }
}

void SpunkyMonkeyScreen::drawBonus() {
    drawPicture(background.get(), 0, 0);
    if (totalFont) {
        totalFont->drawTextInRect(BitmapFont::formatThousands(tree.bonusTotal), kTotalBox,
                                  BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
    }
    const int c = tree.chosenTree;
    // Read in every state, including the one where the tree is still being picked, so chosenTree
    // has to stay within 0 to 2 and can't use -1 for none.
    const Point chosenPlace = kTreePlaces[static_cast<size_t>(c)];
    switch (tree.state) {
        case TreeBonus::kPickTree:
            for (int t = 0; t < 3; ++t) {
                drawWhole(treePictures[t].get(), kTreePlaces[t].x, kTreePlaces[t].y);
                Surface* monkey = tree.monkeyBlink[static_cast<size_t>(t)] ? restingBlinkPictures[t].get()
                                                                           : restingPictures[t].get();
                drawWhole(monkey, kRestingMonkeyPlaces[t].x, kRestingMonkeyPlaces[t].y);
            }
            if (tree.promptOn) drawWhole(pickPrompt.get(), kPickPromptPlace.x, kPickPromptPlace.y);
            break;
        case TreeBonus::kClimb:
            drawOtherTrees();
            drawWhole(treePictures[c].get(), chosenPlace.x, chosenPlace.y);
            drawWhole(climbPictures[c][tree.monkeyFrame].get(), kRestingMonkeyPlaces[c].x,
                      kRestingMonkeyPlaces[c].y);
            break;
        case TreeBonus::kFirstShake:
        case TreeBonus::kSecondShake:
        case TreeBonus::kThirdShake:
            // While it shakes, the chosen tree is split into a back and a front picture with the
            // prizes drawn between them, so they drop out from behind the front layer.
            drawWhole(shakeBackPictures[c][tree.shakeFrame].get(), kShakeBackPlaces[c].x,
                      kShakeBackPlaces[c].y);
            drawPrizes();
            drawWhole(shakeFrontPictures[c][tree.shakeFrame].get(), kShakeFrontPlaces[c].x,
                      kShakeFrontPlaces[c].y);
            drawOtherTrees();
            break;
        case TreeBonus::kFirstDown:
        case TreeBonus::kSecondUp:
        case TreeBonus::kSecondDown:
        case TreeBonus::kThirdUp:
            drawOtherTrees();
            // Drawn before the tree, so the monkey is hidden where the two overlap. monkeyFrame
            // also indexes the climb pictures, but only three pictures exist here: the clamp turns
            // a 4 into 2.
            drawWhole(belowPictures[c][std::clamp(tree.monkeyFrame, 0, 2)].get(), kBelowMonkeyPlaces[c].x,
                      kBelowMonkeyPlaces[c].y);
            drawWhole(treePictures[c].get(), chosenPlace.x, chosenPlace.y);
            drawPrizes();
            break;
        case TreeBonus::kFirstChoice:
        case TreeBonus::kSecondChoice: {
            drawOtherTrees();
            Surface* monkey = tree.monkeyBlink[static_cast<size_t>(c)] ? belowBlinkPictures[c].get()
                                                                       : belowPictures[c][2].get();
            drawWhole(monkey, kBelowMonkeyPlaces[c].x, kBelowMonkeyPlaces[c].y);
            drawWhole(treePictures[c].get(), chosenPlace.x, chosenPlace.y);
            drawPrizes();
            const int x = mainWindow.input.mouseX;
            const int y = mainWindow.input.mouseY;
            const Box& take = TreeBonus::kTakePrizeBox;
            const Box& again = TreeBonus::kShakeAgainBox;
            // Hover is worked out on each draw from the current mouse position, so no flag has to
            // be kept for it.
            drawWhole(pointInBox(x, y, take) ? takePrizeLit.get() : takePrize.get(), take.x, take.y);
            drawWhole(pointInBox(x, y, again) ? shakeAgainLit.get() : shakeAgain.get(), again.x, again.y);
            break;
        }
        case TreeBonus::kFinalTotal:
            for (int t = 0; t < 3; ++t) {
                drawWhole(treePictures[t].get(), kTreePlaces[t].x, kTreePlaces[t].y);
                drawPrizes();
            }
            break;
        default:
            break;
    }
    // Drawn last so that the pointer stays above the scene in every state.
    drawCursor();
}

// ---- pictures and sounds ----

void SpunkyMonkeyScreen::loadMachineImages() {
    totalFont = std::make_unique<SMFont>(&display);
    loadPictureInto(background, bonusFile("spunkyMonkeyBack.psd"), false);
    for (int t = 0; t < 3; ++t) {
        const int n = t + 1;
        loadPictureInto(treePictures[t], bonusFile("tree%d.psd", n), true);
        for (int f = 0; f < TreeBonus::kShakeFrames; ++f) {
            // For tree index 1 and frame 0 the back layer is treeShake2\treeShake2.01.psd and the
            // front layer treeShake21\treeShake21.01.psd; the fixed 1 after the tree number tells
            // the sets apart.
            loadPictureInto(shakeBackPictures[t][f],
                            bonusFile("treeShake%d\\treeShake%d.%.2d.psd", n, n, f + 1), true);
            loadPictureInto(shakeFrontPictures[t][f],
                            bonusFile("treeShake%d1\\treeShake%d1.%.2d.psd", n, n, f + 1), true);
        }
        for (int f = 0; f < TreeBonus::kClimbFrames; ++f) {
            loadPictureInto(climbPictures[t][f], bonusFile("monkey%d\\monkey%d.%.2d.psd", n, n, f + 1), true);
        }
        loadPictureInto(restingPictures[t], bonusFile("monkey%d\\monkey%dStart.psd", n, n), true);
        loadPictureInto(restingBlinkPictures[t], bonusFile("monkey%d\\monkey%dBlink.psd", n, n), true);
        // All three trees share the folder monkeyDrop1. The first digit of the file is the tree
        // and the second the step, so t = 1 and p = 2 load monkeyDrop23.psd.
        for (int p = 0; p < 3; ++p)
            loadPictureInto(belowPictures[t][p], bonusFile("monkeyDrop1\\monkeyDrop%d%d.psd", n, p + 1),
                            true);
        loadPictureInto(belowBlinkPictures[t], bonusFile("monkeyDrop1\\monkeyDrop%dBlink.psd", n), true);
    }
    loadPictureInto(pickPrompt, bonusFile("pickatree.psd"), true);
    loadPictureInto(takePrize, bonusFile("takeprize.psd"), true);
    loadPictureInto(takePrizeLit, bonusFile("takeprizeMO.psd"), true);
    loadPictureInto(shakeAgain, bonusFile("shakeagain.psd"), true);
    loadPictureInto(shakeAgainLit, bonusFile("shakeagainMO.psd"), true);
    loadPictureInto(takePrizeOC, bonusFile("takeprizeOC.psd"), true);
    loadPictureInto(shakeAgainOC, bonusFile("shakeagainOC.psd"), true);
    for (int k = 0; k < TreeBonus::kKinds; ++k) {
        // The files start at 2: picture 0, shown for frame 1, comes from file 2, and picture 4
        // from file 6.
        for (int f = 0; f < 5; ++f)
            loadPictureInto(prizePictures[k][f], bonusFile(kPrizeFiles[static_cast<size_t>(k)], f + 2), true);
    }
}

void SpunkyMonkeyScreen::releaseMachineImages() {
    background.reset();
    for (int t = 0; t < 3; ++t) {
        treePictures[t].reset();
        for (auto& p : shakeBackPictures[t]) p.reset();
        for (auto& p : shakeFrontPictures[t]) p.reset();
        for (auto& p : climbPictures[t]) p.reset();
        restingPictures[t].reset();
        restingBlinkPictures[t].reset();
        for (auto& p : belowPictures[t]) p.reset();
        belowBlinkPictures[t].reset();
    }
    // A list of addresses, because a unique_ptr can't be copied into an initializer list.
    for (auto* p :
         {&pickPrompt, &takePrize, &takePrizeLit, &shakeAgain, &shakeAgainLit, &takePrizeOC, &shakeAgainOC}) {
        p->reset();
    }
    for (auto& kind : prizePictures) {
        for (auto& p : kind) p.reset();
    }
}

void SpunkyMonkeyScreen::loadMachineSounds() {
    for (int i = 0; i < 2; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "..\\sounds\\SpunkyMonkey\\spmk-thump%d.WAV", i + 1);
        thumpSounds[i]->load(&soundSystem, path, 1);
        std::snprintf(path, sizeof path, "..\\sounds\\SpunkyMonkey\\spmk-thud%d.WAV", i + 1);
        thudSounds[i]->load(&soundSystem, path, 1);
    }
    bonusMusic->load(&soundSystem, "..\\sounds\\SpunkyMonkey\\spmk-bonus.wav", 1);
}
