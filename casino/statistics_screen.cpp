/*
 * Shows one machine's figures from currentPlayer and lets the player pick another machine. The
 * screen is in one of three states: the page, the group menu, or one group's machine list.
 * handleClick moves from page to group menu to list and back to the page, and draw picks what to
 * show from the same flags. The page's text is made afresh on each draw by slotStatLines or
 * pokerStatLines, so a new machineId or a reset needs no further update. The machine lists, their
 * pictures and the open flags are all indexed by StatsGroup.
 */
#include "casino/statistics_screen.h"

#include <cstdio>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/screen_factory.h"
#include "casino/shell_pictures.h"
#include "engine/display.h"
#include "engine/window.h"

namespace {

// Item boxes are relative to kMenuOrigin: the first, at (115, 68), lies at (260, 110) on the
// screen. The index of an item is the StatsGroup it opens.
constexpr Box kGroupItems[4] = {
    {115, 68, 280, 35}, {94, 138, 329, 36}, {127, 206, 258, 33}, {154, 271, 208, 33}};
// In the machine lists an item's index plus the list's firstId is the machine id, so the boxes
// must stay in id order. Here the left column holds ids 0 to 8 and the right column 9 to 16.
constexpr Box kTraditionalItems[17] = {
    {5, 92, 202, 20},    {4, 128, 197, 18},   {4, 163, 55, 20},   {3, 198, 131, 23},   {2, 235, 82, 21},
    {3, 270, 136, 22},   {4, 307, 167, 20},   {4, 344, 108, 19},  {3, 380, 187, 21},   {278, 109, 116, 23},
    {278, 144, 228, 22}, {279, 183, 155, 17}, {279, 218, 95, 20}, {279, 255, 228, 19}, {278, 290, 125, 20},
    {277, 325, 113, 19}, {278, 362, 100, 20}};
constexpr Box kSpecialEventItems[10] = {
    {4, 109, 156, 18}, {4, 138, 122, 20}, {4, 168, 175, 15}, {4, 197, 135, 21}, {4, 229, 110, 18},
    {4, 258, 136, 19}, {3, 288, 107, 19}, {3, 318, 116, 20}, {3, 349, 160, 17}, {3, 378, 155, 19}};
constexpr Box kVideoPokerItems[5] = {
    {14, 155, 124, 20}, {16, 193, 221, 19}, {14, 229, 155, 18}, {15, 265, 121, 17}, {15, 301, 213, 21}};
constexpr Box kAnimatedItems[13] = {
    {16, 156, 123, 20},  {17, 193, 126, 18},  {15, 229, 90, 19},   {15, 263, 82, 20},   {15, 300, 136, 19},
    {16, 337, 143, 17},  {326, 138, 135, 19}, {327, 174, 113, 21}, {328, 211, 149, 18}, {328, 247, 75, 20},
    {328, 282, 107, 20}, {327, 319, 153, 21}, {327, 354, 110, 19}};

// In StatsGroup order, which is not id order: Animated (32 to 44) comes before VideoPoker (27 to
// 31). Together the four ranges cover ids 0 to 44 once each. A changed count needs a box array of
// the same length, since draw and handleClick walk the items up to count.
const StatsMachineList kLists[4] = {
    {0, 17, kTraditionalItems},
    {17, 10, kSpecialEventItems},
    {32, 13, kAnimatedItems},
    {27, 5, kVideoPokerItems},
};

// Indexed like kLists; the pictures must match the boxes there, or highlights and clicks land on
// the wrong names.
const char* const kListPictures[4] = {
    "..\\gfx\\Stats\\TraditionalSlotMenu.psd", "..\\gfx\\Stats\\SpecialEventSlotsMenu.psd",
    "..\\gfx\\Stats\\AnimatedSlotMenu.psd", "..\\gfx\\Stats\\VideoPokerMenu.psd"};
const char* const kListHoverPictures[4] = {
    "..\\gfx\\Stats\\TraditionalSlotMenuMO.psd", "..\\gfx\\Stats\\SpecialEventSlotsMenuMO.psd",
    "..\\gfx\\Stats\\AnimatedSlotMenuMO.psd", "..\\gfx\\Stats\\VideoPokerMenuMO.psd"};

// The same range as the VideoPoker row of kLists; the two must change together, or a machine gets
// the wrong kind of page.
bool isPokerId(int id) {
    return id >= 27 && id <= 31;
}

int cell(const PlayerRecord& r, PlayerStat row, int id) {
    return r.stat(row, id);
}

std::string count(int value) {
    return std::to_string(value);
}

std::string averageBet(const PlayerRecord& r, int id) {
    const int bets = cell(r, PlayerStat::Bets, id);
    // No bets yet would mean dividing by zero.
    if (bets < 1) return "$0";
    return BitmapFont::formatDollarsCents(r.statFloat(PlayerStat::MoneyBet, id) / static_cast<float>(bets));
}

// What came back as a share of what was bet: stake plus net result over stake. With $200 bet and a
// net loss of $10 this is 190 / 200, shown as 95.00%. With nothing bet, formatStatPercent gives
// 0%.
std::string returnOnBets(const PlayerRecord& r, int id) {
    const double moneyBet = r.statFloat(PlayerStat::MoneyBet, id);
    return formatStatPercent(moneyBet + r.statFloat(PlayerStat::WonLoss, id), moneyBet);
}

}  // namespace

