#pragma once
// Pictures a machine loads by the dozen (animation frames, bonus symbols), drawn by their index. Every
// reel family's machines use it, so each frame set is one field loaded and released in one line.
#include <memory>
#include <string>
#include <vector>

#include "engine/surface.h"

class PictureList {
public:
    // One picture per name, in order.
    void load(const std::vector<std::string>& paths, bool withAlpha = false);
    // A printf-numbered family, numbers first to last.
    void loadNumbered(const char* pattern, int first, int last, bool withAlpha = false);
    void release() { pictures_.clear(); }
    // The picture at index; null out of range or before loading.
    Surface* operator[](int index) const;
    // The picture at index held to the list's range (the first below it, the last above).
    Surface* clamped(int index) const;
    int size() const { return static_cast<int>(pictures_.size()); }

private:
    std::vector<std::unique_ptr<Surface>> pictures_;
};
