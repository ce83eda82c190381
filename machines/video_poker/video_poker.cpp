/*
 * Runs a round of multi-hand video poker: one deal is shared by the hands that have a bet, the
 * player chooses what to hold, and each of those hands then draws its own replacements. Clicks and
 * keys move the machine from Menu to Betting, into Dealing, and from Holding to Drawing, while
 * update() carries the two animated states forward by the clock. Credits leave the balance when
 * they are bet, and evaluateHand adds wins as each hand finishes. RoundOver keeps the finished
 * table until the next input closes it. Leaving in the middle of a round plays it out at once
 * through the same drawing and evaluation methods.
 */
#include "machines/video_poker/video_poker.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "engine/clock.h"
#include "engine/messagebox.h"
#include "engine/window.h"
#include "machines/machine_money.h"

namespace boxes = video_poker_boxes;
using namespace video_poker;

namespace {

constexpr int kLobbyId = 100;
constexpr int kFirstNumberedSound = 3;  // only 3-8 are ever played
constexpr int kLastNumberedSound = 8;

// The hold keys '1'-'5' and the other typed characters the machine knows.
constexpr int kEnter = 13;
constexpr int kEscape = 27;

}  // namespace

// No denomination until the first Play, so leaving from the menu has nothing to pay out.
VideoPokerScreen::VideoPokerScreen(int startVariant)
    : ReelMoney(kNoDenomination, {.denominations = kDenominations,
                                  .maxCredits = machine_money::kNoCreditCap,
                                  .popupOpenAtStart = false}) {
    selectedGame = std::clamp(startVariant, 0, kVariantCount - 1);
    id = kStatisticsScreenId[selectedGame];
    variant = selectedGame;
    speed = 1;
    // The index is (suit - 1) * 13 + rank - 1, so the ace of spades lands at 51. Dealing picks an
    // index below deckSize, which works only while the ordinary cards fill 0-51 and the joker
    // follows them.
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            deck[static_cast<size_t>((suit - 1) * 13 + rank - 1)] = std::make_unique<Card>(rank, suit, 1);
    // The joker carries an ace's rank, but isWild goes by its suit, so it is not counted as an
    // ace.
    deck[kJokerIndex] = std::make_unique<Card>(kAce, kJokerSuit, 1);
    deck[kBlankIndex] = std::make_unique<Card>(0, 0, 0);
    state = Menu;
    selectedDenomination = 0;
    for (int n = kFirstNumberedSound; n <= kLastNumberedSound; ++n) {
        char path[64];
        std::snprintf(path, sizeof path, "..\\sounds\\VideoPoker\\%d.wav", n);
        numberedSounds[static_cast<size_t>(n - 1)].load(&soundSystem, path, 3);
    }
    whooshSound.load(&soundSystem, "..\\sounds\\VideoPoker\\whoosh.wav", 1);
    fanfareSound.load(&soundSystem, "..\\sounds\\VideoPoker\\fanfare.wav", 1);
    cardFlipSound.load(&soundSystem, "..\\sounds\\SFX\\cardflip.wav", 1);
    lastStepTime = timeGetTime();
    replacedOrder.fill(-1);
    VideoPokerScreen::resetImages();
    resetRound();
}

VideoPokerScreen::~VideoPokerScreen() {
    // The money has been settled by settleBeforeLeaving; only what the machine holds is freed here.
    VideoPokerScreen::releaseImages();
}

// ---- the round ----

void VideoPokerScreen::resetRound() {
    // lastBets is left out of the reset on purpose: dealOrRepeat needs it to place the same bets
    // again.
    betCursor = 0;
    holds.fill(0);
    dealtFlag.fill(0);
    bets.fill(0);
    for (auto& hand : hands) hand.fill(nullptr);
    wins.fill(0);
    categories.fill(kNoHand);
}

// VIP points come with a dealt round when it closes, never with opening the machine: a player who only
// opens and leaves earns nothing.
void VideoPokerScreen::awardRoundPoints() {
    // Both closeRound and settleBeforeLeaving come here; clearing the flag first means a round
    // earns its points once.
    if (!dealtRoundOpen_) return;
    dealtRoundOpen_ = false;
    currentPlayer.vipPoints = saturatingAdd(currentPlayer.vipPoints, kVipPointsPerRound);
}

