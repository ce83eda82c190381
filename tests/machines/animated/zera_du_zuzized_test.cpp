// ZERA DU ZUZIZED: its tables by index range, its paytable as a case table, the quiz trigger before the
// lines whatever the lines played, collecting as a table, the quiz on scripted answers (ladder,
// consolation, perfect round, timing), the statement files and nextStatement over the used flags, the
// wrap and layout of a statement, leaving during the quiz, the award in the record, and the ledger
// property with the quiz.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>

#include "engine/load_errors.h"
#include "machines/animated/quiz_bonus.h"
#include "machines/animated/zera_du_zuzized.h"
#include "tests/machines/animated/five_reel_game_access.h"
#include "tests/machines/animated/five_reel_screen_support.h"
#include "tests/machines/reel_money_access.h"

namespace {

using five_reel::SymbolList;
using fivereeltest::Forced;
using fivereeltest::rows;
using Input = FiveReelGame::Input;
using Zera = Forced<ZeraDuZuzizedScreen>;

constexpr int B = ZeraDuZuzizedScreen::kBonusSymbol;
constexpr int kShowWins = 5;
constexpr int kIdle = 1;
// Read from the rules at run time, so the tests follow the machine's own intro state instead of
// repeating its number.
const int kIntro = ZeraDuZuzizedScreen::rules().bonus.introState;
constexpr int kRoundOver = ZeraDuZuzizedScreen::kRoundOver;

// No line pays on any line.
const five_reel::Window kBlank = rows({3, 5, 3, 5, 3}, {5, 8, 5, 8, 5}, {8, 3, 8, 3, 8});
// The bonus symbol on reels 1, 3 and 5 (top row), no line pays.
const five_reel::Window kTrigger = rows({B, 3, B, 3, B}, {3, 5, 3, 5, 3}, {5, 8, 5, 8, 5});

// rand15() answers from a queue (then 0), counting every call.
class Draws {
public:
    // The installed source points at this object, which must outlive every draw made through it.
    // Tests script it by assigning the queue, which also discards answers left over from the step
    // before.
    Draws() {
        setRandomSource([this] {
            ++calls;
            if (queue.empty()) return 0;
            const int v = queue.front();
            queue.pop_front();
            return v;
        });
    }
    ~Draws() { setRandomSource(nullptr); }
    // A copy would not be the object the source points at, and its destructor would remove the
    // source while the first object still needs it.
    Draws(const Draws&) = delete;
    Draws& operator=(const Draws&) = delete;

