#pragma once
// The manifest: every file of the data tree with what the game expects of it (see README.md).
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "tools/datagen/canvas.h"
#include "tools/datagen/psd_writer.h"
#include "tools/datagen/wav_writer.h"

namespace datagen {

enum class Kind { Psd, Font, Wav, Avi, Txt };

// A part of a picture drawn on top of its background: a button, a text, a field, a key-coloured area.
struct Area {
    std::string type;
    Box box;
    std::string caption;
};

struct Entry {
    Kind kind = Kind::Psd;
    std::string path;  // the game path, "..\gfx\Lobby\slots.psd"
    int line = 0;      // manifest line, for messages

    // Pictures (psd, font).
    int width = 0, height = 0;
    bool alpha = false;
    PsdCompression compression = PsdCompression::PackBits;
    std::string look = "panel";
    std::string label;  // empty: the file name
    bool mouseOver = false;
    std::optional<Rgb> colour;
    std::optional<Rgb> key;
    std::string card;
    int frame = 0, frames = 1;  // position within a numbered range
    std::vector<Area> areas;

    // Font sheets: one cell per glyph, in glyph-table order (0 = a cell with no character).
    int cellWidth = 0, cellHeight = 0;
    std::u32string glyphs;
    std::vector<int> advances;

    // Sounds and movies.
    std::string sound = "effect";
    double seconds = 0;
    PcmFormat pcm;
    int fps = 15;

    // Text files.
    std::string content;

    int channels() const { return kind == Kind::Font || alpha ? 4 : 3; }
};

struct Manifest {
    std::vector<Entry> entries;
};

// Parses the manifest text; on a fault returns nothing and sets error to "line N: what".
std::optional<Manifest> parseManifest(std::istream& in, std::string* error);
// Lower-cased game path, the identity of a file on a case-insensitive tree.
std::string foldPath(const std::string& gamePath);

}  // namespace datagen