void VideoPokerScreen::closeRound() {
    awardRoundPoints();
    resetRound();
    state = Betting;
}

int VideoPokerScreen::totalBet() const {
    int sum = 0;
    for (int b : bets) sum += b;
    return sum;
}

int VideoPokerScreen::totalLastBet() const {
    int sum = 0;
    for (int b : lastBets) sum += b;
    return sum;
}

int64_t VideoPokerScreen::creditsInPlay() const {
    // Bets stay in the array until closeRound, so a finished round has to be excluded here.
    if (state == RoundOver) return 0;
    // Hands below drawHand have already been paid. With 1 credit on each of ten hands and drawHand
    // at 4, 6 credits are still in play.
    const int first = state == Drawing ? drawHand : 0;
    int64_t sum = 0;
    for (int h = first; h < kHands; ++h) sum += bets[static_cast<size_t>(h)];
    return sum;
}

void VideoPokerScreen::dealHand() {
    const int size = deckSize(variant);
    for (int position = 0; position < kCardsPerHand; ++position) {
        int index = 0;
        // Draws again while the card is already out. The marks last until resetRound, so the draw
        // cannot bring back a dealt card, not even a discarded one.
        do {
            index = rand15() % size;
        } while (dealtFlag[static_cast<size_t>(index)]);
        dealtFlag[static_cast<size_t>(index)] = 1;
        // A hand without a bet keeps its null pointers, which the counting skips.
        for (int h = 0; h < kHands; ++h)
            if (bets[static_cast<size_t>(h)] > 0)
                hands[static_cast<size_t>(h)][static_cast<size_t>(position)] =
                    deck[static_cast<size_t>(index)].get();
    }
}

// The bets must already be taken from the credits and copied to lastBets; both callers do so
// first.
void VideoPokerScreen::startDeal() {
    holds.fill(0);
    flipFrame.fill(0);
    dealHand();
    dealtRoundOpen_ = true;
    state = Dealing;
}

void VideoPokerScreen::startDraw() {
    Card* blank = deck[kBlankIndex].get();
    const auto first = hands[0];
    // Held positions take the card of hand 0 and the others the blank. drawReplacements recognises
    // the places it must fill by that blank pointer.
    for (int h = 0; h < kHands; ++h) {
        if (bets[static_cast<size_t>(h)] <= 0) continue;
        for (int j = 0; j < kCardsPerHand; ++j)
            hands[static_cast<size_t>(h)][static_cast<size_t>(j)] =
                holds[static_cast<size_t>(j)] ? first[static_cast<size_t>(j)] : blank;
    }
    lastStepTime = timeGetTime();
    drawHand = 0;
    // Tells updateDrawing that hand 0 still needs its replacements.
    drawPrepared = 0;
    state = Drawing;
}

void VideoPokerScreen::drawReplacements(int hand) {
    const int size = deckSize(variant);
    // This list lives for one call, so two hands may draw the same card but one hand cannot hold
    // it twice. In a 52-card game every hand draws from the 47 cards that were not dealt.
    std::array<int, kDeckCards> used{};
    auto& cards = hands[static_cast<size_t>(hand)];
    for (Card*& card : cards) {
        if (card != deck[kBlankIndex].get()) continue;
        int index = 0;
        do {
            index = rand15() % size;
        } while (dealtFlag[static_cast<size_t>(index)] || used[static_cast<size_t>(index)]);
        used[static_cast<size_t>(index)] = 1;
        card = deck[static_cast<size_t>(index)].get();
    }
}

void VideoPokerScreen::playCardFlip() {
    if (!settling_) playSound(&cardFlipSound, currentPlayer.soundVolume);
}

void VideoPokerScreen::update() {
    const uint32_t now = timeGetTime();
    if (state == Dealing) {
        updateDealing(now);
    } else if (state == Drawing) {
        updateDrawing(now);
    }
}