    std::deque<int> queue;
    int calls = 0;
};

// Slot i holds the prefix followed by i, so each slot of the table is filled and its text differs
// from the others.
quiz::StatementTable tableOf(int count, const char* prefix) {
    quiz::StatementTable t;
    for (int i = 0; i < count; ++i) t.slots.push_back(std::string(prefix) + std::to_string(i));
    return t;
}

// ---- tables and pays ----

TEST(ZeraDuZuzized, TablesHoldTheStatedRanges) {
    struct Range {
        int symbol;
        int first;
        int last;
    };
    const Range odd[] = {{10, 0, 14}, {8, 15, 24}, {3, 25, 48}, {5, 49, 69}, {4, 70, 77},
                         {7, 78, 82}, {6, 83, 86}, {2, 87, 89}, {B, 90, 99}};
    // The ranges run on from 0 to 99 without a gap, so each entry is checked. The bonus symbol is
    // missing here, which is why only the first, third and fifth reels can show it.
    const Range even[] = {{10, 0, 16}, {8, 17, 29}, {3, 30, 55}, {5, 56, 79},
                          {4, 80, 87}, {7, 88, 92}, {6, 93, 96}, {2, 97, 99}};
    for (const Range& r : odd) {
        for (int i = r.first; i <= r.last; ++i) EXPECT_EQ(ZeraDuZuzizedScreen::kReel135[i], r.symbol) << i;
    }
    for (const Range& r : even) {
        for (int i = r.first; i <= r.last; ++i) EXPECT_EQ(ZeraDuZuzizedScreen::kReel24[i], r.symbol) << i;
    }
    const auto& reels = ZeraDuZuzizedScreen::rules().reels;
    for (int reel = 0; reel < 5; ++reel) {
        // The index counts from 0, so the even indices 0, 2 and 4 are reels 1, 3 and 5.
        EXPECT_EQ(reels[static_cast<size_t>(reel)],
                  reel % 2 == 0 ? ZeraDuZuzizedScreen::kReel135 : ZeraDuZuzizedScreen::kReel24);
    }
}

TEST(ZeraDuZuzized, LinePays) {
    struct Case {
        const char* name;
        SymbolList line;
        int coins;
        int64_t win;
        int symbol;
        int cells;
    };
    // The win is for all coins on the line: a lone 6 pays 2 a coin, so 6 at three coins. Symbol
    // and cells tell which run to show, and both are 0 when nothing pays. The symbol 9 stands in
    // as the wild here; neither reel table holds it.
    const Case cases[] = {
        {"a single 2 pays and shows one cell", {2, 3, 4, 5, 8}, 1, 2, 2, 1},
        {"2 2 and another", {2, 2, 3, 4, 5}, 1, 20, 2, 2},
        {"five 2s at 5 coins", {2, 2, 2, 2, 2}, 5, 12500, 2, 5},
        {"6 6 7: a run of two 6s", {6, 6, 7, 3, 3}, 1, 10, 6, 2},
        {"7 alone", {7, 3, 3, 3, 3}, 1, 2, 7, 1},
        {"6 alone at 3 coins", {6, 5, 5, 5, 5}, 3, 6, 6, 1},
        {"3 3 and another: nothing shown", {3, 3, 5, 3, 3}, 1, 0, 0, 0},
        {"3 3 3", {3, 3, 3, 5, 5}, 1, 15, 3, 3},
        {"10 x5", {10, 10, 10, 10, 10}, 2, 100, 10, 5},
        {"4 4 4 4", {4, 4, 4, 4, 8}, 1, 100, 4, 4},
        {"the bonus symbol leads: nothing", {B, 2, 2, 2, 2}, 1, 0, 0, 0},
        {"five bonus symbols: nothing", {B, B, B, B, B}, 1, 0, 0, 0},
        {"the bonus symbol ends a run", {8, 8, B, 8, 8}, 1, 0, 0, 0},
        {"a 2 before the bonus symbol", {2, B, 2, 2, 2}, 1, 2, 2, 1},
        {"the run rule's wild counts for the type, undoubled", {5, 9, 5, 3, 3}, 1, 25, 5, 3},
        {"leading wilds take the type", {9, 9, 8, 3, 3}, 1, 10, 8, 3},
        {"wilds alone pay nothing", {9, 9, 9, 9, 9}, 1, 0, 0, 0},
        {"a wild does not extend the bonus symbol", {B, 9, 9, 3, 3}, 1, 0, 0, 0},
    };
    const auto& rules = ZeraDuZuzizedScreen::rules();
    for (const Case& c : cases) {
        const auto pay = rules.evaluateLine(c.line, c.coins);
        EXPECT_EQ(pay.win, c.win) << c.name;
        EXPECT_EQ(pay.symbol, c.symbol) << c.name;
        EXPECT_EQ(pay.cells, c.cells) << c.name;
    }
}

TEST(ZeraDuZuzized, PaylinePiecesLeaveEveryBoxOfTheRunFree) {
    const auto& rules = ZeraDuZuzizedScreen::rules();
    struct Case {
        int line;
        int run;
        std::vector<five_reel::PaylinePiece> pieces;
    };
    // A run of one keeps the line in a single piece from 0 to 493. A run of two on the first line
    // keeps 0 to 13 and 119 to 486, leaving out the stretch between them. A run of five keeps only
    // four short pieces of 13.
    const Case cases[] = {
        {0, 1, {{0, 493, 208, 203}}},
        {0, 2, {{0, 13, 208, 203}, {119, 486, 329, 203}}},
        {0, 5, {{0, 13, 208, 203}, {134, 147, 329, 203}, {243, 256, 451, 203}, {365, 378, 573, 203}}},
        {3, 3, {{0, 13, 208, 50}, {123, 136, 330, 41}, {247, 486, 452, 51}}},
        {5, 4, {{0, 13, 208, 100}, {123, 136, 330, 100}, {247, 260, 451, 95}, {370, 487, 573, 100}}},
        {8, 5, {{0, 20, 200, 157}, {123, 136, 330, 153}, {247, 260, 451, 149}, {370, 383, 573, 150}}},
        {8, 1, {{0, 493, 200, 157}}},
    };
    for (const Case& c : cases) {
        const auto got = five_reel::runPieces(rules.paylines[static_cast<size_t>(c.line)],
                                              rules.paylineRuns[static_cast<size_t>(c.line)], c.run, 493);
        ASSERT_EQ(got.size(), c.pieces.size()) << c.line << " " << c.run;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].left, c.pieces[i].left) << c.line << " " << c.run << " " << i;
            EXPECT_EQ(got[i].right, c.pieces[i].right) << c.line << " " << c.run << " " << i;
            EXPECT_EQ(got[i].x, c.pieces[i].x) << c.line << " " << c.run << " " << i;
            EXPECT_EQ(got[i].y, c.pieces[i].y) << c.line << " " << c.run << " " << i;
        }
    }
    // The picture number does not follow from the index: index 7 names picture 9, while index 8
    // names picture 8.
    EXPECT_STREQ(rules.paylines[7].file, "..\\gfx\\SlotPaylines\\1Payline9.PSD");
    EXPECT_STREQ(rules.paylines[8].file, "..\\gfx\\SlotPaylines\\1Payline8.PSD");
}

TEST(ZeraDuZuzized, QuizReturnAnsweredAtRandom) {
    // Wrong after k right answers with chance 1/2^(k+1), nine right with 1/2^9: 3195/256 total bets.
    EXPECT_EQ(QuizBonus::expectedRandomAward(), 3195.0L / 256.0L);
    // 32768 is 327 x 100 + 68, so under the remainder by 100 the entries 0 to 67 come up 328 times
    // and the rest 327 times. Ten bonus entries make 3270.
    const long double q = 3270.0L / 32768.0L;  // entries 90-99 come up 327 times in 32768
    // A reel shows three cells, so it misses the symbol with chance (1 - q) cubed. The three reels
    // are independent, hence the second cube.
    const long double reel = 1 - (1 - q) * (1 - q) * (1 - q);
    EXPECT_NEAR(static_cast<double>(ZeraDuZuzizedScreen::triggerChance()),
                static_cast<double>(reel * reel * reel), 1e-15);
}

// ---- statements ----

