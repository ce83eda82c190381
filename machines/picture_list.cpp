/*
 * Loads a list of pictures in order and hands them out by index, giving null or the nearest
 * picture when the index is out of range.
 */
#include "machines/picture_list.h"

#include <algorithm>
#include <cstdio>

#include "casino/shell_pictures.h"

void PictureList::load(const std::vector<std::string>& paths, bool withAlpha) {
    pictures_.clear();
    for (const std::string& path : paths) pictures_.push_back(loadPicture(path, withAlpha));
}

void PictureList::loadNumbered(const char* pattern, int first, int last, bool withAlpha) {
    std::vector<std::string> paths;
    for (int n = first; n <= last; ++n) {
        char path[256];
        std::snprintf(path, sizeof path, pattern, n);
        paths.emplace_back(path);
    }
    load(paths, withAlpha);
}

Surface* PictureList::operator[](int index) const {
    return index >= 0 && index < size() ? pictures_[static_cast<size_t>(index)].get() : nullptr;
}

Surface* PictureList::clamped(int index) const {
    // With three pictures, -1 gives the first and 7 the last. An empty list is answered first
    // because clamp needs its low bound no higher than its high one.
    return size() == 0 ? nullptr : (*this)[std::clamp(index, 0, size() - 1)];
}