std::string formatStatPercent(double numerator, double denominator) {
    // Written as a negated test so that a NaN denominator also ends here.
    if (!(denominator > 0)) return "0%";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%", numerator / denominator * 100.0);
    return text;
}

std::string formatTimePlayed(int seconds) {
    char text[64];
    // The remainder of the hour is taken before the minutes: 7385 seconds is 2 hours with 185
    // left, which makes 3 min 5 sec.
    std::snprintf(text, sizeof text, "%d hrs %d min %d sec", seconds / 3600, seconds % 3600 / 60,
                  seconds % 60);
    return text;
}

std::string formatWinPerHour(float wonLoss, int secondsPlayed) {
    // Guards the division below. As an example of the rate, $5 won in 600 seconds is 5 * 3600 /
    // 600 = $30 per hour.
    if (secondsPlayed < 1) return "$0.00";
    // Scaled before dividing, so less than an hour of play still gives a rate.
    return BitmapFont::formatDollarsCents(static_cast<double>(wonLoss) * 3600.0 / secondsPlayed);
}

// Each row carries its own fixed y, 15 apart, with a step left out (165, 345) to part the page
// into blocks. The largest win is shown here as dollars, on the poker page as credits.
std::vector<StatLine> slotStatLines(const PlayerRecord& r, int id) {
    const int spins = cell(r, PlayerStat::Spins, id);
    const int won = cell(r, PlayerStat::SpinsWon, id);
    const int lost = cell(r, PlayerStat::SpinsLost, id);
    std::vector<StatLine> lines = {
        {75, "Total # of Bets:", count(cell(r, PlayerStat::Bets, id))},
        {90, "Total Money Bet:", BitmapFont::formatDollarsCents(r.statFloat(PlayerStat::MoneyBet, id))},
        {105, "Average Bet:", averageBet(r, id)},
        {120, "Total Won/Loss:", BitmapFont::formatDollarsCents(r.statFloat(PlayerStat::WonLoss, id))},
        {135, "% Return on Bets:", returnOnBets(r, id)},
        {150, "Avg. Win/Loss per Hour:",
         formatWinPerHour(r.statFloat(PlayerStat::WonLoss, id), cell(r, PlayerStat::TimePlayed, id))},
        {180, "Total Spins:", count(spins)},
        {195, "Spins Won:", count(won)},
        {210, "Spins Lost:", count(lost)},
        {225, "% Spins Won:", spins < 1 ? "0%" : formatStatPercent(won, spins)},
        {240, "% Spins Lost:", spins < 1 ? "0%" : formatStatPercent(lost, spins)},
        {255, "Winning Streak:", count(cell(r, PlayerStat::WinningStreak, id))},
        {270, "Losing Streak:", count(cell(r, PlayerStat::LosingStreak, id))},
        {285, "Largest Single Win:", BitmapFont::formatDollarsCents(cell(r, PlayerStat::LargestWin, id))},
    };
    // Without this row y 300 stays blank; the rows below do not move up, as their y is fixed.
    if (StatsScreen::hasBonusStat(id)) {
        lines.push_back({300, "Largest Bonus Win:", count(cell(r, PlayerStat::LargestBonusWin, id))});
    }
    lines.push_back({315, "# of High Pays:", count(cell(r, PlayerStat::HighPays, id))});
    lines.push_back({330, "# of Low Pays:", count(cell(r, PlayerStat::LowPays, id))});
    lines.push_back({360, "Total Time Played:", formatTimePlayed(cell(r, PlayerStat::TimePlayed, id))});
    return lines;
}

