/*
 * Runs a five-reel machine whose special feature is a quiz, filling in the hooks of
 * FiveReelMachine and leaving the quiz's own logic to QuizBonus. rules() hands the base class its
 * reels, pays, pictures and sounds, and testsBeforeLines arms the bonus when the bonus symbol
 * shows on the first, third and fifth reels. From startBonus on, the QuizBonus object decides the
 * state, and syncQuizState copies it into the machine after the beginning, a click or an
 * unfinished update, so the two stay in step. When the quiz reports its end, its prize goes to
 * endBonusWithAward.
 */
#include "machines/animated/zera_du_zuzized.h"

#include <algorithm>
#include <cstdio>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/window.h"

using five_reel::kReelCount;
using five_reel::kRowCount;

namespace {

constexpr const char* kQuizDir = "..\\gfx\\ZeraDuZuzized\\ZeraDuZuzizedBonus\\";
// Numbers in the amount pictures' file names, in the order of amountPictures: the third entry, 25,
// loads Amount25.psd into slot 2. drawBonus picks a slot by the count of right answers, so
// reordering this list changes which amount is shown.
constexpr std::array<int, 10> kAmountNames{5, 10, 25, 50, 75, 100, 150, 200, 250, 300};

std::string quizFile(const char* name) {
    return std::string(kQuizDir) + name;
}

}  // namespace

// Static, so that rules() can hand out its address without a screen object. The symbol picks the
// row of kPays and the run length the column: linePays(7, 3) gives 25 and linePays(2, 1) gives 2.
int ZeraDuZuzizedScreen::linePays(int symbol, int count) {
    return five_reel::tablePay(kPays, symbol, count);
}

// The lambda fills the record on the first call and the static keeps it for the rest of the
// program, so callers may hold the reference. It can't use a screen's fields, because the
// constructor passes the result to the base class before this class's members exist.
const five_reel::MachineRules& ZeraDuZuzizedScreen::rules() {
    static const five_reel::MachineRules machine = [] {
        // RoundOver goes on after its pause: to the quiz's intro while one is armed, else to ShowWins.
        five_reel::MachineRules r = five_reel::bonusMachineRules(kScreenId, kRoundOver);
        // BonusIntro 6 for 1000 ms, from the line cycle, the pause or a click; the quiz 7-12. A key with
        // nothing left to count leaves an armed quiz to begin by itself.
        r.bonus = {.introState = 6,
                   .introMs = 1000,
                   .firstState = QuizBonus::kStart,
                   .lastState = QuizBonus::kAward,
                   .arms = five_reel::BonusArms::ShowWins,
                   .collectPauseLeadsToIntro = true,
                   .countedWinStarts = five_reel::IntroStart::LineCycleStep,
                   .keyEntersAtOnce = false};
        // The bonus symbol is in kReel135 alone, which is why the trigger test looks at reel
        // indexes 0, 2 and 4. Moving the symbol to another table means changing that test too.
        r.reels = {kReel135, kReel24, kReel135, kReel24, kReel135};
        // The bonus symbol ends a run and is not replaced; a line it starts pays nothing. No wild-only
        // pay, no doubling.
        r.pay.pays = &linePays;
        r.pay.wild = {kWild, {kBonusSymbol}};
        // Not a scatter pay: the bonus symbols take the scatter's purple boxes on the pseudo-line.
        r.scatter = kBonusSymbol;
        r.bigWinJingles = {{{100, 12}, {25, 13}}};
        // One reel is enough because symbols 2, 6 and 7 already pay on a run of one.
        r.minHighlightedReels = 1;
        r.symbolRows = five_reel::symbolRowsOf(kSymbolRows);
        r.paylines = five_reel::kOnePaylinePictures;
        r.paylineRuns = five_reel::kOnePaylineRuns;
        r.files.reelPlate = "..\\gfx\\ZeraDuZuzized\\ZeraDuZuzizedReelPlate.psd";
        r.files.paytableGlass = "..\\gfx\\ZeraDuZuzized\\ZeraduZuzizedPayglass.PSD";
        r.files.symbolSheet = "..\\gfx\\ZeraDuZuzized\\ZeraDuZuzizedReels.psd";
        r.files.blurPattern = "..\\gfx\\ZeraDuZuzized\\Blurs\\blur%d.PSD";
        r.files.spinMusic = "..\\sounds\\ZeraDuZuzized\\forf-storyboard.wav";
        r.files.jingles[1] = "..\\sounds\\ZeraDuZuzized\\forf-intro.wav";
        r.files.jingles[8] = "..\\sounds\\ZeraDuZuzized\\forf-globe.wav";
        r.files.jingles[9] = "..\\sounds\\ZeraDuZuzized\\forf-cash.wav";
        r.files.jingles[10] = "..\\sounds\\ZeraDuZuzized\\forf-questionr.wav";
        r.files.jingles[11] = "..\\sounds\\ZeraDuZuzized\\forf-questiong.wav";
        r.files.jingles[12] = "..\\sounds\\ZeraDuZuzized\\forf-jackpot.wav";
        r.files.jingles[13] = "..\\sounds\\ZeraDuZuzized\\forf-bigpay1.wav";
        return r;
    }();
    return machine;
}