TEST(QuizStatements, FactFontWidthsAndCells) {
    // Built on a null pointer, so measuring text has to work without anything to draw with.
    FactFont font(nullptr);
    struct Case {
        char c;
        int width;
        int cell;
    };
    const Case cases[] = {{' ', 20, 0},  {'!', 9, 1},   {'0', 16, 16}, {'A', 22, 33}, {'W', 27, 55},
                          {'a', 17, 65}, {'m', 23, 77}, {'}', 12, 93}, {'~', 0, -1},  {'\r', 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(font.glyphWidth(c.c), c.width) << c.c;
        EXPECT_EQ(font.glyphIndex(c.c), c.cell) << c.c;
    }
    // The CR adds nothing: 22 + 17 + 20 = 59. This matters because statements from files with CR
    // LF ends keep their CR.
    EXPECT_EQ(font.textWidth("Aa \r"), 22 + 17 + 20);
}

TEST(QuizStatements, FilesSplitAtLineFeeds) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> slots;
    };
    const Case cases[] = {
        {"LF ends", "one\ntwo\n", {"one", "two"}},
        {"runs of LF are one separator", "\n\none\n\n\ntwo", {"one", "two"}},
        {"CR LF keeps the CR; a blank CR line takes a slot", "one\r\n\r\ntwo\r\n", {"one\r", "\r", "two\r"}},
        {"empty", "", {}},
        {"a NUL ends the text", std::string("one\n\0two\n", 9), {"one"}},
    };
    // Only LF separates, so a line holding just a CR counts as text and takes a slot. The NUL case
    // passes its length of 9, since a plain literal would already stop at the NUL and prove
    // nothing.
    for (const Case& c : cases) EXPECT_EQ(quiz::parseStatements(c.bytes).slots, c.slots) << c.name;

    std::string many;
    for (int i = 0; i < 150; ++i) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely on a literal + std::string.
        many += 's';
        many += std::to_string(i);
        many += '\n';
    }
    // The table holds 100 statements; of the 150 given, s100 to s149 are dropped.
    const auto kept = quiz::parseStatements(many);
    ASSERT_EQ(kept.filled(), 100);
    EXPECT_EQ(kept.slots[99], "s99");

    // A line is cut at 255 bytes and its other 45 are thrown away. Were they carried into a slot
    // of their own, "next" would move from slot 1 to slot 2.
    const auto cut = quiz::parseStatements(std::string(300, 'x') + "\nnext");
    ASSERT_EQ(cut.filled(), 2);
    EXPECT_EQ(cut.slots[0], std::string(255, 'x'));
    EXPECT_EQ(cut.slots[1], "next");  // the slot numbers stay
}

class QuizFiles : public fivereeltest::ScreenTest {};

TEST_F(QuizFiles, AMissingOrEmptyFileIsALoadErrorAndLeavesItsTableEmpty) {
    // The error list outlives a single load, so it is emptied before each check and once more at
    // the end to leave nothing for other tests.
    clearLoadErrors();
    EXPECT_EQ(quiz::loadStatements("..\\quiz\\Facts.txt").filled(), 0);
    EXPECT_EQ(loadErrors(), std::vector<std::string>{"..\\quiz\\Facts.txt"});

    std::filesystem::create_directories(root_ / "quiz");
    std::ofstream(root_ / "quiz" / "fiction.txt", std::ios::binary) << "Cats bark.\r\nFish fly.\r\n";
    // The file exists but holds only separators. Having no statement counts as a load error just
    // as a missing file does.
    std::ofstream(root_ / "quiz" / "empty.txt", std::ios::binary) << "\n\n";
    clearLoadErrors();
    // The path differs in case from the directory and file made above, so the lookup has to ignore
    // case as well as turn the backslashes into a path under the root.
    const auto read = quiz::loadStatements("..\\Quiz\\Fiction.txt");
    EXPECT_EQ(read.slots, (std::vector<std::string>{"Cats bark.\r", "Fish fly.\r"}));
    EXPECT_TRUE(loadErrors().empty());
    EXPECT_EQ(quiz::loadStatements("..\\quiz\\empty.txt").filled(), 0);
    EXPECT_EQ(loadErrors(), std::vector<std::string>{"..\\quiz\\empty.txt"});
    clearLoadErrors();
}

class NextStatement : public ::testing::Test {
protected:
    // The flags live outside nextStatement and are changed by it, so they carry over from one call
    // to the next within a test.
    std::array<int32_t, 100> factUsed{};
    std::array<int32_t, 100> fictionUsed{};
    quiz::StatementTable facts = tableOf(100, "fact ");
    quiz::StatementTable fictions = tableOf(100, "fiction ");
    Draws draws;

    quiz::Choice next() { return quiz::nextStatement(facts, fictions, factUsed, fictionUsed); }
};

TEST_F(NextStatement, TwoFullFilesMakeThePartsDrawsOnly) {
    // The first draw picks the kind by its parity, and each following draw proposes a slot until
    // an unused one comes up.
    draws.queue = {4, 7};  // even: a fact; slot 7
    auto c = next();
    EXPECT_EQ(draws.calls, 2);
    EXPECT_EQ(c.isFact, 1);
    EXPECT_EQ(c.index, 7);
    EXPECT_TRUE(c.shown);
    EXPECT_EQ(factUsed[7], 1);
    // Slot 7 is used among the facts only; the two kinds keep separate flags. The call takes 3 and
    // 107 and leaves 7 and 12 undrawn, so the count rises by two, to 4.
    draws.queue = {3, 107, 7, 12};  // odd: a fiction; slot 7 (107 % 100), free
    c = next();
    EXPECT_EQ(draws.calls, 4);
    EXPECT_EQ(c.isFact, 0);
    EXPECT_EQ(c.index, 7);
    draws.queue = {0, 7, 12};  // a fact: slot 7 is used, 12 is not
    c = next();
    // Three more draws: the kind, the refused slot 7, and 12.
    EXPECT_EQ(draws.calls, 7);
    EXPECT_EQ(c.index, 12);
}

