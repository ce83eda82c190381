#pragma once
// Placeholder pictures that look like what they stand for.
#include "machines/machine_art.h"
#include "tools/datagen/canvas.h"
#include "tools/datagen/manifest.h"
#include "tools/datagen/text.h"

namespace datagen {

Canvas paintPicture(const Entry& entry, TextRenderer& text);
Canvas paintFontSheet(const Entry& entry, TextRenderer& text);
// A reel strip or symbol sheet: one labelled cell per stop, stacked from the top.
Canvas paintStrip(const StripArt& art, TextRenderer& text);
// The file name without directory and extension: the label a picture shows.
std::string fileStem(const std::string& gamePath);

}  // namespace datagen
