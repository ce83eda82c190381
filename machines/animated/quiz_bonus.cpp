/*
 * Runs a fact-or-fiction quiz as a state machine driven by click() and update(). Clicks leave the
 * start and question screens, while update() moves the timed screens on and draws the next
 * statement after a right answer. The prize is fixed before the award screen begins, and update()
 * returns true once when that screen ends. Used flags live in the caller's arrays, so they outlast
 * a single quiz.
 */
#include "machines/animated/quiz_bonus.h"

namespace {
// statementText() returns a reference, so the case without a statement needs an object that
// outlives the call.
const std::string kNoStatement;
}  // namespace

long double QuizBonus::expectedRandomAward() {
    // A random answer is right half the time whatever the statement: k right answers then a wrong one
    // with chance 1/2^(k+1), nine right with chance 1/2^9.
    long double expected = 0;
    long double chance = 0.5L;
    for (int k = 0; k < kQuestions; ++k) {
        expected += chance * kConsolation[static_cast<size_t>(k)];
        chance /= 2;
    }
    // The loop leaves chance at 1/1024, so doubling it gives the 1/512 for nine right answers.
    // Taking the prize early is not part of this model.
    return expected + 2 * chance * kPrizeLadder[kQuestions];
}

// The spans refer to the caller's arrays, which must outlive this object; each draw writes its
// mark there.
QuizBonus::QuizBonus(std::span<int32_t, quiz::kSlots> factUsed, std::span<int32_t, quiz::kSlots> fictionUsed)
    : factUsed_(factUsed), fictionUsed_(fictionUsed) {}

void QuizBonus::loadStatements() {
    facts = quiz::loadStatements(quiz::kFactsFile);
    fictions = quiz::loadStatements(quiz::kFictionsFile);
}

void QuizBonus::begin() {
    state = kStart;
}

void QuizBonus::nextStatement() {
    const quiz::Choice choice = quiz::nextStatement(facts, fictions, factUsed_, fictionUsed_);
    statementIsFact = choice.isFact;
    statementIndex = choice.index;
    statementShown = choice.shown;
    // The text is looked up through the three fields above, so they must be set first.
    wrappedStatement = quiz::wrapStatement(statementText());
}

const std::string& QuizBonus::statementText() const {
    if (!statementShown) return kNoStatement;
    const auto& table = statementIsFact ? facts : fictions;
    return table.slots[static_cast<size_t>(statementIndex)];
}

void QuizBonus::click(int x, int y, int64_t totalBet, uint32_t now) {
    // A click anywhere leaves the start screen; the count is reset here, not in begin().
    if (state == kStart) {
        rightAnswers = 0;
        nextStatement();
        state = kQuestion;
        return;
    }
    if (state != kQuestion) return;
    if (pointInBox(x, y, kTakePrizeBox)) {
        // With 3 right answers this pays 50 bets. The index stays at 8 or less here, since a ninth
        // right answer leads to the perfect screen.
        quizPrize = kPrizeLadder[static_cast<size_t>(rightAnswers)] * totalBet;
        awardTime = now;
        state = kAward;
    } else if (pointInBox(x, y, kFactBox)) {
        answer(true, now);
    } else if (pointInBox(x, y, kFictionBox)) {
        answer(false, now);
    }
}

void QuizBonus::answer(bool saidFact, uint32_t now) {
    if (saidFact == (statementIsFact == 1)) {
        ++rightAnswers;
        state = kRight;
    } else {
        state = kWrong;
    }
    answerTime = now;
}

bool QuizBonus::update(int64_t totalBet, uint32_t now) {
    switch (state) {
        case kRight:
            // Unsigned subtraction keeps the elapsed time right when the millisecond clock wraps.
            // At exactly 2000 ms the screen still stands.
            if (now - answerTime <= kScreenMs) break;
            if (rightAnswers < kQuestions) {
                nextStatement();
                state = kQuestion;
            } else {
                quizPrize = kPrizeLadder[kQuestions] * totalBet;
                perfectTime = now;
                state = kPerfect;
            }
            break;
        case kWrong:
            if (now - answerTime <= kScreenMs) break;
            // A wrong answer after 2 right ones pays 5 bets, where taking the prize would have
            // paid 25.
            quizPrize = kConsolation[static_cast<size_t>(rightAnswers)] * totalBet;
            awardTime = now;
            state = kAward;
            break;
        case kPerfect:
            if (now - perfectTime <= kScreenMs) break;
            awardTime = now;
            state = kAward;
            break;
        case kAward:
            if (now - awardTime <= kScreenMs) break;
            // Leaving the award state makes later calls return false, so the prize is reported
            // once.
            state = 0;
            return true;
        default:
            break;
    }
    return false;
}