// Positions turn over one after another: a card starts once the one listed before it is three frames
// in. The list ends in -1 padding.
void VideoPokerScreen::advanceFlips(std::span<const int> positions) {
    // The frame tested for the previous card is the one just advanced in this call. The first card
    // reaches frame 3 on the third step and the second starts in that same step, so each runs two
    // frames behind the one before it and five cards take 15 steps.
    for (size_t k = 0; k < positions.size(); ++k) {
        const int position = positions[k];
        if (position < 0) continue;
        if (k > 0 && flipFrame[static_cast<size_t>(positions[k - 1])] < 3) continue;
        int& frame = flipFrame[static_cast<size_t>(position)];
        frame = std::min(frame + 1, 7);
        // Frames rise by one and stop at 7, so a turning card passes 5 once and sounds once.
        if (frame == 5) playCardFlip();
    }
}

void VideoPokerScreen::updateDealing(uint32_t now) {
    // Unsigned subtraction gives the right elapsed time even when the millisecond counter wraps
    // round to 0.
    if (now - lastStepTime <= kFlipStepMs) return;
    lastStepTime = now;
    static constexpr int kAll[kCardsPerHand] = {0, 1, 2, 3, 4};
    advanceFlips(kAll);
    if (std::all_of(flipFrame.begin(), flipFrame.end(), [](int f) { return f == 7; })) state = Holding;
}

void VideoPokerScreen::prepareFirstDraw() {
    replacedOrder.fill(-1);
    size_t listed = 0;
    for (int j = 0; j < kCardsPerHand; ++j) {
        // The blanks must be listed before drawReplacements overwrites them. Held cards stay at
        // frame 7 from the deal and so count as already turned; if all five are held, nothing is
        // listed and the hand goes straight to evaluation.
        if (hands[0][static_cast<size_t>(j)] != deck[kBlankIndex].get()) continue;
        flipFrame[static_cast<size_t>(j)] = 0;
        replacedOrder[listed++] = j;
    }
    drawReplacements(0);
    drawPrepared = 1;
}

void VideoPokerScreen::updateDrawing(uint32_t now) {
    // A whoosh or fanfare holds up the next step until it ends; the numbered sounds do not.
    if (whooshSound.isPlaying(0) || fanfareSound.isPlaying(0)) return;
    if (drawHand == 0) {
        if (!drawPrepared) {
            prepareFirstDraw();
            return;
        }
        if (now - lastStepTime <= kFlipStepMs) return;
        // Tested before the flips advance, so the hand is evaluated one step after its last card
        // has fully turned.
        if (std::all_of(flipFrame.begin(), flipFrame.end(), [](int f) { return f == 7; })) {
            evaluateHand(0);
            drawHand = 1;
            // The first hand without a bet ends the round, here as in finishHand.
            if (bets[1] == 0) state = RoundOver;
        } else {
            advanceFlips(replacedOrder);
        }
        lastStepTime = now;
        return;
    }
    // Speeds 0, 1 and 2 wait 600, 300 and 200 ms between hands.
    const uint32_t delay = static_cast<uint32_t>((speed == 1 ? 150 : 200) * (3 - speed));
    if (now - lastStepTime <= delay) return;
    finishHand(drawHand);
    lastStepTime = now;
}

// One of hands 1-9: its replacements, the flip sound, its pay; then the next hand or the round's end.
void VideoPokerScreen::finishHand(int hand) {
    // The replacements must be in place before evaluateHand, since blank cards count towards
    // nothing.
    if (bets[static_cast<size_t>(hand)] > 0) drawReplacements(hand);
    playCardFlip();
    evaluateHand(hand);
    drawHand = hand + 1;
    if (drawHand >= kHands || bets[static_cast<size_t>(drawHand)] == 0) state = RoundOver;
}

// ---- evaluation and statistics ----

void VideoPokerScreen::countHand(int hand) {
    const auto& cards = hands[static_cast<size_t>(hand)];
    const std::array<const Card*, kCardsPerHand> view{cards[0], cards[1], cards[2], cards[3], cards[4]};
    counts = video_poker::countHand(variant, view);
}

// The answer is for the hand last passed to countHand, whatever hand number is given, because
// counts is shared.
int VideoPokerScreen::testCategory(int /*hand*/, int category) const {
    return video_poker::testCategory(counts, category);
}