std::vector<StatLine> pokerStatLines(const PlayerRecord& r, int id) {
    const int spins = cell(r, PlayerStat::Spins, id);
    const int won = cell(r, PlayerStat::SpinsWon, id);
    // Derived, so won and lost always add up to the total: 50 spins with 20 won shows 30 lost.
    const int lost = spins - won;  // the lost row is not kept up by the poker machine
    auto hands = [&](PlayerStat row) { return BitmapFont::formatThousands(cell(r, row, id)); };
    return {
        {75, "Total # of Bets:", count(cell(r, PlayerStat::Bets, id))},
        {90, "Total Money Bet:", BitmapFont::formatDollarsCents(r.statFloat(PlayerStat::MoneyBet, id))},
        {105, "Average Bet:", averageBet(r, id)},
        {120, "Total Won/Loss:", BitmapFont::formatDollarsCents(r.statFloat(PlayerStat::WonLoss, id))},
        {135, "% Return on Bets:", returnOnBets(r, id)},
        {165, "Total Spins:", count(spins)},
        {180, "Spins Won:", count(won)},
        {195, "Spins Lost:", count(lost)},
        {210, "% Spins Won:", spins < 1 ? "0%" : formatStatPercent(won, spins)},
        {225, "% Spins Lost:", spins < 1 ? "0%" : formatStatPercent(lost, spins)},
        {240, "Largest Single Win (credits):", hands(PlayerStat::LargestWin)},
        {255, "# of Pairs (Jacks or Better):", hands(PlayerStat::JacksOrBetterPairs)},
        {270, "# of Two Pairs:", hands(PlayerStat::TwoPairs)},
        {285, "# of Three-of-a-kinds:", hands(PlayerStat::ThreeOfAKinds)},
        {300, "# of Straights:", hands(PlayerStat::Straights)},
        {315, "# of Flushes:", hands(PlayerStat::Flushes)},
        {330, "# of Full Houses:", hands(PlayerStat::FullHouses)},
        {345, "# of Four-of-a-kinds :", hands(PlayerStat::FourOfAKinds)},
        {360, "# of Straight Flushes:", hands(PlayerStat::StraightFlushes)},
        {375, "# of Royal Flushes:", hands(PlayerStat::RoyalFlushes)},
        {390, "# of Five-of-a-kinds:", hands(PlayerStat::FiveOfAKinds)},
    };
}

// The group is used as an index without a range check, so only the four named values may be
// passed.
const StatsMachineList& statsMachineList(StatsGroup group) {
    return kLists[static_cast<int>(group)];
}

StatsScreen::StatsScreen(int lastMachineId) {
    id = kStatsScreenId;
    // An id that is no machine's, such as a shell screen's, opens machine 0. draw uses machineId
    // as an index into machineNames, so it has to stay in range.
    machineId = isMachineId(lastMachineId) ? lastMachineId : 0;
}

// Defined here, where the font classes are complete types; the header only declares them, and
// unique_ptr needs the full type to delete. The qualified call names the version that runs, as a
// virtual call in a destructor goes no further down than this class.
StatsScreen::~StatsScreen() {
    StatsScreen::releaseImages();
}

// Drops the pictures but keeps the fonts, which go only in releaseImages. Drawing afterwards is
// allowed, because drawPicture ignores a null picture.
int StatsScreen::resetImages() {
    Screen::resetImages();
    background.reset();
    groupMenu.reset();
    groupMenuHover.reset();
    for (auto& p : listPictures) p.reset();
    for (auto& p : listHoverPictures) p.reset();
    closeHover.reset();
    leftArrowHover.reset();
    rightArrowHover.reset();
    resetHover.reset();
    menuButton.reset();
    menuButtonHover.reset();
    cursorPicture.reset();
    return 0;
}