TEST_F(NextStatement, TheLastUnusedSlotThenAFreshStart) {
    factUsed.fill(1);
    factUsed[42] = 0;
    fictionUsed.fill(1);
    fictionUsed[3] = 0;
    // 2 chooses a fact, 5 and 41 are refused as used, and 42 is the one slot left. With one slot
    // free the search simply goes on drawing until it is hit.
    draws.queue = {2, 5, 41, 42};
    auto c = next();
    EXPECT_EQ(c.index, 42);
    EXPECT_EQ(c.isFact, 1);
    // Every fact is used now: the next call clears them first, whatever kind it then draws; the
    // fictions, one short of full, stay.
    draws.queue = {1, 3};
    c = next();
    EXPECT_EQ(c.isFact, 0);
    EXPECT_EQ(c.index, 3);
    // Zero, not one: the facts were cleared, but the statement drawn was a fiction. Its slot 3
    // brought the fictions to 100, so the following call clears those and marks only slot 9.
    EXPECT_EQ(std::count(factUsed.begin(), factUsed.end(), 1), 0);
    EXPECT_EQ(std::count(fictionUsed.begin(), fictionUsed.end(), 1), 100);
    draws.queue = {1, 9};
    c = next();
    EXPECT_EQ(std::count(fictionUsed.begin(), fictionUsed.end(), 1), 1);
    EXPECT_EQ(fictionUsed[9], 1);
}

TEST_F(NextStatement, AKindWithoutStatementsIsNeverChosen) {
    facts = {};
    factUsed[5] = 1;
    // The kind is still drawn and the answer used up, though only fictions can be chosen; 5 is
    // then the slot. The flag set on fact 5 does not block fiction 5.
    draws.queue = {0, 5};  // even would be a fact
    const auto c = next();
    EXPECT_EQ(c.isFact, 0);
    EXPECT_EQ(c.index, 5);
    EXPECT_EQ(factUsed[5], 1);  // the empty kind's flags are left as they are
}

TEST_F(NextStatement, AShortFileDrawsOnlyItsFilledSlots) {
    facts = tableOf(3, "fact ");
    factUsed[0] = 1;
    // 50 and 99 lie past the three filled slots and are refused, not folded into range: 50 % 3
    // would have given slot 2 at once. Slot 0 is used, so the fifth draw decides.
    draws.queue = {0, 50, 99, 0, 2};
    auto c = next();
    EXPECT_EQ(c.index, 2);
    EXPECT_EQ(draws.calls, 5);
    factUsed[1] = 1;
    // Its three statements are used: "all used" is all filled slots used.
    draws.queue = {0, 0};
    c = next();
    EXPECT_EQ(c.index, 0);
    // All three flags were cleared and slot 0 marked again. Without the clearing no filled slot
    // would be free, and the search could not end.
    EXPECT_EQ(std::count(factUsed.begin(), factUsed.end(), 1), 1);
}

TEST_F(NextStatement, WithBothFilesEmptyTheStatementIsEmptyAndJudgedByTheDraw) {
    facts = {};
    fictions = {};
    for (int parity : {0, 1}) {
        // A single draw for the kind; with nothing to choose from, no slot is marked.
        draws.queue = {parity};
        const auto c = next();
        EXPECT_FALSE(c.shown);
        EXPECT_EQ(c.isFact, parity == 0 ? 1 : 0);
    }
    EXPECT_EQ(std::count(factUsed.begin(), factUsed.end(), 1), 0);
    EXPECT_EQ(std::count(fictionUsed.begin(), fictionUsed.end(), 1), 0);

    // The tables of this quiz are left unfilled, so its text is empty, yet the draw of 1 still
    // makes it a fiction and an answer can be judged.
    QuizBonus q(factUsed, fictionUsed);
    draws.queue = {1};
    q.nextStatement();
    EXPECT_EQ(q.wrappedStatement, "");
    EXPECT_EQ(q.statementIsFact, 0);
}

TEST(QuizStatements, Wrap) {
    struct Case {
        const char* name;
        std::string text;
        std::string wrapped;
    };
    // "aaaa" is 68 pixels and a space 20: four words and their spaces fill 352, so the fifth wraps
    // (264 + 68 still fits).
    const Case cases[] = {
        {"fits on one line", "Cats purr.", "Cats purr. "},
        {"runs of spaces are one", "  Cats   purr.  ", "Cats purr. "},
        {"four words a line", "aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa",
         "aaaa aaaa aaaa aaaa \r\naaaa aaaa aaaa aaaa \r\naaaa "},
        {"a first word over 350 starts with an empty line", std::string(14, 'W') + " x",
         "\r\n" + std::string(14, 'W') + " \r\nx "},
        {"empty", "", ""},
    };
    // Each word keeps a space after it, the last one too, and a break is CR LF. A word wraps when
    // it would pass 350 pixels, even on an empty line: fourteen W are 378 wide, so that text
    // begins with a break.
    for (const Case& c : cases) EXPECT_EQ(quiz::wrapStatement(c.text), c.wrapped) << c.name;
    // Not bounded to 255 bytes.
    std::string long_;
    // 600 bytes go in. The cut at 255 belongs to reading the files, not to wrapping.
    for (int i = 0; i < 120; ++i) long_ += "word ";
    EXPECT_GT(quiz::wrapStatement(long_).size(), 255u);
}