void VideoPokerScreen::evaluateHand(int hand) {
    countHand(hand);
    const HandResult result = evaluateCounts(variant, counts, bets[static_cast<size_t>(hand)]);
    if (result.category != kNoHand) {
        categories[static_cast<size_t>(hand)] = result.category;
        wins[static_cast<size_t>(hand)] = result.win;
        addToCredits(result.win);
        playWinSound(result.row);
    }
    // Losing hands are recorded as well: their category is still kNoHand from resetRound, so only
    // the bet is booked.
    recordStats(categories[static_cast<size_t>(hand)], hand);
}

void VideoPokerScreen::playWinSound(int row) {
    if (settling_) return;
    const WinSoundChoice choice = winSoundForRow(variant, row);
    Sound* sound = nullptr;
    switch (choice.sound) {
        case WinSound::Fanfare:
            sound = &fanfareSound;
            break;
        case WinSound::Whoosh:
            sound = &whooshSound;
            break;
        case WinSound::Numbered:
            sound = &numberedSounds[static_cast<size_t>(choice.number - 1)];
            break;
        case WinSound::None:
            return;
    }
    playSound(sound, currentPlayer.soundVolume);
}

void VideoPokerScreen::recordStats(int category, int hand) {
    PlayerRecord& p = currentPlayer;
    const int m = statisticsScreenId();
    const int bet = bets[static_cast<size_t>(hand)];
    const int64_t win = wins[static_cast<size_t>(hand)];
    if (bet > 0) {
        p.stat(PlayerStat::Spins, m) = saturatingAdd(p.stat(PlayerStat::Spins, m), 1);
        p.stat(PlayerStat::Bets, m) = saturatingAdd(p.stat(PlayerStat::Bets, m), 1);
        // WonLoss loses the bet here and gains the win below. Two credits at 0.25 on two pair in
        // JACKS OR BETTER take off 0.50 and add 4 credits, 1.00, for a net 0.50.
        const float money = static_cast<float>(bet) * denomination;
        p.addStatFloat(PlayerStat::MoneyBet, m, money);
        p.addStatFloat(PlayerStat::WonLoss, m, -money);
    }
    if (win > 0) {
        p.stat(PlayerStat::SpinsWon, m) = saturatingAdd(p.stat(PlayerStat::SpinsWon, m), 1);
        p.addStatFloat(PlayerStat::WonLoss, m, static_cast<float>(static_cast<double>(win) * denomination));
    }
    if (hand == kHands - 1) {
        int64_t roundWin = 0;
        for (int64_t w : wins) roundWin += std::max<int64_t>(w, 0);
        if (roundWin > p.stat(PlayerStat::LargestWin, m))
            p.stat(PlayerStat::LargestWin, m) = saturatingAdd(0, roundWin);
    }
    if (category >= 0 && category < kCategoryCount) {
        // Several categories share a row: every kind of four of a kind counts under 16 and both
        // royal flushes under 22.
        const auto row = static_cast<PlayerStat>(kCategoryStatRow[category]);
        p.stat(row, m) = saturatingAdd(p.stat(row, m), 1);
    }
}

// ---- money ----

// The popup opens and buys in silence, and the machine has no intro jingle.
void VideoPokerScreen::moneyCue(MoneyCue /*what*/) {}

void VideoPokerScreen::returnBetToCredits() {
    // Once the cards are dealt the bets are being played for and can no longer be taken back.
    if (state != Betting && state != Menu) return;
    for (int& b : bets) {
        addToCredits(b);
        // Zeroing the bet as it is refunded keeps a second call from paying it again.
        b = 0;
    }
    betCursor = 0;
}

// Nothing to pay leaves the bankroll as it stands (before the first Play there is no denomination).
void VideoPokerScreen::payOut() {
    if (credits > 0) cashOut();
}

void VideoPokerScreen::moreGames() {
    // Bets on the table would otherwise stand in the next game at whatever denomination it is played.
    returnBetToCredits();
    payOut();
    playClickSound();
    selectedDenomination = 0;
    selectedGame = 1;
    state = Menu;
}

