#pragma once
// How many of a line's, a window's or a grid's symbols are `symbol`: the one count every family's
// paytables and triggers use.
#include <algorithm>
#include <iterator>

template <typename Symbols>
int countOf(const Symbols& symbols, int symbol) {
    return static_cast<int>(std::count(std::begin(symbols), std::end(symbols), symbol));
}
