#pragma once
// The five-line layer of the three-reel pattern: one coin per line, `coins` lines played (1 to 5). Each
// reel shows its rows above and below the payline; the lines read the centre row, the row above, the
// row below and the two diagonals through the middle reel's centre. Every line played lights its
// indicator regions on the plate, and the five line pictures are drawn whatever the bet. A machine gives
// its strip, tables, files and the pay of one line; the rows join at the strip's seam
// (MachineRules::rowsJoinAtSeam).
#include <array>
#include <memory>

#include "casino/shell_pictures.h"
#include "engine/surface.h"
#include "machines/traditional/three_reel_machine.h"

namespace three_reel {

inline constexpr int kLineCount = 5;

enum class Row { Above, Centre, Below };
// Lines 1-5, in the order they are bet, lit and paid: the row each reel shows on it.
inline constexpr std::array<std::array<Row, kReelCount>, kLineCount> kFiveLines{{
    {Row::Centre, Row::Centre, Row::Centre},
    {Row::Above, Row::Above, Row::Above},
    {Row::Below, Row::Below, Row::Below},
    {Row::Above, Row::Centre, Row::Below},
    {Row::Below, Row::Centre, Row::Above},
}};

// The three symbols of line 1-5.
Symbols lineSymbols(const Spin& spin, int line);

// The pay of one line in coins for its three symbols.
using LinePay = int (*)(const Symbols& line);

// The win of a spin: the pays of lines 1 to `coins` summed; the lines not played are not read.
template <LinePay pay>
int evaluateLines(const Spin& spin) {
    int total = 0;
    for (int line = 1; line <= spin.coins && line <= kLineCount; ++line)
        total += pay(lineSymbols(spin, line));
    return total;
}

}  // namespace three_reel

// The layer over a three-reel machine: the pattern's own, or the bonus layer for a five-line machine
// with a bonus (the base is named by the machine, so neither layer's bodies are copied).
template <class Base>
class FiveLineLayer : public Base {
public:
    static constexpr int kMaxLines = three_reel::kLineCount;
    // The state numbers of the five-line machines: 4 is never entered.
    static constexpr three_reel::SpinStates kFiveLineStates{1, 2, 3, 5, 6, 7, 0};
    // Regions of the indicator picture each line lights, as edges; a line has one or two.
    static constexpr std::array<std::array<Rect, 2>, three_reel::kLineCount> kLineIndicatorRegions{{
        {{{0, 149, 800, 189}, {}}},
        {{{0, 95, 800, 134}, {}}},
        {{{0, 202, 800, 244}, {}}},
        {{{0, 244, 148, 296}, {651, 0, 800, 85}}},
        {{{0, 0, 152, 82}, {658, 249, 800, 292}}},
    }};
    static constexpr const char* kPayline4File = "..\\gfx\\SlotsCommon\\Payline4.psd";
    static constexpr const char* kPayline5File = "..\\gfx\\SlotsCommon\\Payline5.psd";
    // Where the line pictures go: the straight one at the three rows, then the two diagonals.
    static constexpr std::array<Point, 3> kStraightLinePlaces{{{158, 158}, {158, 103}, {158, 212}}};
    static constexpr Point kPayline4Place{172, 77};
    static constexpr Point kPayline5Place{174, 76};

    // `indicatorFile`: the full-screen picture holding every line's lit indicator; `baseRules`: what
    // the base takes after the machine's rules (the bonus layer its bonus rules).
    template <class... BaseRules>
    FiveLineLayer(const three_reel::MachineRules& rules, const char* indicatorFile,
                  const BaseRules&... baseRules)
        : Base(rules, baseRules...),
          lineIndicatorPicture(std::make_unique<Surface>()),
          payline4Picture(std::make_unique<Surface>()),
          payline5Picture(std::make_unique<Surface>()),
          indicatorFile_(indicatorFile) {}

    int releaseImages() override {
        Base::releaseImages();
        lineIndicatorPicture.reset();
        payline4Picture.reset();
        payline5Picture.reset();
        return 0;
    }

    // Copies the regions of lines 1 to `coins` from the indicator picture to the same place, opaque.
    void drawLineIndicators() {
        for (int line = 1; line <= this->coins && line <= kMaxLines; ++line) {
            for (const Rect& region : kLineIndicatorRegions[static_cast<size_t>(line - 1)]) {
                if (region.right > region.left)
                    drawPart(lineIndicatorPicture.get(), region, region.left, region.top);
            }
        }
    }

    std::unique_ptr<Surface> lineIndicatorPicture;
    std::unique_ptr<Surface> payline4Picture;
    std::unique_ptr<Surface> payline5Picture;

protected:
    // Drawn before the paytable button, whose place line 4's indicator covers.
    void drawBeforePaytableButton() override { drawLineIndicators(); }
    void drawPaylines() override {
        for (const Point place : kStraightLinePlaces) drawWhole(this->paylinePicture.get(), place.x, place.y);
        drawWhole(payline4Picture.get(), kPayline4Place.x, kPayline4Place.y);
        drawWhole(payline5Picture.get(), kPayline5Place.x, kPayline5Place.y);
    }
    // The two diagonals' pictures, then the indicator picture.
    void loadMachineImages() override {
        loadPictureInto(payline4Picture, kPayline4File, true);
        loadPictureInto(payline5Picture, kPayline5File, true);
        loadPictureInto(lineIndicatorPicture, indicatorFile_, false);
    }

private:
    const char* indicatorFile_;
};

using FiveLineMachine = FiveLineLayer<ThreeReelMachine>;