TEST(QuizStatements, LayoutDrawsTenLinesFromTheLeft) {
    std::string text;
    for (int i = 0; i < 48; ++i) text += "aaaa ";  // 12 lines of four
    const std::string wrapped = quiz::wrapStatement(text);
    const auto placed = quiz::layoutStatement(wrapped, 49);
    ASSERT_FALSE(placed.empty());
    // Lines count from 0, so the last placed line is the tenth; the words of lines eleven and
    // twelve are dropped.
    EXPECT_EQ(placed.back().line, 9);
    int perLine[10] = {};
    for (const auto& w : placed) ++perLine[w.line];
    EXPECT_EQ(perLine[0], 5);  // four words and the CR that ends the line, which draws nothing
    EXPECT_EQ(perLine[9], 5);
    EXPECT_EQ(placed[0].x, 49);
    // The next word starts after the width of "aaaa" and a space, 68 + 20 = 88.
    EXPECT_EQ(placed[1].x, 49 + 88);
    EXPECT_EQ(placed[4].word, "\r");
    EXPECT_EQ(placed[5].line, 1);
    EXPECT_EQ(placed[5].x, 49);
    // The empty first line of an over-wide first word keeps its place.
    const std::string wideWrapped = quiz::wrapStatement(std::string(14, 'W'));
    const auto wide = quiz::layoutStatement(wideWrapped, 49);
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0].word, "\r");
    EXPECT_EQ(wide[1].line, 1);
}

// ---- the quiz on its own ----

class Quiz : public ::testing::Test {
protected:
    // The seed is set with the pin off and the pin is put on afterwards; TearDown takes it off so
    // that it does not outlast the test. The answers are chosen from statementIsFact, so the
    // results do not hang on which statements are drawn.
    void SetUp() override {
        pinRandomSeed(false);
        seedRandom(77);
        pinRandomSeed(true);
        quiz.facts = tableOf(100, "fact ");
        quiz.fictions = tableOf(100, "fiction ");
    }
    void TearDown() override { pinRandomSeed(false); }

    void clickBox(const auto& box) {
        const Point p = centre(box);
        quiz.click(p.x, p.y, kBet, now);
    }
    // 'R' a right answer, 'W' a wrong one, 'T' takes the prize; then the timed screens run to the award.
    int64_t play(const std::string& answers) {
        // begin runs on the same quiz for each round, so a right-answer count left from the round
        // before has to be gone after the first click. The used flags do carry over.
        quiz.begin();
        quiz.click(700, 50, kBet, now);  // the start screen: any click
        EXPECT_EQ(quiz.state, QuizBonus::kQuestion);
        EXPECT_EQ(quiz.rightAnswers, 0);
        for (char a : answers) {
            EXPECT_EQ(quiz.state, QuizBonus::kQuestion) << answers;
            const bool fact = quiz.statementIsFact == 1;
            if (a == 'T') {
                clickBox(QuizBonus::kTakePrizeBox);
            } else {
                // The fact box is right for a fact and also the wrong answer to a fiction, so it
                // is clicked when "wants right" and "is a fact" agree.
                clickBox((a == 'R') == fact ? QuizBonus::kFactBox : QuizBonus::kFictionBox);
            }
            for (int i = 0; i < 10 && quiz.state != QuizBonus::kQuestion && quiz.state != QuizBonus::kAward;
                 ++i) {
                // Each step is just past the 2000 ms of a timed screen, so one update leaves it.
                // The loop ends at the next question or at the award, and its limit of ten keeps a
                // stuck screen from hanging the test.
                now += 2001;
                EXPECT_FALSE(quiz.update(kBet, now));
            }
        }
        EXPECT_EQ(quiz.state, QuizBonus::kAward) << answers;
        // The award screen is still up at exactly 2000 ms; one more millisecond makes update
        // report the end.
        now += 2000;
        EXPECT_FALSE(quiz.update(kBet, now));
        now += 1;
        EXPECT_TRUE(quiz.update(kBet, now));
        return quiz.quizPrize;
    }

    static constexpr int64_t kBet = 45;
    std::array<int32_t, 100> factUsed{};
    std::array<int32_t, 100> fictionUsed{};
    // Declared after the two flag arrays because it is constructed from them, and members are
    // initialised in the order of their declaration.
    QuizBonus quiz{factUsed, fictionUsed};
    uint32_t now = 5000;
};

TEST_F(Quiz, LadderConsolationAndPerfectRound) {
    struct Case {
        const char* answers;
        int times;
    };
    // Taking the prize pays the rung reached, while a wrong answer falls back to a lower
    // guarantee: with eight right, taking gives 250 bets and a mistake 150. With none right both
    // give 5. The ninth right answer ends the quiz without a tenth question.
    const Case cases[] = {
        {"T", 5},           {"W", 5},           {"RT", 10},         {"RRRW", 50},    {"RRRRRRW", 150},
        {"RRRRRRRRT", 250}, {"RRRRRRRRW", 150}, {"RRRRRRRRR", 300}, {"RRRRRT", 100},
    };
    for (const Case& c : cases) EXPECT_EQ(play(c.answers), c.times * kBet) << c.answers;
    // 300 times the bet of 45.
    EXPECT_EQ(play("RRRRRRRRR"), 13500);
}

