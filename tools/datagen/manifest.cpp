/*
 * Turns the text manifest into a flat list of entries, one for each file to write. A first pass
 * splits each line into tokens and parses it into a Pending, or into an area added to the psd line
 * before it. A second pass checks those areas against the picture, expands number ranges and
 * mouse-over twins, and refuses paths that differ only in case. Helpers report trouble by throwing
 * Fault, which parseManifest() turns into one message with a line number; the first fault ends the
 * parse and no partial manifest is returned.
 */
#include "tools/datagen/manifest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace datagen {

namespace {

// Carries a message without a position, so the helpers need not know which line they work on;
// parseManifest() adds it.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits at blanks; "quoted text" keeps its blanks and understands \" \\ and \xNN.
std::vector<std::string> tokenize(const std::string& line) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string token;
        bool quoted = false;
        // Quotes may open in the middle of a token: label="Two words" becomes the single token
        // label=Two words. A bare "" gives an empty token.
        while (i < line.size() && (quoted || !std::isspace(static_cast<unsigned char>(line[i])))) {
            char c = line[i++];
            if (c == '"') {
                // The quote marks themselves are dropped.
                quoted = !quoted;
            } else if (quoted && c == '\\' && i < line.size()) {
                char e = line[i++];
                // "\x41" yields A. Escapes count only inside quotes, so an unquoted ..\gfx\a.psd
                // keeps its backslashes, while a quoted path has to double them.
                if (e == 'x' && i + 2 <= line.size()) {
                    token.push_back(static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16)));
                    i += 2;
                } else {
                    token.push_back(e);
                }
            } else {
                token.push_back(c);
            }
        }
        if (quoted) throw Fault("unclosed quote");
        tokens.push_back(token);
    }
    return tokens;
}

int toInt(const std::string& s, const char* what) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number that fits an int: "12px", "" and an overflowing value all
    // fail. A minus sign is accepted, so callers check the range themselves.
    if (ec != std::errc() || end != s.data() + s.size())
        throw Fault(std::string("bad ") + what + " '" + s + "'");
    return v;
}

double toSeconds(const std::string& s) {
    if (s.empty() || s.back() != 's') throw Fault("bad length '" + s + "'");
    try {
        size_t used = 0;
        double v = std::stod(s.substr(0, s.size() - 1), &used);
        // used must cover all but the final s: "1.5s" has size 4 and used 3. Zero is refused,
        // which lets parseEntry() read 0 seconds as no length given.
        if (used + 1 != s.size() || v <= 0 || v > 60) throw Fault("");
        return v;
    } catch (const std::exception&) {
        throw Fault("bad length '" + s + "'");
    }
}

bool allDigits(const std::string& s) {
    // Signs are refused, so pairs such as sizes and ranges cannot hold negative numbers.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "A<sep>B" with two decimal numbers.
bool splitPair(const std::string& s, char sep, std::string& a, std::string& b) {
    // Splits at the first separator; "1-2-3" fails because "2-3" is not all digits.
    size_t at = s.find(sep);
    if (at == std::string::npos) return false;
    a = s.substr(0, at), b = s.substr(at + 1);
    return allDigits(a) && allDigits(b);
}

// Tests the shape only. "0x5" passes here and is then refused by parseSize() with a clearer
// message.
bool isSize(const std::string& s) {
    std::string a, b;
    return splitPair(s, 'x', a, b);
}

// Where a printf number conversion ("%d", "%.02d") starts and how long it is; npos when there is none.
size_t numberField(const std::string& path, size_t* length) {
    size_t at = path.find('%');
    if (at == std::string::npos) return at;
    size_t end = at + 1;
    while (end < path.size() && (std::isdigit(static_cast<unsigned char>(path[end])) || path[end] == '.'))
        ++end;
    // length is set only on success. For "%.02d" it is 5, counting the percent sign and the d.
    if (end >= path.size() || path[end] != 'd') return std::string::npos;
    *length = end + 1 - at;
    return at;
}

void parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    w = toInt(s.substr(0, x), "size");
    h = toInt(s.substr(x + 1), "size");
    // Both sides must be 1 to 8192.
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) throw Fault("size out of range '" + s + "'");
}