int StatsScreen::releaseImages() {
    Screen::releaseImages();
    StatsScreen::resetImages();
    titleFont.reset();
    textFont.reset();
    return 0;
}

int StatsScreen::loadImages() {
    background = loadPicture("..\\gfx\\Stats\\MenuTemp.psd");
    groupMenu = loadPicture("..\\gfx\\Stats\\MainMenu.psd");
    groupMenuHover = loadPicture("..\\gfx\\Stats\\MainMenuMO.psd");
    for (int g = 0; g < 4; ++g) {
        listPictures[g] = loadPicture(kListPictures[g]);
        listHoverPictures[g] = loadPicture(kListHoverPictures[g]);
    }
    closeHover = loadPicture("..\\gfx\\Stats\\closeMO.psd");
    leftArrowHover = loadPicture("..\\gfx\\Stats\\leftArrowMO.psd");
    rightArrowHover = loadPicture("..\\gfx\\Stats\\rightArrowMO.psd");
    resetHover = loadPicture("..\\gfx\\Stats\\resetStatsMO.psd");
    menuButton = loadPicture("..\\gfx\\Stats\\MainMenuButton.psd");
    menuButtonHover = loadPicture("..\\gfx\\Stats\\MainMenuButtonMO.psd");
    // The one picture here loaded with alpha; the rest are copied opaque.
    cursorPicture = loadPicture("..\\gfx\\Cursors\\cursor.psd", true);
    titleFont = std::make_unique<KenoFont>(&display, "..\\Fonts\\KenoFont29X26.psd", 29, 26);
    textFont = std::make_unique<Font15x15>(&display, "..\\Fonts\\Font15x15.psd", 15, 15);
    textFont->setColor(0, 0, 0);
    return 0;
}

// True for the SpecialEvent ids except 19 and for all the Animated ids; it decides whether
// slotStatLines adds the bonus row.
bool StatsScreen::hasBonusStat(int id) {
    return (id >= 17 && id <= 26 && id != 19) || (id >= 32 && id <= 44);
}

// At most one list is open through clicks: opening the group menu clears all four flags, and
// choosing a group closes that menu as it sets one.
int StatsScreen::openList() const {
    for (int g = 0; g < 4; ++g) {
        if (listOpen[g]) return g;
    }
    return -1;
}

int StatsScreen::tick() {
    draw();
    return 0;
}

void StatsScreen::drawLines(const std::vector<StatLine>& lines) {
    if (!textFont) return;
    for (const StatLine& line : lines) {
        textFont->drawText(line.label, 160, line.y);
        textFont->drawText(line.value, 420, line.y);
    }
}

void StatsScreen::drawSlotStats(int shown) {
    drawLines(slotStatLines(currentPlayer, shown));
}

void StatsScreen::drawPokerStats(int shown) {
    drawLines(pokerStatLines(currentPlayer, shown));
}

void StatsScreen::drawMenuHover(Surface* hover, const Box* items, int count) {
    const InputState& in = mainWindow.input;
    for (int i = 0; i < count; ++i) {
        // The same test as in handleClick, so the item lit under the mouse is the one a click
        // would choose.
        if (pointInBoxOffset(in.mouseX, in.mouseY, items[i].x, items[i].y, items[i].w, items[i].h,
                             kMenuOrigin.x, kMenuOrigin.y)) {
            // The hover sheet has the menu's layout, so copying the item's box to the same place
            // replaces just that item.
            drawSheetBox(hover, items[i], kMenuOrigin);
            break;
        }
    }
}