TEST_F(Quiz, TimedScreensAndTheAmountStep) {
    quiz.begin();
    quiz.rightAnswers = 4;  // the start screen shows the last quiz's count until its click
    // Any point passes the start screen, and the same click resets the count set above.
    quiz.click(0, 0, kBet, now);
    EXPECT_EQ(quiz.rightAnswers, 0);
    // Clicks outside the boxes do nothing.
    quiz.click(20, 20, kBet, now);
    EXPECT_EQ(quiz.state, QuizBonus::kQuestion);
    clickBox(quiz.statementIsFact ? QuizBonus::kFactBox : QuizBonus::kFictionBox);
    EXPECT_EQ(quiz.state, QuizBonus::kRight);
    EXPECT_EQ(quiz.rightAnswers, 1);  // the amount steps up while "Correct" shows
    quiz.click(60, 420, kBet, now);   // no clicks in the timed screens
    EXPECT_EQ(quiz.state, QuizBonus::kRight);
    // Exactly 2000 ms keeps the screen up; the limit has to be passed, so 2001 brings the next
    // question.
    now += 2000;
    quiz.update(kBet, now);
    EXPECT_EQ(quiz.state, QuizBonus::kRight);
    now += 1;
    quiz.update(kBet, now);
    EXPECT_EQ(quiz.state, QuizBonus::kQuestion);
    // Wrong to the award: just over 4000 ms.
    clickBox(quiz.statementIsFact ? QuizBonus::kFictionBox : QuizBonus::kFactBox);
    EXPECT_EQ(quiz.state, QuizBonus::kWrong);
    now += 2001;
    quiz.update(kBet, now);
    EXPECT_EQ(quiz.state, QuizBonus::kAward);
    // One right answer had raised the amount to 10 bets, but the mistake drops it to the
    // consolation of 5.
    EXPECT_EQ(quiz.quizPrize, 5 * kBet);
    now += 2000;
    EXPECT_FALSE(quiz.update(kBet, now));
    now += 1;
    EXPECT_TRUE(quiz.update(kBet, now));
    // Back to 0 once the award is over, so the quiz is no longer in one of its own screens.
    EXPECT_EQ(quiz.state, 0);
}

TEST_F(Quiz, EachQuestionMarksItsStatementUsed) {
    play("RRRRRRRRR");
    const auto used = std::count(factUsed.begin(), factUsed.end(), 1) +
                      std::count(fictionUsed.begin(), fictionUsed.end(), 1);
    // Exactly nine, so a perfect round draws no further statement after its last answer.
    EXPECT_EQ(used, 9);
    EXPECT_FALSE(quiz.wrappedStatement.empty());
}

// ---- the machine ----

// The machine with every jingle it plays logged.
class Heard : public Zera {
public:
    std::vector<int> jingles;

protected:
    // Logs the index and then passes the call on, so the machine plays as it would without the
    // log.
    void playJingle(int index, int percent) override {
        jingles.push_back(index);
        Zera::playJingle(index, percent);
    }
};

class ZeraScreen : public fivereeltest::ScreenTest {
protected:
    // The window must be queued before the clicks, because the coin button starts the spin. Line
    // button 0 plays one line and 4 plays nine; coin button 0 bets one coin a line. Running out
    // states 2 and 3 brings the machine to showing its wins.
    void spinLines(Zera& m, const five_reel::Window& window, int lineButton, int coinButton = 0) {
        const auto& layout = m.machineRules().layout;
        m.forced.push_back(window);
        clickOn(m, layout.lineButtons[static_cast<size_t>(lineButton)]);
        clickOn(m, layout.coinButtons[static_cast<size_t>(coinButton)]);
        ASSERT_EQ(m.spinState, 2);
        runWhile(m, 2);
        runWhile(m, 3);
    }
    void clickAt(Zera& m, const auto& box) {
        const Point p = fivereeltest::centre(box);
        m.handleClick(p.x, p.y);
    }
    // Runs the intro and clicks past the start screen.
    void intoQuestion(Zera& m) {
        runWhile(m, kShowWins);
        ASSERT_EQ(m.spinState, kIntro);
        runWhile(m, kIntro);
        // While the quiz runs, spinState holds the quiz's own state values, so both can be
        // compared and run with the same helpers.
        ASSERT_EQ(m.spinState, QuizBonus::kStart);
        m.handleClick(700, 50);
        ASSERT_EQ(m.spinState, QuizBonus::kQuestion);
    }
    // Looks up the kind of the current statement, so it works whichever statement was drawn.
    void answerRight(Zera& m) {
        clickAt(m, m.quiz.statementIsFact ? QuizBonus::kFactBox : QuizBonus::kFictionBox);
    }
};

TEST_F(ZeraScreen, TheBonusSymbolOnReelsOneThreeAndFiveArmsTheQuizWhateverTheLines) {
    struct Case {
        const char* name;
        five_reel::Window window;
        int lineButton;
        int armed;
        int64_t win;
    };
    // Rows do not matter: in the mixed case the symbol is at the bottom of reels 1 and 3 and at
    // the top of reel 5. That case also pays 2 for the lone 2 in the middle row, so arming the
    // quiz does not cancel a line win.
    const Case cases[] = {
        {"top row, one line played", kTrigger, 0, 1, 0},
        {"top row, nine lines", kTrigger, 4, 1, 0},
        {"mixed rows, a 2 on line 1", rows({3, 5, 3, 5, B}, {2, 8, 5, 8, 5}, {B, 3, B, 3, 8}), 0, 1, 2},
        {"reels 1 and 3 only", rows({B, 3, B, 3, 5}, {3, 5, 3, 5, 3}, {5, 8, 5, 8, 8}), 4, 0, 0},
        {"reels 2 and 4 never hold it", kBlank, 4, 0, 0},
    };
    for (const Case& c : cases) {
        Zera m;
        ready(m);
        spinLines(m, c.window, c.lineButton);
        EXPECT_EQ(m.bonusTriggered, c.armed) << c.name;
        EXPECT_EQ(FiveReelGameTestAccess::showScatter(m), c.armed) << c.name;
        EXPECT_EQ(m.win, c.win) << c.name;
        for (int cell = 0; cell < 15; ++cell) {
            if (c.window[static_cast<size_t>(cell)] == B) {
                // Bonus symbols light up only when the quiz is armed; the two on reels 1 and 3
                // alone must stay unlit.
                EXPECT_EQ(FiveReelGameTestAccess::cellHighlight(m)[static_cast<size_t>(cell)], c.armed)
                    << c.name << " " << cell;
            }
        }
    }
}

