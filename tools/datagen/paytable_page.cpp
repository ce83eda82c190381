#include "tools/datagen/paytable_page.h"

#include <algorithm>
#include <string>

namespace datagen {

std::vector<Area> payRowAreas(const PaytableArt& page, Box box) {
    std::vector<Area> areas;
    const int lines = static_cast<int>(page.rows.size()) + 1;
    const int rowHeight = std::min(26, box.h / std::max(1, lines));
    const int payColumns = std::max(1, static_cast<int>(page.columns.size()) - 1);
    const int payWidth = std::min(90, box.w * 3 / 5 / payColumns);
    const int labelWidth = box.w - payWidth * payColumns;
    const int textHeight = rowHeight;
    const auto line = [&](int y, const std::string& first, const std::vector<std::string>& cells) {
        if (cells.empty()) {
            areas.push_back({"text", {box.x, y, box.w, textHeight}, first});
            return;
        }
        areas.push_back({"text", {box.x, y, labelWidth, textHeight}, first});
        for (size_t i = 0; i < cells.size(); ++i)
            areas.push_back(
                {"text", {box.x + labelWidth + static_cast<int>(i) * payWidth, y, payWidth, textHeight}, cells[i]});
    };
    int y = box.y;
    if (!page.columns.empty()) {
        line(y, page.columns.front(), std::vector<std::string>(page.columns.begin() + 1, page.columns.end()));
        y += rowHeight;
    }
    for (const PayRow& row : page.rows) {
        std::vector<std::string> cells;
        for (const int pay : row.pays) cells.push_back(pay > 0 ? std::to_string(pay) : "-");
        line(y, row.what, cells);
        y += rowHeight;
    }
    return areas;
}

}  // namespace datagen
