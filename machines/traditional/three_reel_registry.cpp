#include "machines/traditional/three_reel_registry.h"

#include <cstring>
#include <utility>

namespace three_reel {

CellLabel symbolLabels(const MachineRules& rules, std::span<const char* const> symbolNames) {
    return [&rules, symbolNames](int /*reel*/, int stop) -> std::string {
        const int symbol = rules.reelStrip[static_cast<size_t>(stop)];
        return symbol >= 0 && static_cast<size_t>(symbol) < symbolNames.size()
                   ? symbolNames[static_cast<size_t>(symbol)]
                   : "";
    };
}

void addStripArt(std::vector<StripArt>& art, const MachineRules& rules, const CellLabel& label) {
    const auto strip = [](const char* path, std::vector<std::string> labels) {
        return StripArt{path,  kStripCellWidth, kStripCellHeight,  std::move(labels),
                        false, kStripPitch,     kStripFirstCellTop};
    };
    std::vector<const char*> written;
    const auto add = [&](const char* path, int reel, bool blurred) {
        if (!path) return;
        for (const char* done : written) {
            if (std::strcmp(done, path) == 0) return;
        }
        written.push_back(path);
        std::vector<std::string> cells;
        for (const int stop : stripPictureStops(rules)) {
            const std::string name = label(reel, stop);
            cells.push_back(blurred && !name.empty() ? "- " + name + " -" : name);
        }
        art.push_back(strip(path, std::move(cells)));
    };
    for (int reel = 0; reel < kReelCount; ++reel) {
        add(rules.files.stripFile(reel), reel, false);
        add(rules.files.blurFile(reel), reel, true);
    }
}

}  // namespace three_reel