void VideoPokerScreen::settleBeforeLeaving() {
    // Silences the card flips and win sounds while the rest of the round is played in one go.
    settling_ = true;
    switch (state) {
        case Menu:
        case Betting:
            returnBetToCredits();
            break;
        case Dealing:
        case Holding:
            flipFrame.fill(7);
            // The draw uses the holds as they stand. During Dealing none can be set yet, so all
            // five cards are replaced.
            startDraw();
            [[fallthrough]];
        case Drawing:
            // Hand 0 is evaluated only if the animation has not done so, and cards it has already
            // drawn are kept; otherwise it would be paid twice or drawn anew.
            if (drawHand == 0) {
                if (!drawPrepared) prepareFirstDraw();
                flipFrame.fill(7);
                evaluateHand(0);
                drawHand = 1;
            }
            while (drawHand < kHands && bets[static_cast<size_t>(drawHand)] > 0) finishHand(drawHand);
            // Needed when only hand 0 has a bet, as finishHand then does not run to set it.
            state = RoundOver;
            break;
        default:
            break;
    }
    awardRoundPoints();  // leaving closes a dealt round
    // Comes after the hands are finished, so their wins are part of what is paid out.
    payOut();
    settling_ = false;
}

// ---- buttons ----

void VideoPokerScreen::betOne() {
    if (credits < 1) return;
    playClickSound();
    int& bet = bets[static_cast<size_t>(betCursor)];
    if (bet < kMaxBetPerHand && takeFromCredits(1)) ++bet;
    // The cursor moves on even when the hand is already at its maximum and no credit was taken.
    betCursor = (betCursor + 1) % kHands;
}

void VideoPokerScreen::betAllHands() {
    if (credits < 11) return;
    playClickSound();
    for (int& bet : bets) {
        if (bet < kMaxBetPerHand && takeFromCredits(1)) ++bet;
    }
}

void VideoPokerScreen::maxBet() {
    if (credits == 0) return;
    playClickSound();
    if (bets[kHands - 1] < kMaxBetPerHand) {
        // Each pass adds one credit per hand, so the bets stay even. From an empty table 25
        // credits put 3 on the first five hands and 2 on the other five. The last hand is filled
        // last, which makes it the test for being done.
        do {
            for (int& bet : bets) {
                if (credits < 1) break;
                if (bet < kMaxBetPerHand && takeFromCredits(1)) ++bet;
                betCursor = (betCursor + 1) % kHands;
            }
        } while (credits > 0 && bets[kHands - 1] < kMaxBetPerHand);
    }
    lastBets = bets;
    startDeal();
}

void VideoPokerScreen::dealOrRepeat() {
    playClickSound();
    const int last = totalLastBet();
    // The old bets are repeated only on an empty table and only if the credits cover all of them;
    // bets already placed are dealt as they are.
    if (totalBet() == 0 && last > 0 && credits >= last) {
        bets = lastBets;
        takeFromCredits(last);
        startDeal();
    } else if (totalBet() > 0) {
        lastBets = bets;
        startDeal();
    }
}

void VideoPokerScreen::toggleHold(int position) {
    playClickSound();
    holds[static_cast<size_t>(position)] = !holds[static_cast<size_t>(position)];
}

void VideoPokerScreen::clickMenu(int x, int y) {
    if (pointInBox(x, y, boxes::kExit)) {
        requestSwitch(kLobbyId);
        return;
    }
    for (int i = 0; i < kVariantCount; ++i) {
        if (!pointInBox(x, y, boxes::kGameIcons[i])) continue;
        playClickSound();
        selectedGame = i;
    }
    for (int i = 0; i < static_cast<int>(kDenominations.size()); ++i) {
        if (!pointInBox(x, y, boxes::denominationBox(i))) continue;
        playClickSound();
        selectedDenomination = i;
    }
    if (pointInBox(x, y, boxes::kPlay)) {
        playClickSound();
        playSelectedGame();
    }
}

void VideoPokerScreen::playSelectedGame() {
    // The menu changes only selectedGame. The deck and paytable follow variant, which must not
    // change before Play.
    variant = selectedGame;
    chooseDenomination(selectedDenomination);
    openInsertMoney();
    state = Betting;
}

