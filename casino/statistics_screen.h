#pragma once
// The statistics screen: the figures currentPlayer holds for one machine, a slot page or a video poker
// page, with arrows through all 45 machines, a reset, and menus of the four machine groups.
#include <memory>
#include <string>
#include <vector>

#include "casino/screen.h"

class Font15x15;
class KenoFont;
struct PlayerRecord;

// One row of a page: the label at x 160 and the value at x 420, both at y.
struct StatLine {
    int y;
    std::string label;
    std::string value;
};
// The figures of a slot machine's page and of a video poker page, formatted for drawing.
std::vector<StatLine> slotStatLines(const PlayerRecord& record, int id);
std::vector<StatLine> pokerStatLines(const PlayerRecord& record, int id);
// numerator / denominator as a percentage with two decimals; "0%" when the denominator is not above 0.
std::string formatStatPercent(double numerator, double denominator);
// "%d hrs %d min %d sec".
std::string formatTimePlayed(int seconds);
// Dollars won or lost per hour of play; $0.00 before the first second.
std::string formatWinPerHour(float wonLoss, int secondsPlayed);

// The machine groups, in the order of the group menu's items.
enum class StatsGroup { Traditional = 0, SpecialEvent = 1, Animated = 2, VideoPoker = 3 };
struct StatsMachineList {
    int firstId;
    int count;
    const Box* items;  // relative to the menu picture at (145, 42)
};
const StatsMachineList& statsMachineList(StatsGroup group);

class StatsScreen : public Screen {
public:
    static constexpr Point kMenuOrigin{145, 42};

    explicit StatsScreen(int lastMachineId);
    ~StatsScreen() override;

    int resetImages() override;
    int releaseImages() override;
    int tick() override;
    // Still until input.
    uint32_t msUntilNextStep(uint32_t now) const override { return msUntilBaseStep(now); }
    int draw() override;
    int loadImages() override;
    int handleClick(int x, int y) override;

    void drawSlotStats(int id);
    void drawPokerStats(int id);
    static bool hasBonusStat(int id);

    // The group of the open machine list, or -1 when none is open.
    int openList() const;

    std::unique_ptr<KenoFont> titleFont;
    std::unique_ptr<Font15x15> textFont;
    Rect titleRect{149, 35, 644, 75};  // edges

    std::unique_ptr<Surface> background;
    std::unique_ptr<Surface> groupMenu;
    std::unique_ptr<Surface> groupMenuHover;
    std::unique_ptr<Surface> listPictures[4];  // by StatsGroup
    std::unique_ptr<Surface> listHoverPictures[4];
    std::unique_ptr<Surface> closeHover;
    std::unique_ptr<Surface> leftArrowHover;
    std::unique_ptr<Surface> rightArrowHover;
    std::unique_ptr<Surface> resetHover;
    std::unique_ptr<Surface> menuButton;
    std::unique_ptr<Surface> menuButtonHover;

    int groupMenuOpen = 0;
    int listOpen[4] = {};  // by StatsGroup
    int pageActive = 1;
    int machineId = 0;

    Box closeBox{160, 527, 42, 43};
    Box leftArrowBox{549, 519, 42, 43};
    Box rightArrowBox{596, 519, 42, 43};
    Box resetBox{372, 528, 40, 40};
    Box menuButtonBox{588, 408, 59, 41};

private:
    void drawLines(const std::vector<StatLine>& lines);
    void drawMenuHover(Surface* hover, const Box* items, int count);
};
