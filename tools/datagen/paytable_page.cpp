#include "tools/datagen/paytable_page.h"

#include <algorithm>
#include <string>

namespace datagen {

namespace {

// Rows shorter than this read too small: a longer table is set in two blocks side by side.
constexpr int kReadableRowHeight = 20;
constexpr int kBlockGap = 20;

// One block of rows under the heading, filling the box from its top.
// The second block's heading names only the pay columns: its rows start under their own sub-heading.
void addBlock(const PaytableArt& page, size_t first, size_t last, Box box, int rowHeight,
              std::vector<Area>& areas) {
    const int payColumns = std::max(1, static_cast<int>(page.columns.size()) - 1);
    const int payWidth = std::min(90, box.w * 3 / 5 / payColumns);
    const int labelWidth = box.w - payWidth * payColumns;
    const auto line = [&](int y, const std::string& what, const std::vector<std::string>& cells) {
        if (cells.empty()) {
            areas.push_back({"text", {box.x, y, box.w, rowHeight}, what});
            return;
        }
        areas.push_back({"text", {box.x, y, labelWidth, rowHeight}, what});
        for (size_t i = 0; i < cells.size(); ++i)
            areas.push_back({"text",
                             {box.x + labelWidth + static_cast<int>(i) * payWidth, y, payWidth, rowHeight},
                             cells[i]});
    };
    int y = box.y;
    if (!page.columns.empty()) {
        line(y, first == 0 ? page.columns.front() : std::string(),
             std::vector<std::string>(page.columns.begin() + 1, page.columns.end()));
        y += rowHeight;
    }
    for (size_t r = first; r < last; ++r) {
        std::vector<std::string> cells;
        for (const int pay : page.rows[r].pays) cells.push_back(pay > 0 ? std::to_string(pay) : "-");
        line(y, page.rows[r].what, cells);
        y += rowHeight;
    }
}

}  // namespace

std::vector<Area> payRowAreas(const PaytableArt& page, Box box) {
    std::vector<Area> areas;
    const size_t rows = page.rows.size();
    const int heading = page.columns.empty() ? 0 : 1;
    const int oneBlock = box.h / std::max(1, static_cast<int>(rows) + heading);
    if (oneBlock >= kReadableRowHeight || rows < 2) {
        addBlock(page, 0, rows, box, std::min(26, oneBlock), areas);
        return areas;
    }
    // Split at the middle, or at a sub-heading (a row without pays) that makes the longer block at most
    // three rows longer.
    const auto longer = [rows](size_t at) { return std::max(at, rows - at); };
    size_t split = (rows + 1) / 2;
    const size_t middle = longer(split);
    for (size_t r = 1; r < rows; ++r)
        if (page.rows[r].pays.empty() && longer(r) <= middle + 3 &&
            (split == (rows + 1) / 2 || longer(r) < longer(split)))
            split = r;
    const int lines = static_cast<int>(longer(split)) + heading;
    const int rowHeight = std::min(26, box.h / lines);
    const int blockWidth = (box.w - kBlockGap) / 2;
    addBlock(page, 0, split, {box.x, box.y, blockWidth, box.h}, rowHeight, areas);
    addBlock(page, split, rows, {box.x + blockWidth + kBlockGap, box.y, blockWidth, box.h}, rowHeight, areas);
    return areas;
}

}  // namespace datagen