void VideoPokerScreen::clickBetting(int x, int y) {
    if (pointInBox(x, y, boxes::kExit)) {
        requestSwitch(kLobbyId);
        return;
    }
    if (pointInBox(x, y, boxes::kInsertMoney)) openInsertMoney();
    if (pointInBox(x, y, boxes::kMoreGames)) moreGames();
    // moreGames may just have switched to the menu, and the same click must not reach the betting
    // buttons too.
    if (state != Betting) return;
    if (pointInBox(x, y, boxes::kSpeed)) {
        playClickSound();
        speed = speed >= 2 ? 0 : speed + 1;
    }
    if (pointInBox(x, y, boxes::kBetOne)) betOne();
    if (pointInBox(x, y, boxes::kBetAllHands)) betAllHands();
    if (pointInBox(x, y, boxes::kMaxBet)) maxBet();
    // maxBet may have dealt already, hence the second look at the state.
    if (state == Betting && pointInBox(x, y, boxes::kDealDraw)) dealOrRepeat();
}

void VideoPokerScreen::clickHolding(int x, int y) {
    for (int i = 0; i < kCardsPerHand; ++i) {
        if (pointInBox(x, y, boxes::cardBox(i))) {
            toggleHold(i);
            break;
        }
    }
    if (pointInBox(x, y, boxes::kDealDraw)) {
        playClickSound();
        startDraw();
    }
}

int VideoPokerScreen::handleClick(int x, int y) {
    if (popupOpen) return 0;
    // The click that closes a finished round goes on to act as a betting click, so one press on a
    // bet button does both.
    if (state == RoundOver) closeRound();
    switch (state) {
        case Menu:
            clickMenu(x, y);
            break;
        case Betting:
            clickBetting(x, y);
            break;
        case Holding:
            clickHolding(x, y);
            break;
        default:
            break;
    }
    return 0;
}

int VideoPokerScreen::handleKey(int ch) {
    if (popupOpen) {
        // The Enter that buys credits also reaches the table's keys below. With the last bets
        // cleared, allLastBets is false and that Enter cannot start a deal.
        lastBets.fill(0);
        // The key goes on to the table's keys below unless it closed an empty popup.
        if (typeIntoPopup(ch) == PopupKey::ClosedEmpty) return 0;
    }
    if (ch == kEscape) {
        playButtonSound();
        requestSwitch(kLobbyId);
        return 0;
    }
    // Enter works only if the last round had a bet on every hand.
    const bool allLastBets = std::all_of(lastBets.begin(), lastBets.end(), [](int b) { return b != 0; });
    if (ch == 'M' || ch == 'm' || ch == 'N' || ch == 'n') {
        // These two keys close a finished round themselves before betting; Enter does not, as it
        // needs Betting or Holding.
        if (state == RoundOver) closeRound();
        if (state != Betting) return 0;
        if (ch == 'M' || ch == 'm') {
            maxBet();
        } else {
            betOne();
        }
        return 0;
    }
    if (state == Betting && ch == kEnter && allLastBets) {
        dealOrRepeat();
    } else if (state == Holding) {
        if (ch == kEnter && allLastBets) {
            playClickSound();
            startDraw();
        } else if (ch >= '1' && ch <= '5') {
            toggleHold(ch - '1');
        }
    }
    return 0;
}

uint32_t VideoPokerScreen::msUntilNextStep(uint32_t now) const {
    // The base's tick, with its seconds played, is not this screen's, and it has no menu: it steps only
    // while the cards move, to report a card that failed to load, and for the popup's caret.
    if (state == Dealing || state == Drawing || !failedCardPicture.empty()) return 0;
    return msUntilCaretBlink(now);
}

int VideoPokerScreen::tick() {
    if (!failedCardPicture.empty()) {
        // Without its cards the machine cannot be played: say which file and end the program.
        char text[300];
        std::snprintf(text, sizeof text, "Couldn't load card: %s", failedCardPicture.c_str());
        // The text already holds a copy of the name, so clearing it before the box opens keeps
        // another tick from reporting the same card again.
        failedCardPicture.clear();
        messageBox(text, "Error");
        mainWindow.destroy();
        return 0;
    }
    step();
    draw();
    return 0;
}
