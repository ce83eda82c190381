#include "machines/traditional/three_reel_registry.h"

#include <string>
#include <utility>

namespace three_reel {

void addStripArt(std::vector<StripArt>& art, const MachineRules& rules,
                 std::span<const char* const> symbolNames) {
    std::vector<std::string> sharp;
    std::vector<std::string> blurred;
    for (const int stop : stripPictureStops(rules)) {
        const int symbol = rules.reelStrip[static_cast<size_t>(stop)];
        const std::string name = symbol >= 0 && static_cast<size_t>(symbol) < symbolNames.size()
                                     ? symbolNames[static_cast<size_t>(symbol)]
                                     : "";
        sharp.push_back(name);
        blurred.push_back(name.empty() ? "" : "- " + name + " -");
    }
    const auto strip = [](const char* path, std::vector<std::string> labels) {
        return StripArt{path,  kStripCellWidth, kStripCellHeight,  std::move(labels),
                        false, kStripPitch,     kStripFirstCellTop};
    };
    if (rules.files.lastReelStrip) art.push_back(strip(rules.files.lastReelStrip, sharp));
    art.push_back(strip(rules.files.reelStrip, std::move(sharp)));
    art.push_back(strip(rules.files.reelBlur, std::move(blurred)));
}

}  // namespace three_reel
