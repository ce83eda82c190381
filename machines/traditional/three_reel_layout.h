#pragma once
// Where a machine of the three-reel family has its buttons, highlights, reels, meters and denomination
// pictures. The standard face serves every three-reel machine; a machine in another cabinet (the grid of
// single-symbol cells) gives its own, and the pattern's code reads whichever it is given.
#include <array>
#include <memory>
#include <span>

#include "engine/geometry.h"

// Hit boxes of the standard three-reel face (x, y, width, height; edges inclusive).
namespace three_reel_boxes {
inline constexpr Box kCashier{28, 398, 70, 36};
inline constexpr Box kLobby{106, 399, 64, 36};
inline constexpr Box kBetOne{182, 400, 62, 34};
inline constexpr Box kSpin{268, 401, 67, 40};
inline constexpr Box kBetMax{648, 399, 77, 41};
inline constexpr Box kDenomination{334, 288, 138, 96};
inline constexpr Box kPaytableButton{721, 22, 71, 48};
inline constexpr Box kPaytableClose{721, 543, 71, 48};
inline constexpr Box kInsertMoneyArea1{377, 396, 166, 48};
inline constexpr Box kInsertMoneyArea2{618, 473, 179, 94};
}  // namespace three_reel_boxes

class BitmapFont;
class Display;

namespace three_reel {

struct MachineRules;

struct Layout {
    // Hit boxes (x, y, width, height; edges inclusive). The denomination picture is drawn at its box.
    Box cashier;
    Box lobby;
    Box betOne;
    Box spin;
    Box betMax;
    Box denomination;
    Box insertMoney1;
    Box insertMoney2;
    // The buttons lit under the mouse, the first holding it wins, and the picture they are copied from.
    std::span<const Box> hoverBoxes;
    const char* hoverPicture;
    // Each reel's window on the screen, the window's size, the strip row of stop 0's window and the rows
    // from one stop to the next.
    std::span<const Point> reelPlaces;
    int reelWidth;
    int reelHeight;
    int stripTop;
    double stripPitch;
    std::array<const char*, 2> reelOverlays;  // drawn whole over every reel, the first over all first
    const char* payline;                      // null: the face has no payline picture
    Point paylinePlace;
    // Meters as edges (left, top, right, bottom); an empty box is not drawn.
    Rect paidMeter;
    Rect creditsMeter;
    Rect coinsMeter;
    std::array<const char*, 10> denominationPictures;  // in denomination order
    // The meters' font, made on the loader thread; null: the pattern's red digital figures.
    std::unique_ptr<BitmapFont> (*meterFont)(Display* display) = nullptr;
};

inline constexpr Box kStandardHover[] = {three_reel_boxes::kCashier, three_reel_boxes::kLobby,
                                         three_reel_boxes::kBetOne, three_reel_boxes::kSpin,
                                         three_reel_boxes::kBetMax};
inline constexpr Point kStandardReelPlaces[] = {{176, 78}, {340, 78}, {508, 78}};

inline constexpr Layout kStandardLayout{
    three_reel_boxes::kCashier,
    three_reel_boxes::kLobby,
    three_reel_boxes::kBetOne,
    three_reel_boxes::kSpin,
    three_reel_boxes::kBetMax,
    three_reel_boxes::kDenomination,
    three_reel_boxes::kInsertMoneyArea1,
    three_reel_boxes::kInsertMoneyArea2,
    kStandardHover,
    "..\\gfx\\SlotsCommon\\3ReelPlateMO.psd",
    kStandardReelPlaces,
    126,
    180,
    15,
    46.5,
    {"..\\gfx\\SlotsCommon\\reeloverlay1.psd", "..\\gfx\\SlotsCommon\\reeloverlay2.psd"},
    "..\\gfx\\SlotsCommon\\Payline.psd",
    {158, 158},
    {67, 345, 181, 392},
    {204, 345, 315, 394},
    {603, 344, 648, 392},
    {"..\\gfx\\3ReelDenominations\\5_cent.psd", "..\\gfx\\3ReelDenominations\\10_cent.psd",
     "..\\gfx\\3ReelDenominations\\25_cent.psd", "..\\gfx\\3ReelDenominations\\50_cent.psd",
     "..\\gfx\\3ReelDenominations\\1.psd", "..\\gfx\\3ReelDenominations\\5.psd",
     "..\\gfx\\3ReelDenominations\\25.psd", "..\\gfx\\3ReelDenominations\\100.psd",
     "..\\gfx\\3ReelDenominations\\500.psd", "..\\gfx\\3ReelDenominations\\1000.psd"},
};

// The machine's face: its own layout, or the standard one.
const Layout& layoutOf(const MachineRules& rules);

}  // namespace three_reel
