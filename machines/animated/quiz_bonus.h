#pragma once
// ZERA DU ZUZIZED's quiz bonus as logic alone, on the engine clock and rand15: the start screen, one
// statement at a time judged fact or fiction, a prize ladder the player may take at any question, the
// consolation after a wrong answer and the perfect round. The machine draws it from these fields, hands
// it clicks, and books the prize when update() says the award is due.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/geometry.h"
#include "machines/animated/quiz_statements.h"

class QuizBonus {
public:
    // The machine's spin states while the quiz runs.
    static constexpr int kStart = 7;
    static constexpr int kQuestion = 8;
    static constexpr int kRight = 9;
    static constexpr int kWrong = 10;
    static constexpr int kPerfect = 11;
    static constexpr int kAward = 12;
    static constexpr int kQuestions = 9;
    static constexpr uint32_t kScreenMs = 2000;  // each timed screen: more than this

    // Multiples of the total bet by right answers: on offer, and after a wrong answer.
    static constexpr std::array<int, 10> kPrizeLadder{5, 10, 25, 50, 75, 100, 150, 200, 250, 300};
    static constexpr std::array<int, 10> kConsolation{5, 5, 5, 50, 50, 50, 150, 150, 150, 150};

    static constexpr Box kFactBox{32, 391, 124, 106};
    static constexpr Box kFictionBox{275, 390, 124, 106};
    static constexpr Box kTakePrizeBox{432, 360, 133, 142};

    // The expected award of a quiz answered at random, in total bets (exact: 3195/256).
    static long double expectedRandomAward();

    // The player's used flags of each kind.
    QuizBonus(std::span<int32_t, quiz::kSlots> factUsed, std::span<int32_t, quiz::kSlots> fictionUsed);

    // Both statement files; a missing or empty one is a recorded load error.
    void loadStatements();
    // The quiz starts at its start screen (after the machine's intro).
    void begin();
    bool running() const { return state >= kStart && state <= kAward; }
    // A click at (x, y) in the quiz; the prize is a multiple of totalBet.
    void click(int x, int y, int64_t totalBet, uint32_t now);
    // The timed screens; true when the award screen has ended and quizPrize is to be booked (the quiz
    // is then over: state 0).
    bool update(int64_t totalBet, uint32_t now);
    // Chooses, marks and wraps the next statement.
    void nextStatement();
    // The text of the statement on show ("" when none).
    const std::string& statementText() const;

    quiz::StatementTable facts;
    quiz::StatementTable fictions;
    int state = 0;
    int rightAnswers = 0;
    int64_t quizPrize = 0;
    uint32_t answerTime = 0;
    uint32_t perfectTime = 0;
    uint32_t awardTime = 0;
    int statementIsFact = 0;
    int statementIndex = 0;
    bool statementShown = false;
    std::string wrappedStatement;

private:
    void answer(bool saidFact, uint32_t now);

    std::span<int32_t, quiz::kSlots> factUsed_;
    std::span<int32_t, quiz::kSlots> fictionUsed_;
};