Rgb parseColour(const std::string& s) {
    // Checking length and digits first means stoul cannot fail or overflow below. FF8000 gives
    // 255, 128, 0.
    if (s.size() != 6 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        throw Fault("bad colour '" + s + "'");
    unsigned v = std::stoul(s, nullptr, 16);
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

std::u32string parseGlyphs(const std::string& s) {
    std::u32string out;
    std::string a, b;
    // codes:32-126 yields 95 glyphs. Text not of this form is taken literally, as the glyphs
    // themselves.
    if (s.rfind("codes:", 0) == 0 && splitPair(s.substr(6), '-', a, b)) {
        int first = toInt(a, "code"), last = toInt(b, "code");
        if (first < 1 || last > 255 || first > last) throw Fault("bad code range '" + s + "'");
        for (int c = first; c <= last; ++c) out.push_back(static_cast<char32_t>(c));
        return out;
    }
    // Each byte becomes one glyph code; UTF-8 is not decoded, so a two-byte character counts as
    // two glyphs and needs two widths.
    for (unsigned char c : s) out.push_back(c);
    return out;
}

std::vector<int> parseList(const std::string& s) {
    std::vector<int> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(toInt(item, "width"));
    return out;
}

// One manifest line as parsed, before its range and twin are turned into separate entries.
struct Pending {
    Entry entry;
    // last below first marks a line without a range.
    int first = 0, last = -1;  // numbered range
    std::string twin;          // mouse-over twin's file name
};

void checkPath(const std::string& path) {
    // The prefix also guarantees a backslash in the path, which twinPath() needs to find the
    // folder.
    if (path.rfind("..\\", 0) != 0) throw Fault("path must start with ..\\ : " + path);
    if (path.find('/') != std::string::npos) throw Fault("use \\ in game paths: " + path);
}

// Parses one unindented line: kind, path, then attributes in any order. An attribute is accepted
// only for the kinds it fits; a known word on the wrong kind ends as unknown. Rules that need
// several attributes wait until all are read.
Pending parseEntry(const std::vector<std::string>& t) {
    static const std::map<std::string, Kind> kinds = {
        {"psd", Kind::Psd}, {"font", Kind::Font}, {"wav", Kind::Wav}, {"avi", Kind::Avi}, {"txt", Kind::Txt}};
    auto kind = kinds.find(t[0]);
    if (kind == kinds.end()) throw Fault("unknown kind '" + t[0] + "'");
    if (t.size() < 2) throw Fault("missing path");
    Pending p;
    Entry& e = p.entry;
    e.kind = kind->second;
    e.path = t[1];
    checkPath(e.path);
    bool sized = false;
    for (size_t i = 2; i < t.size(); ++i) {
        const std::string& a = t[i];
        size_t eq = a.find('=');
        // Without an equals sign the key is the whole token, so the tests on eq and value tell
        // "label" from "label=". An empty label or key colour value gets past that test, whereas
        // look, card, glyphs and widths need some text.
        std::string key = a.substr(0, eq), value = eq == std::string::npos ? "" : a.substr(eq + 1);
        bool picture = e.kind == Kind::Psd || e.kind == Kind::Font;
        if (isSize(a) && e.kind != Kind::Wav && e.kind != Kind::Txt) {
            // For a font the size is that of one cell; the picture size follows from it after the
            // loop.
            parseSize(a, e.kind == Kind::Font ? e.cellWidth : e.width,
                      e.kind == Kind::Font ? e.cellHeight : e.height);
            sized = true;
        } else if (key == "range" && eq != std::string::npos) {
            std::string a1, a2;
            if (!splitPair(value, '-', a1, a2)) throw Fault("bad range '" + value + "'");
            p.first = toInt(a1, "range"), p.last = toInt(a2, "range");
            // At most 1000 numbers per line, so 0-999 is allowed.
            if (p.first > p.last || p.last - p.first > 999) throw Fault("bad range '" + value + "'");
        } else if (picture && a == "alpha") {
            e.alpha = true;
        } else if (picture && a == "raw") {
            e.compression = PsdCompression::Raw;
        } else if (picture && key == "colour" && eq != std::string::npos) {
            e.colour = parseColour(value);
        } else if (e.kind == Kind::Psd && key == "look" && !value.empty()) {
            static const std::set<std::string> looks = {"panel", "button", "layer",   "cursor",
                                                        "caret", "glow",   "flame",   "water",
                                                        "card",  "glass",  "credits", "tick"};
            if (!looks.count(value)) throw Fault("unknown look '" + value + "'");
            e.look = value;
        } else if ((e.kind == Kind::Psd || e.kind == Kind::Avi) && key == "label" &&
                   eq != std::string::npos) {
            e.label = value;
        } else if (e.kind == Kind::Psd && key == "mo" && !value.empty()) {
            // mo=FILE asks for a second entry beside this one, while a bare mo marks this entry
            // itself as the mouse-over picture.
            p.twin = value;
        } else if (e.kind == Kind::Psd && a == "mo") {
            e.mouseOver = true;
        } else if (e.kind == Kind::Psd && key == "key" && eq != std::string::npos) {
            e.key = parseColour(value);
        } else if (e.kind == Kind::Psd && key == "card" && !value.empty()) {
            e.card = value;
        } else if (e.kind == Kind::Font && key == "glyphs" && !value.empty()) {
            e.glyphs = parseGlyphs(value);
        } else if (e.kind == Kind::Font && key == "widths" && !value.empty()) {
            e.advances = parseList(value);
        } else if (e.kind == Kind::Wav &&
                   (a == "effect" || a == "click" || a == "jingle" || a == "music" || a == "voice")) {
            e.sound = a;
        } else if ((e.kind == Kind::Wav || e.kind == Kind::Avi) && !a.empty() && a.back() == 's' &&
                   std::isdigit(static_cast<unsigned char>(a[0]))) {
            e.seconds = toSeconds(a);
        } else if (e.kind == Kind::Wav && key == "rate" && eq != std::string::npos) {
            e.pcm.rate = toInt(value, "rate");
            if (e.pcm.rate < 8000 || e.pcm.rate > 48000) throw Fault("bad rate '" + value + "'");
        } else if (e.kind == Kind::Wav && (a == "8bit" || a == "16bit")) {
            e.pcm.bits = a == "8bit" ? 8 : 16;
        } else if (e.kind == Kind::Wav && (a == "mono" || a == "stereo")) {
            e.pcm.channels = a == "mono" ? 1 : 2;
        } else if (e.kind == Kind::Avi && key == "fps" && eq != std::string::npos) {
            e.fps = toInt(value, "fps");
            if (e.fps < 1 || e.fps > 60) throw Fault("bad fps '" + value + "'");
        } else if (e.kind == Kind::Txt && (a == "facts" || a == "fiction")) {
            e.content = a;
        } else {
            throw Fault("unknown attribute '" + a + "'");
        }
    }
    switch (e.kind) {
        case Kind::Psd:
        case Kind::Avi:
            if (!sized) throw Fault("missing size WxH");
            if (e.kind == Kind::Avi && e.seconds == 0) throw Fault("missing length");
            break;
        case Kind::Font:
            if (!sized) throw Fault("missing cell size WxH");
            if (e.glyphs.empty()) throw Fault("missing glyphs");
            // Compared only now because widths= may stand before glyphs= on the line.
            if (e.advances.size() != e.glyphs.size()) throw Fault("widths must give one advance per glyph");
            for (int a : e.advances)
                if (a < 0 || a > e.cellWidth) throw Fault("an advance is wider than its cell");
            // The cells lie in one row: 95 glyphs in cells 16 wide make a picture 1520 wide.
            e.width = e.cellWidth * static_cast<int>(e.glyphs.size());
            e.height = e.cellHeight;
            break;
        case Kind::Wav:
            if (e.seconds == 0) throw Fault("missing length");
            break;
        case Kind::Txt:
            if (e.content.empty()) throw Fault("missing content (facts or fiction)");
            break;
    }
    // "CashierMO.psd" and the like are the brighter mouse-over pictures.
    size_t fieldLength = 0;
    size_t field = numberField(e.path, &fieldLength);
    bool numbered = field != std::string::npos;
    // Takes off the last four characters, the extension with its dot.
    std::string stem = e.path.substr(0, e.path.size() - std::min<size_t>(e.path.size(), 4));
    // A number at the end of the name is dropped too, so CashierMO%d.psd is still recognised by
    // its MO. The comparison is case-sensitive.
    if (numbered && field + fieldLength == stem.size()) stem.resize(field);
    if (e.kind == Kind::Psd && stem.size() >= 2 && stem.compare(stem.size() - 2, 2, "MO") == 0)
        e.mouseOver = true;
    // A number without a range would have no values, and a range without a number would produce
    // the same path again and again.
    if (numbered != (p.last >= p.first)) throw Fault("a %d path and range=A-B go together");
    // The path serves as a printf format with a single argument, so a second conversion would have
    // nothing to read.
    if (std::count(e.path.begin(), e.path.end(), '%') > 1) throw Fault("one number per path");
    return p;
}

Area parseArea(const std::vector<std::string>& t) {
    static const std::set<std::string> types = {"button", "text", "field", "dark", "key",
                                                "fill",   "pays", "oval",  "menu"};
    if (!types.count(t[0])) throw Fault("unknown area '" + t[0] + "'");
    bool captioned = t[0] == "button" || t[0] == "text";
    // The count includes the type word: type and four numbers, plus a caption for button and text.
    // Whether the box fits its picture is checked later in parseManifest().
    if (t.size() != (captioned ? 6u : 5u))
        throw Fault(t[0] + " takes x y w h" + (captioned ? " \"caption\"" : ""));
    Area a{t[0], {toInt(t[1], "x"), toInt(t[2], "y"), toInt(t[3], "width"), toInt(t[4], "height")}, ""};
    if (captioned) a.caption = t[5];
    return a;
}

std::string withNumber(const std::string& pattern, int n) {
    char buf[512];
    // The pattern is the format string itself: "a%.02d.psd" with 7 gives a07.psd.
    std::snprintf(buf, sizeof buf, pattern.c_str(), n);
    return buf;
}

std::string twinPath(const std::string& path, const std::string& file) {
    // Keeps the folder with its last backslash: ..\gfx\A.psd and B.psd give ..\gfx\B.psd.
    return path.substr(0, path.rfind('\\') + 1) + file;
}

}  // namespace

std::string foldPath(const std::string& gamePath) {
    std::string out = gamePath;
    // tolower needs an unsigned value; a negative char would be undefined behaviour. Backslashes
    // stay as they are.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<Manifest> parseManifest(std::istream& in, std::string* error) {
    Manifest manifest;
    std::vector<Pending> pending;
    std::string line;
    int number = 0;
    try {
        while (std::getline(in, line)) {
            ++number;
            // getline leaves the carriage return of Windows line ends, which would otherwise count
            // as text on a blank line.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            size_t first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] == '#') continue;
            auto tokens = tokenize(line);
            // Indentation alone makes a line an area of the latest entry, so an entry line must
            // start in the first column.
            if (first > 0) {
                if (pending.empty() || pending.back().entry.kind != Kind::Psd)
                    throw Fault("an indented area must follow a psd line");
                pending.back().entry.areas.push_back(parseArea(tokens));
                continue;
            }
            pending.push_back(parseEntry(tokens));
            pending.back().entry.line = number;
        }
        std::set<std::string> seen;
        auto add = [&](Entry e) {
            // Compares folded paths, as names differing only in case count as one file. The
            // message brings its own line number, which the handler below recognises.
            if (!seen.insert(foldPath(e.path)).second)
                throw Fault("line " + std::to_string(e.line) + ": " + e.path + " is listed twice");
            manifest.entries.push_back(std::move(e));
        };
        for (Pending& p : pending) {
            // Makes faults of this second pass point at the entry's line instead of the last line
            // read; an area that does not fit is thus reported at its psd line.
            number = p.entry.line;
            for (const Area& a : p.entry.areas) {
                const Box& b = a.box;
                // An area may touch the right and bottom edges: x 90 with width 10 fits a picture
                // 100 wide.
                if (b.x < 0 || b.y < 0 || b.w <= 0 || b.h <= 0 || b.x + b.w > p.entry.width ||
                    b.y + b.h > p.entry.height)
                    throw Fault(a.type + " " + std::to_string(b.x) + " " + std::to_string(b.y) + " " +
                                std::to_string(b.w) + " " + std::to_string(b.h) +
                                " lies outside the picture");
            }
            bool numbered = p.last >= p.first;
            // Without a range first is 0 and the loop runs once, leaving path and label unchanged.
            for (int n = p.first; n <= (numbered ? p.last : p.first); ++n) {
                Entry e = p.entry;
                if (numbered) {
                    // Reads the pattern from p.entry, which stays unexpanded for the next number.
                    e.path = withNumber(p.entry.path, n);
                    // "%d" in a label is the frame's number, so a numbered family shows its number.
                    if (const size_t at = e.label.find("%d"); at != std::string::npos)
                        e.label.replace(at, 2, std::to_string(n));
                    // Frames count from 0 whatever the range starts at: range=3-5 gives frames 0,
                    // 1, 2 of 3.
                    e.frame = n - p.first;
                    e.frames = p.last - p.first + 1;
                }
                if (!p.twin.empty()) {
                    // The twin copies everything, areas and frame number included, and differs in
                    // path and mouseOver. It passes the duplicate check too, so it must not have a
                    // line of its own.
                    Entry twin = e;
                    twin.path = twinPath(e.path, numbered ? withNumber(p.twin, n) : p.twin);
                    twin.mouseOver = true;
                    add(e);
                    add(twin);
                } else {
                    add(e);
                }
            }
        }
    } catch (const Fault& f) {
        std::string what = f.what();
        // error may be null when the caller does not want the text.
        if (error)
            *error = what.rfind("line ", 0) == 0 ? what : "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    }
    return manifest;
}

}  // namespace datagen
