#include "machines/machine_art.h"

#include <span>
#include <utility>

#include "machines/special_event/bottom_of_the_ninth.h"
#include "machines/traditional/deja_vu.h"
#include "machines/traditional/five_times_dice_deluxe.h"
#include "machines/traditional/music_bars.h"
#include "machines/traditional/precious_metals.h"
#include "machines/traditional/precious_metals_deluxe.h"
#include "machines/traditional/quorvex_super_sevens.h"
#include "machines/traditional/rare_find.h"
#include "machines/traditional/wacky_reels.h"
#include "machines/traditional/wild_dice.h"

namespace {

// A three-reel machine's strip and blurred strip, one cell per stop in the layout the reels are cut
// from, each cell named by the class's symbol names.
void addThreeReelStrips(std::vector<StripArt>& art, const three_reel::MachineRules& rules,
                        std::span<const char* const> symbolNames) {
    std::vector<std::string> sharp;
    std::vector<std::string> blurred;
    for (const int stop : three_reel::stripPictureStops(rules)) {
        const int symbol = rules.reelStrip[static_cast<size_t>(stop)];
        const std::string name = symbol >= 0 && static_cast<size_t>(symbol) < symbolNames.size()
                                     ? symbolNames[static_cast<size_t>(symbol)]
                                     : "";
        sharp.push_back(name);
        blurred.push_back(name.empty() ? "" : "- " + name + " -");
    }
    const auto strip = [](const char* path, std::vector<std::string> labels) {
        return StripArt{path,  three_reel::kStripCellWidth, three_reel::kStripCellHeight,  std::move(labels),
                        false, three_reel::kStripPitch,     three_reel::kStripFirstCellTop};
    };
    art.push_back(strip(rules.files.reelStrip, std::move(sharp)));
    art.push_back(strip(rules.files.reelBlur, std::move(blurred)));
}

// ZEDOZI VA VUZ ORIZA's symbols and their blurred twins, one cell per stop (stop s shows symbol s + 1).
void addBottomOfTheNinthSheets(std::vector<StripArt>& art) {
    std::vector<std::string> sharp;
    std::vector<std::string> blurred;
    for (int stop = 0; stop < bottom_of_the_ninth::kStops; ++stop) {
        const std::string name = BottomOfTheNinthScreen::kSymbolNames[static_cast<size_t>(stop + 1)];
        sharp.push_back(name);
        blurred.push_back("- " + name + " -");
    }
    const int w = BottomOfTheNinthScreen::kCellWidth;
    const int h = BottomOfTheNinthScreen::kCellPitch;
    art.push_back(StripArt{"..\\gfx\\DovaveZover\\DovaveZoverReel.psd", w, h, std::move(sharp), false});
    art.push_back(StripArt{"..\\gfx\\DovaveZover\\DovaveZoverReelBlurs.psd", w, h, std::move(blurred), false});
}

}  // namespace

std::vector<StripArt> machineStripArt() {
    std::vector<StripArt> art;
    // Each machine appends the pictures of its strips and symbol sheets here, made from its own tables.
    addThreeReelStrips(art, RareFindScreen::rules(), RareFindScreen::kSymbolNames);
    addThreeReelStrips(art, FiveTimesDiceDeluxeScreen::rules(), FiveTimesDiceDeluxeScreen::kSymbolNames);
    addThreeReelStrips(art, DejaVuScreen::rules(), DejaVuScreen::kSymbolNames);
    addThreeReelStrips(art, MusicBarsScreen::rules(), MusicBarsScreen::kSymbolNames);
    addThreeReelStrips(art, QuorvexSuperSevensScreen::rules(), QuorvexSuperSevensScreen::kSymbolNames);
    addThreeReelStrips(art, PreciousMetalsDeluxeScreen::rules(), PreciousMetalsDeluxeScreen::kSymbolNames);
    addThreeReelStrips(art, PreciousMetalsScreen::rules(), PreciousMetalsScreen::kSymbolNames);
    addThreeReelStrips(art, WackyReelsScreen::rules(), WackyReelsScreen::kSymbolNames);
    addThreeReelStrips(art, WildDiceScreen::rules(), WildDiceScreen::kSymbolNames);
    addBottomOfTheNinthSheets(art);
    return art;
}
