#pragma once
#include <string>

class Surface;
struct PixelFormat;

// Writes a surface as a 24-bit BMP; false when it has no pixels or the file cannot be written.
bool writeSurfaceBmp(Surface& surface, const PixelFormat& format, const std::string& path);