int StatsScreen::draw() {
    const InputState& in = mainWindow.input;
    const int mx = in.mouseX;
    const int my = in.mouseY;
    drawPicture(background.get(), 0, 0);
    auto drawMenuButton = [&] {
        drawPicture(pointInBox(mx, my, menuButtonBox) ? menuButtonHover.get() : menuButton.get(), 588, 408);
    };
    const int list = openList();
    // The group menu is tested first and leaves out the menu button, which handleClick ignores
    // while this menu is open.
    if (groupMenuOpen) {
        drawPicture(groupMenu.get(), kMenuOrigin.x, kMenuOrigin.y);
        drawMenuHover(groupMenuHover.get(), kGroupItems, 4);
        if (pointInBox(mx, my, closeBox)) drawPicture(closeHover.get(), 147, 505);
    } else if (list >= 0) {
        drawPicture(listPictures[list].get(), kMenuOrigin.x, kMenuOrigin.y);
        drawMenuHover(listHoverPictures[list].get(), kLists[list].items, kLists[list].count);
        if (pointInBox(mx, my, closeBox)) drawPicture(closeHover.get(), 147, 505);
        drawMenuButton();
    } else {
        if (titleFont) titleFont->drawTextInRect(machineNames[machineId], titleRect, 1, 1);
        if (isPokerId(machineId)) {
            drawPokerStats(machineId);
        } else {
            drawSlotStats(machineId);
        }
        // One chain, so at most one of the four controls is lit.
        if (pointInBox(mx, my, closeBox)) {
            drawPicture(closeHover.get(), 147, 505);
        } else if (pointInBox(mx, my, leftArrowBox)) {
            drawPicture(leftArrowHover.get(), 550, 520);
        } else if (pointInBox(mx, my, rightArrowBox)) {
            drawPicture(rightArrowHover.get(), 597, 520);
        } else if (pointInBox(mx, my, resetBox)) {
            drawPicture(resetHover.get(), 355, 503);
        }
        drawMenuButton();
    }
    // Last, so that the cursor lies over everything else.
    drawCursor();
    return 0;
}

int StatsScreen::handleClick(int x, int y) {
    // Tested before any state, so closing works from the page and from both kinds of menu.
    if (pointInBox(x, y, closeBox)) {
        playClickSound();
        requestSwitch(kLobbyScreenId);
        return 0;
    }
    // Keeps the arrows and the reset from acting while a menu covers the page.
    if (pageActive) {
        if (pointInBox(x, y, leftArrowBox)) {
            playClickSound();
            // The arrows wrap round at both ends, so machineId never leaves the machine range.
            machineId = machineId == kFirstMachineId ? kLastMachineId : machineId - 1;
        } else if (pointInBox(x, y, rightArrowBox)) {
            playClickSound();
            machineId = machineId == kLastMachineId ? kFirstMachineId : machineId + 1;
        } else if (pointInBox(x, y, resetBox)) {
            playClickSound();
            clearMachineStats(currentPlayer, machineId);
        }
    }
    // This branch returns at its end, so the click that opens the group menu is not also tested
    // against the group items below.
    if (!groupMenuOpen) {
        if (pointInBox(x, y, menuButtonBox)) {
            groupMenuOpen = 1;
            for (int& open : listOpen) open = 0;
            // Stays 0 through the group menu and the list, until a machine is picked.
            pageActive = 0;
        } else if (const int list = openList(); list >= 0) {
            const StatsMachineList& entries = kLists[list];
            for (int i = 0; i < entries.count; ++i) {
                const Box& box = entries.items[i];
                if (!pointInBoxOffset(x, y, box.x, box.y, box.w, box.h, kMenuOrigin.x, kMenuOrigin.y)) {
                    continue;
                }
                listOpen[list] = 0;
                // For example, the third VideoPoker item has i = 2 and gives id 27 + 2 = 29, Jacks
                // or Better in machineNames.
                machineId = entries.firstId + i;
                pageActive = 1;
                if (list != static_cast<int>(StatsGroup::Traditional)) playClickSound();
                break;
            }
        }
        return 0;
    }
    // Reached only with the group menu open. A click beside the items changes nothing and leaves
    // the menu up.
    for (int g = 0; g < 4; ++g) {
        const Box& box = kGroupItems[g];
        if (pointInBoxOffset(x, y, box.x, box.y, box.w, box.h, kMenuOrigin.x, kMenuOrigin.y)) {
            playClickSound();
            // The list takes the group menu's place, so the two flags change together; pageActive
            // stays 0.
            listOpen[g] = 1;
            groupMenuOpen = 0;
            break;
        }
    }
    return 0;
}