TEST_F(ZeraScreen, JinglesOfTheReelsAndTheWins) {
    struct Case {
        const char* name;
        five_reel::Window window;
        std::vector<int> jingles;  // after the pull (5)
    };
    // A reel plays one jingle at most: the 2 wins over the bonus symbol below it, giving 9 and no
    // 8. After the reels, three 7s give 10 and three 6s give 11, and with both on the window only
    // 10 is heard.
    const Case cases[] = {
        {"a 2 and a 1 on reel 1: the cash jingle",
         rows({2, 3, 5, 3, 5}, {B, 5, 3, 5, 3}, {5, 8, 5, 8, 8}),
         {9}},
        {"1s on reels 1, 3, 5", kTrigger, {8, 8, 8}},
        {"7 7 7 on line 1", rows({3, 5, 3, 5, 3}, {7, 7, 7, 8, 5}, {8, 3, 8, 3, 8}), {10}},
        {"6 6 6 and 7 7 7", rows({6, 6, 6, 5, 3}, {7, 7, 7, 8, 5}, {8, 3, 8, 3, 8}), {10}},
        {"6 6 6", rows({3, 5, 3, 5, 3}, {6, 6, 6, 8, 5}, {8, 3, 8, 3, 8}), {11}},
        {"7 7: a run of two", rows({3, 5, 3, 5, 3}, {7, 7, 3, 8, 5}, {8, 3, 8, 3, 8}), {}},
    };
    for (const Case& c : cases) {
        Heard m;
        ready(m);
        spinLines(m, c.window, 4);
        std::vector<int> expected{5};
        expected.insert(expected.end(), c.jingles.begin(), c.jingles.end());
        EXPECT_EQ(m.jingles, expected) << c.name;
    }
}

TEST_F(ZeraScreen, CollectOrResetAsATable) {
    struct Case {
        int state;
        int64_t win;
        int armed;
        Input from;
        int next;
    };
    // Click and key differ when the quiz is armed. A click goes straight to the intro, with or
    // without a win. A key collects a win into the round-over state, and with no win it changes
    // nothing, so it cannot skip past the quiz.
    const Case cases[] = {
        {kShowWins, 30, 0, Input::Click, kRoundOver}, {kShowWins, 30, 1, Input::Click, kIntro},
        {kShowWins, 0, 1, Input::Click, kIntro},      {kShowWins, 0, 0, Input::Click, kIdle},
        {kShowWins, 30, 1, Input::Key, kRoundOver},   {kShowWins, 30, 0, Input::Key, kRoundOver},
        {kShowWins, 0, 1, Input::Key, kShowWins},     {kShowWins, 0, 0, Input::Key, kIdle},
        {kRoundOver, 0, 0, Input::Click, kIdle},      {kRoundOver, 0, 1, Input::Click, kRoundOver},
        {kRoundOver, 0, 1, Input::Key, kRoundOver},   {kRoundOver, 0, 0, Input::Key, kIdle},
        {kIntro, 0, 1, Input::Click, kIntro},         {2, 0, 0, Input::Key, 2},
    };
    for (const Case& c : cases) {
        Zera m;
        ready(m, 100);
        FiveReelGameTestAccess::setState(m, c.state);
        ReelMoneyTestAccess::setWin(m, c.win);
        FiveReelGameTestAccess::setBonusTriggered(m, c.armed);
        m.collectOrReset(c.from);
        EXPECT_EQ(m.spinState, c.next) << c.state << " " << c.win << " " << c.armed;
        // The win is credited in every row, whichever state follows; rows without a win leave the
        // 100 credits as they were.
        EXPECT_EQ(m.credits, 100 + c.win) << c.state << " " << c.win << " " << c.armed;
    }
}

TEST_F(ZeraScreen, RoundOverWaitsThenGoesToTheIntroOrBackToShowWins) {
    for (int armed : {0, 1}) {
        Zera m;
        ready(m);
        spinLines(m, rows({2, 3, 5, 3, 5}, {2, 2, 3, 5, 3}, {5, 8, 5, 8, 8}), 4);
        // Set by hand after the spin, since this window has no bonus symbols and would leave the
        // quiz unarmed.
        FiveReelGameTestAccess::setBonusTriggered(m, armed);
        ASSERT_GT(m.win, 0);
        m.handleKey(13);
        ASSERT_EQ(m.spinState, kRoundOver);
        // Still waiting after 740 ms and moved on by 760, so the delay lies between the two.
        frame(m, 740);
        EXPECT_EQ(m.spinState, kRoundOver);
        frame(m, 20);
        EXPECT_EQ(m.spinState, armed ? kIntro : kShowWins) << armed;
    }
}