ZeraDuZuzizedScreen::ZeraDuZuzizedScreen()
    : FiveReelMachine(rules()), quiz(currentPlayer.factUsed, currentPlayer.fictionUsed) {
    startShowWinsAnimations(timeGetTime());
    quiz.loadStatements();
    // The Sound object has to exist before loadMachineSounds, which calls load on it.
    bonusMusic = std::make_unique<Sound>();
}

// The release is called by its qualified name because virtual dispatch stops at this class during
// destruction, and the base destructor can no longer reach this override.
ZeraDuZuzizedScreen::~ZeraDuZuzizedScreen() {
    factFont.reset();
    prizeFont.reset();
    ZeraDuZuzizedScreen::releaseMachineImages();
}

// ---- the spin ----

void ZeraDuZuzizedScreen::testsBeforeLines() {
    // Whatever the lines played: the bonus symbol anywhere on reels 1, 3 and 5.
    if (!five_reel::reelHolds(reelWindow, 0, kBonusSymbol) ||
        !five_reel::reelHolds(reelWindow, 2, kBonusSymbol) ||
        !five_reel::reelHolds(reelWindow, 4, kBonusSymbol)) {
        return;
    }
    showScatter = 1;
    armBonus();
    // Marks each cell with the symbol, so two of them in view on one reel are both highlighted.
    for (int cell = 0; cell < five_reel::kCellCount; ++cell) {
        if (reelWindow[static_cast<size_t>(cell)] == kBonusSymbol)
            cellHighlight[static_cast<size_t>(cell)] = 1;
    }
}

void ZeraDuZuzizedScreen::onReelStop(int reel) {
    // Cash is tested first, so a reel that stops with both symbols in view plays jingle 9 alone.
    if (five_reel::reelHolds(reelWindow, reel, kCash)) {
        playJingle(9, 100);
    } else if (five_reel::reelHolds(reelWindow, reel, kBonusSymbol)) {
        playJingle(8, 100);
    }
}

// Plays at most one jingle, with red ahead of green when both have a run. The run must be longer
// than two: one or two red questions pay 2 or 10 coins per coin, yet they play nothing here.
void ZeraDuZuzizedScreen::chooseWinJingle() {
    const auto paidRunOf = [this](int symbol) {
        for (int line = 0; line < rules().lineCount; ++line) {
            const auto l = static_cast<size_t>(line);
            if (lineSymbol[l] == symbol && lineRun[l] > 2) return true;
        }
        return false;
    };
    if (paidRunOf(kRedQuestion)) {
        playJingle(10, 100);
    } else if (paidRunOf(kGreenQuestion)) {
        playJingle(11, 100);
    }
}

// The question marks begin at frame 3 of 0-6 and so go 3, 4, 5, 6, 0, while the globe and the logo
// begin at 0.
void ZeraDuZuzizedScreen::startShowWinsAnimations(uint32_t now) {
    globeFrame = 0;
    redQuestionFrame = 3;
    greenQuestionFrame = 3;
    logoFrame = 0;
    animationTime = now;
}

// One timer moves all four cycles, each wrapping at its own length. A step needs more than
// kAnimationMs: after 100 ms nothing moves, after 101 ms it does. The timer restarts from now, so
// a late call advances one frame instead of catching up. The unsigned subtraction stays right when
// the millisecond clock wraps to zero.
void ZeraDuZuzizedScreen::updateShowWinsAnimations(uint32_t now) {
    if (now - animationTime <= kAnimationMs) return;
    globeFrame = (globeFrame + 1) % kGlobeFrames;
    redQuestionFrame = (redQuestionFrame + 1) % kQuestionFrames;
    greenQuestionFrame = (greenQuestionFrame + 1) % kQuestionFrames;
    logoFrame = (logoFrame + 1) % kLogoFrames;
    animationTime = now;
}

