#pragma once
// Small drawing helpers every screen shares: load a picture, draw it whole, copy a box of a
// mouse-over sheet. A picture that did not load draws nothing.
#include <memory>
#include <string>

#include "engine/geometry.h"

class Surface;

std::unique_ptr<Surface> loadPicture(const std::string& path, bool withAlpha = false);
// Loads into an existing picture object (the screens keep their objects between loads).
void loadPictureInto(std::unique_ptr<Surface>& picture, const std::string& path, bool withAlpha = false);
// The whole picture at (x, y) on the back surface: opaque, or weighted by its alpha plane.
void drawPicture(Surface* picture, int x, int y);
void drawPictureAlpha(Surface* picture, int x, int y);
// The whole picture, or its part given as edges, at (x, y): weighted by its alpha plane when it has one.
void drawWhole(Surface* picture, int x, int y);
void drawPart(Surface* picture, Rect part, int x, int y);
// Where the whole picture at (x, y), or its part given as edges, lands in the 800x600 frame (edges);
// empty for a picture that did not load.
Rect pictureArea(const Surface* picture, int x, int y);
Rect pictureArea(const Surface* picture, Rect part, int x, int y);
// The box of a sheet, taken relative to origin, copied opaque to the same place.
void drawSheetBox(Surface* sheet, const Box& box, Point origin = {0, 0});
// The same with alpha.
void drawSheetBoxAlpha(Surface* sheet, const Box& box, Point origin = {0, 0});