TEST_F(ZeraScreen, ThePerfectQuizIsBookedAndCountedUp) {
    Zera m;
    ready(m);
    ReelMoneyTestAccess::setDenomination(m, 2);
    spinLines(m, kTrigger, 4);
    ASSERT_EQ(m.spinState, kShowWins);
    // Read after the spin, so the bet is already in it and the later difference is the award
    // alone.
    const float wonLossBefore = currentPlayer.statFloat(PlayerStat::WonLoss, 37);
    // The quiz follows the first line-cycle step and the one-second intro.
    frame(m, 1240);
    EXPECT_EQ(m.spinState, kShowWins);
    frame(m, 20);
    EXPECT_EQ(m.spinState, kIntro);
    m.handleKey(13);  // keys do not skip the intro
    m.handleClick(700, 50);
    frame(m, 990);
    EXPECT_EQ(m.spinState, kIntro);
    frame(m, 20);
    ASSERT_EQ(m.spinState, QuizBonus::kStart);
    m.handleKey('M');  // no spin from the quiz
    EXPECT_EQ(m.spinState, QuizBonus::kStart);
    m.handleClick(700, 50);
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(m.spinState, QuizBonus::kQuestion) << i;
        answerRight(m);
        runWhile(m, QuizBonus::kRight, 100);
    }
    ASSERT_EQ(m.spinState, QuizBonus::kPerfect);
    runWhile(m, QuizBonus::kPerfect, 100);
    ASSERT_EQ(m.spinState, QuizBonus::kAward);
    // Nothing is booked while the award is on screen; it is credited when that screen ends.
    EXPECT_TRUE(m.bonusCredits.empty());
    runWhile(m, QuizBonus::kAward, 100);
    ASSERT_EQ(m.spinState, kShowWins);
    EXPECT_EQ(m.bonusTriggered, 0);
    // The total bet is nine lines at one coin, so a perfect round gives 300 x 9 = 2700.
    EXPECT_EQ(m.bonusCredits, std::vector<int64_t>{300 * 9});
    // Checked as a sum because the count-up moves credits from win to paid and may already have
    // begun.
    EXPECT_EQ(m.win + m.paid, 2700);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 37), 2700);
    EXPECT_FLOAT_EQ(currentPlayer.statFloat(PlayerStat::WonLoss, 37), wonLossBefore + 2700 * 0.25f);
    // Counted up like any win; the lines and the bonus symbols cycle on until the next round.
    for (int i = 0; i < 2000 && m.win > 0; ++i) frame(m);
    EXPECT_EQ(m.credits, 1000 - 9 + 2700);
    EXPECT_EQ(m.paid, 2700);
    // Longer than the 1260 ms that led to the intro before. The armed flag was cleared, so the
    // quiz does not start again.
    frame(m, 1300);
    EXPECT_EQ(m.spinState, kShowWins);
    m.handleClick(1, 590);
    EXPECT_EQ(m.spinState, kIdle);
}

TEST_F(ZeraScreen, AClickDuringTheCountUpPaysTheRestAndGoesStraightToTheIntro) {
    Zera m;
    ready(m);
    spinLines(m, rows({B, 3, B, 3, B}, {2, 2, 2, 5, 3}, {5, 8, 5, 8, 5}), 4);
    ASSERT_EQ(m.win, 104);  // 2 2 2 on line 1, a single 2 on lines 8 and 9
    m.handleClick(1, 590);
    // No stop in the round-over state, unlike a key press with the same win. All 104 credits are
    // paid first: 1000 - 9 + 104 = 1095.
    EXPECT_EQ(m.spinState, kIntro);
    EXPECT_EQ(m.credits, 1000 - 9 + 104);
}

TEST_F(ZeraScreen, LeavingDuringTheQuizForfeitsIt) {
    Zera m;
    ready(m);
    spinLines(m, kTrigger, 4);
    intoQuestion(m);
    answerRight(m);
    ASSERT_EQ(m.spinState, QuizBonus::kRight);
    const int bank = currentPlayer.bankroll;
    m.settleBeforeLeaving();
    // Only the 991 credits left after the bet are turned into money: 991 x 0.05 is 49.55, cut to
    // 49. The right answer already given adds nothing, and no award or record is written.
    EXPECT_EQ(currentPlayer.bankroll, bank + static_cast<int>((1000 - 9) * 0.05f));
    EXPECT_TRUE(m.bonusCredits.empty());
    EXPECT_EQ(currentPlayer.stat(PlayerStat::LargestBonusWin, 37), 0);
}

TEST_F(ZeraScreen, LeavingAfterTheAwardPaysItsRest) {
    Zera m;
    ready(m);
    spinLines(m, kTrigger, 4);
    intoQuestion(m);
    clickAt(m, QuizBonus::kTakePrizeBox);
    ASSERT_EQ(m.spinState, QuizBonus::kAward);
    runWhile(m, QuizBonus::kAward, 100);
    ASSERT_EQ(m.spinState, kShowWins);
    // Taking the prize before any answer pays the lowest rung, 5 bets of 9 credits.
    ASSERT_EQ(m.win, 45);
    frame(m, 110);  // part of it counted
    const int bank = currentPlayer.bankroll;
    m.settleBeforeLeaving();
    // The result does not depend on how far the count-up got: credits already counted and the rest
    // still due come to 1036, worth 51.8 and cut to 51.
    EXPECT_EQ(currentPlayer.bankroll, bank + static_cast<int>((1000 - 9 + 45) * 0.05f));
}

TEST_F(ZeraScreen, LedgerMovesOnlyByBetsAndWinsQuizIncluded) {
    // The forced trigger window lets the rounds reach the quiz, and the centres of its three boxes
    // are handed over as click points, so answers and taking the prize are part of the run.
    fivereeltest::ledgerProperty<ZeraDuZuzizedScreen>(
        kTrigger,
        {fivereeltest::centre(QuizBonus::kFactBox), fivereeltest::centre(QuizBonus::kFictionBox),
         fivereeltest::centre(QuizBonus::kTakePrizeBox)},
        clock);
}

}  // namespace