uint32_t ZeraDuZuzizedScreen::msUntilShowWinsAnimationStep(uint32_t now) const {
    // Must use the same start time and interval as updateShowWinsAnimations, or the wait would not
    // end when a step is due.
    return msUntilAfter(now, animationTime, kAnimationMs);
}

void ZeraDuZuzizedScreen::onRoundReset() {
    // Keeps an armed quiz from carrying over into the next round.
    disarmBonus();
}

// ---- the quiz ----

void ZeraDuZuzizedScreen::startBonus(uint32_t /*now*/) {
    // The player's option decides the music alone; the quiz begins either way.
    if (currentPlayer.optionToggle) bonusMusic->playLooping(0, &bonusMusicVoice);
    quiz.begin();
    syncQuizState();
}

void ZeraDuZuzizedScreen::syncQuizState() {
    setState(quiz.state);
}

// While the quiz goes on, update returns false and its state is copied to the machine. On the call
// that ends it the copy is skipped, as endBonusWithAward takes over from there.
void ZeraDuZuzizedScreen::updateBonus() {
    if (!quiz.update(totalBet, timeGetTime())) {
        syncQuizState();
        return;
    }
    // The prize is booked as it is handed to the count-up, which ShowWins runs like any win.
    endBonusWithAward(quiz.quizPrize);
}

// Handles both a finished and an abandoned quiz: either way the quiz state goes to 0, the music
// stops and the voice returns to -1, its value before any music was started.
void ZeraDuZuzizedScreen::onBonusEnd(BonusEnd how) {
    quiz.state = 0;
    bonusMusic->stopAll();
    bonusMusicVoice = -1;
    // Leaving before the award screen: the quiz and its prize are given up, the round ends.
    if (how == BonusEnd::Forfeit) endRound();
}

std::optional<int64_t> ZeraDuZuzizedScreen::shownBonusAward() const {
    if (spinState == QuizBonus::kAward) return quiz.quizPrize;
    return std::nullopt;
}

int ZeraDuZuzizedScreen::handleBonusClick(int x, int y) {
    // A click can move the quiz to another state. Copying it at once keeps the machine's state
    // from lagging behind quiz.state, which drawBonus reads directly.
    quiz.click(x, y, totalBet, timeGetTime());
    syncQuizState();
    return 0;
}

// ---- drawing ----

Surface* ZeraDuZuzizedScreen::animationFrame(int symbol) const {
    // The pointer returned is borrowed from the picture arrays and holds until
    // releaseMachineImages; null means the symbol has no animation.
    switch (symbol) {
        case kBonusSymbol:
            return logoPictures[logoFrame].get();
        case kGlobe:
            return globePictures[globeFrame].get();
        case kGreenQuestion:
            return greenQuestionPictures[greenQuestionFrame].get();
        case kRedQuestion:
            return redQuestionPictures[redQuestionFrame].get();
        default:
            return nullptr;
    }
}

void ZeraDuZuzizedScreen::drawStatement() {
    if (!factFont) return;
    for (const auto& word : quiz::layoutStatement(quiz.wrappedStatement, kStatementPlace.x)) {
        factFont->drawText(std::string(word.word) + " ", word.x,
                           kStatementPlace.y + kStatementLineHeight * word.line);
    }
}

void ZeraDuZuzizedScreen::drawBonus() {
    drawPicture(quizBackground.get(), 0, 0);
    switch (quiz.state) {
        case QuizBonus::kStart:
            drawPicture(startPicture.get(), kStartPlace.x, kStartPlace.y);
            break;
        case QuizBonus::kQuestion: {
            drawStatement();
            const int x = mainWindow.input.mouseX;
            const int y = mainWindow.input.mouseY;
            for (const Box& box : {QuizBonus::kFactBox, QuizBonus::kFictionBox, QuizBonus::kTakePrizeBox}) {
                if (pointInBox(x, y, box)) drawSheetBox(quizLitButtons.get(), box);
            }
            break;
        }
        case QuizBonus::kRight:
            drawPicture(correctPicture.get(), kAnswerPlace.x, kAnswerPlace.y);
            break;
        case QuizBonus::kWrong:
            drawPicture(wrongPicture.get(), kAnswerPlace.x, kAnswerPlace.y);
            break;
        case QuizBonus::kPerfect:
            drawPicture(perfectPicture.get(), kStartPlace.x, kStartPlace.y);
            break;
        case QuizBonus::kAward:
            drawPicture(congratsPicture.get(), kStartPlace.x, kStartPlace.y);
            if (prizeFont) {
                prizeFont->drawTextInRect(BitmapFont::formatThousands(quiz.quizPrize), kPrizeBox,
                                          BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
            }
            break;
        default:
            break;
    }
    // The clamp keeps the index within the ten pictures: no right answers shows slot 0, and
    // anything above nine shows slot 9. Drawn after the switch, the amount appears in each quiz
    // state and lies over that state's picture.
    const int amount = std::clamp(quiz.rightAnswers, 0, static_cast<int>(std::size(amountPictures)) - 1);
    drawPicture(amountPictures[amount].get(), kAmountPlace.x, kAmountPlace.y);
    drawCursor();
}

// ---- pictures and sounds ----

void ZeraDuZuzizedScreen::loadMachineImages() {
    // Files are numbered from 1 and slots from 0, so globe01.psd fills slot 0 and globe10.psd slot
    // 9. The count must not exceed the array's length, since the lambda sees a bare pointer.
    const auto frames = [](std::unique_ptr<Surface>* pictures, int count, const char* pattern) {
        for (int i = 0; i < count; ++i) {
            char path[128];
            std::snprintf(path, sizeof path, pattern, i + 1);
            loadPictureInto(pictures[i], path, false);
        }
    };
    frames(globePictures, kGlobeFrames, "..\\gfx\\ZeraDuZuzized\\Globe\\globe%02d.psd");
    frames(redQuestionPictures, kQuestionFrames, "..\\gfx\\ZeraDuZuzized\\RedQuestion\\RedQuestion%d.psd");
    frames(greenQuestionPictures, kQuestionFrames,
           "..\\gfx\\ZeraDuZuzized\\GreenQuestion\\GreenQuestion%d.psd");
    loadPictureInto(logoPictures[0], "..\\gfx\\ZeraDuZuzized\\ForF\\ForF.psd", false);
    loadPictureInto(logoPictures[1], "..\\gfx\\ZeraDuZuzized\\ForF\\ForF2.psd", false);
    loadPictureInto(quizBackground, quizFile("Background.psd"), false);
    loadPictureInto(quizLitButtons, quizFile("BackgroundMOs.psd"), false);
    loadPictureInto(startPicture, quizFile("StartScreen.psd"), false);
    loadPictureInto(correctPicture, quizFile("Correct.psd"), false);
    loadPictureInto(wrongPicture, quizFile("Wrong.psd"), false);
    loadPictureInto(perfectPicture, quizFile("perfectRound.psd"), false);
    loadPictureInto(congratsPicture, quizFile("Congrats.psd"), false);
    for (size_t i = 0; i < kAmountNames.size(); ++i) {
        loadPictureInto(amountPictures[i],
                        quizFile(("Amount" + std::to_string(kAmountNames[i]) + ".psd").c_str()), false);
    }
    // Both fonts are null until here, which is why drawStatement and drawBonus test them first.
    factFont = std::make_unique<FactFont>(&display);
    prizeFont = std::make_unique<BingoCardFont>(&display);
    prizeFont->setColor(255, 216, 138);
}

// Resetting an empty pointer does nothing, so this may run before a load or more than once. The
// fonts are left in place; the destructor frees them and a new load replaces them.
void ZeraDuZuzizedScreen::releaseMachineImages() {
    for (auto& p : globePictures) p.reset();
    for (auto& p : redQuestionPictures) p.reset();
    for (auto& p : greenQuestionPictures) p.reset();
    for (auto& p : logoPictures) p.reset();
    for (auto* p : {&quizBackground, &quizLitButtons, &startPicture, &correctPicture, &wrongPicture,
                    &perfectPicture, &congratsPicture}) {
        p->reset();
    }
    for (auto& p : amountPictures) p.reset();
}

void ZeraDuZuzizedScreen::loadMachineSounds() {
    bonusMusic->load(&soundSystem, "..\\sounds\\ZeraDuZuzized\\forf-bonus.wav", 1);
}
