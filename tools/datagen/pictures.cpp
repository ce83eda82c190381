#include "tools/datagen/pictures.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};
const double kMouseOverLift = 0.35;

std::string directoryOf(const std::string& path) {
    return path.substr(0, path.rfind('\\'));
}

Rgb baseColour(const Entry& e) {
    return e.colour ? *e.colour : colourFor(foldPath(directoryOf(e.path)), 0.55, 0.55);
}

void shadowText(TextRenderer& text, Canvas& c, const std::string& s, Box box, int size, Rgb colour) {
    text.drawCentred(c, s, {box.x + 1, box.y + 1, box.w, box.h}, size, kBlack);
    text.drawCentred(c, s, box, size, colour);
}

int labelSize(int w, int h) {
    return std::clamp(std::min(h / 3, w / 5), 7, 32);
}

// The common menu's tab as the lobby's "MenuTab.psd" shows it: a soft-edged button of the lobby's colour
// captioned MENU. A machine draws no tab of its own, so its pictures under the menu box carry this one.
Canvas menuTab(int w, int h, TextRenderer& text) {
    Entry tab;
    tab.path = "..\\gfx\\Lobby\\MenuTab.psd";
    tab.width = w;
    tab.height = h;
    tab.alpha = true;
    tab.look = "button";
    tab.label = "MENU";
    return paintPicture(tab, text);
}

void drawAreas(const Entry& e, Canvas& c, TextRenderer& text, Rgb base) {
    for (const Area& a : e.areas) {
        if (a.type == "button") {
            c.bevel(a.box, brighter(base, 0.25), true);
            shadowText(text, c, a.caption, {a.box.x + 2, a.box.y + 1, a.box.w - 4, a.box.h - 2},
                       std::min(26, a.box.h * 2 / 3), kWhite);
        } else if (a.type == "text") {
            shadowText(text, c, a.caption, a.box, std::min(26, a.box.h * 2 / 3), kWhite);
        } else if (a.type == "field") {
            c.bevel(a.box, brighter(base, 0.8), false);  // light paper for dark text
        } else if (a.type == "dark") {
            c.bevel(a.box, darker(base, 0.6), false);  // a dark well for light text
        } else if (a.type == "fill") {
            c.gradient(a.box, brighter(base, 0.15), darker(base, 0.2));
        } else if (a.type == "oval") {
            c.blob(a.box.x + a.box.w / 2.0, a.box.y + a.box.h / 2.0, a.box.w / 2.0, a.box.h / 2.0,
                   brighter(base, 0.45), 255);
        } else if (a.type == "menu") {
            c.drawOver(menuTab(a.box.w, a.box.h, text), a.box.x, a.box.y);
        }
        // A dark well on a glass pane is all but solid, so the game's figures read on it.
        if (e.look == "glass" && a.type == "dark") c.fillAlpha(a.box, 200);
        // An oval and the menu tab keep their own soft edges; the other areas of a layer are solid.
        if (e.look == "layer" && a.type != "key" && a.type != "oval" && a.type != "menu")
            c.fillAlpha(a.box, 255);
    }
}

void paintKeyAreas(const Entry& e, Canvas& c) {
    if (!e.key) return;
    bool any = false;
    for (const Area& a : e.areas) {
        if (a.type != "key") continue;
        c.fillRgb(a.box, *e.key);
        any = true;
    }
    if (any) return;
    // No areas given: a band round the edge is see-through.
    int band = std::max(4, std::min(c.width(), c.height()) / 10);
    c.frame({0, 0, c.width(), c.height()}, band, *e.key);
}

void paintPanel(const Entry& e, Canvas& c, TextRenderer& text, Rgb base) {
    Box all{0, 0, c.width(), c.height()};
    c.gradient(all, brighter(base, 0.1), darker(base, 0.35));
    if (e.frames > 1) {
        // Numbered frames carry a diagonal stripe that moves from frame to frame.
        int shift = e.frame * std::max(c.width(), c.height()) / e.frames;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (((x + y + shift) / 6) % 5 == 0) c.blend(x, y, brighter(base, 0.3), 160);
    }
    int border = std::clamp(std::min(c.width(), c.height()) / 40, 1, 4);
    c.frame(all, border, brighter(base, 0.55));
    std::string label = e.label.empty() ? fileStem(e.path) : e.label;
    if (e.areas.empty()) {
        shadowText(text, c, label, {border + 2, border, c.width() - 2 * border - 4, c.height() - 2 * border},
                   labelSize(c.width(), c.height()), kWhite);
    } else if (!e.label.empty()) {
        // With areas the picture says what it is; only a label given for it is written in the corner.
        int size = std::clamp(c.height() / 25, 8, 16);
        text.drawAt(c, label, border + 3, border + 2 + size, size, brighter(base, 0.7));
    }
}

void paintButton(const Entry& e, Canvas& c, TextRenderer& text, Rgb base) {
    Box all{0, 0, c.width(), c.height()};
    // Numbered buttons brighten from frame to frame, so an animated button visibly plays.
    c.bevel(all, e.frames > 1 ? brighter(base, 0.3 * e.frame / e.frames) : base, true);
    std::string caption = e.label.empty() ? fileStem(e.path) : e.label;
    shadowText(text, c, caption, {3, 2, c.width() - 6, c.height() - 4},
               labelSize(c.width(), c.height()) * 3 / 2, kWhite);
}

// A see-through dark pane with a thin light rim: what lies beneath shows through it, and its text (the
// label, or the text areas) stands on it solid, as does a dark well's text drawn by the game.
void paintGlass(const Entry& e, Canvas& c, TextRenderer& text, Rgb base) {
    const Box all{0, 0, c.width(), c.height()};
    c.fillRgb(all, darker(base, 0.85));
    c.frame(all, 1, brighter(base, 0.6));
    c.fillAlpha({1, 1, c.width() - 2, c.height() - 2}, 150);  // the rim stays solid
    if (e.areas.empty()) {
        std::string label = e.label.empty() ? fileStem(e.path) : e.label;
        shadowText(text, c, label, {2, 1, c.width() - 4, c.height() - 2}, labelSize(c.width(), c.height()),
                   kWhite);
    }
}

void paintCursor(Canvas& c) {
    c.fillAlpha({0, 0, c.width(), c.height()}, 0);
    double s = std::min(c.width(), c.height()) / 32.0;
    auto scaled = [s](std::vector<double> xy) {
        for (double& v : xy) v *= s;
        return xy;
    };
    std::vector<double> arrow = {1, 1, 1, 24, 7, 18, 11, 28, 15, 26, 11, 17, 19, 17};
    c.polygon(scaled(arrow), kBlack, true);
    std::vector<double> inner = {2.5, 4.5, 2.5, 20.5, 7.2, 15.8, 11.5, 25.8, 13, 25, 8.8, 15.5, 15.5, 15.5};
    c.polygon(scaled(inner), kWhite, false);
}

void paintGlow(const Entry& e, Canvas& c, TextRenderer& text, Rgb base) {
    c.fillAlpha({0, 0, c.width(), c.height()}, 0);
    double grow = double(e.frame + 1) / e.frames;
    double cx = c.width() / 2.0, cy = c.height() / 2.0;
    double r = std::min(cx, cy) * (0.25 + 0.75 * grow);
    c.blob(cx, cy, r, r, base, 255);
    c.blob(cx, cy, r * 1.0, r * 0.18, brighter(base, 0.5), 255);  // the twinkle's cross
    c.blob(cx, cy, r * 0.18, r * 1.0, brighter(base, 0.5), 255);
    // A glow given a label (a wheel stop, a level) shows it across the star, drawn opaque.
    if (e.label.find_first_not_of(' ') == std::string::npos) return;
    const int h = std::max(8, c.height() / 4);
    const Box band{2, (c.height() - h) / 2, c.width() - 4, h};
    c.fillRgb(band, darker(base, 0.4));
    c.fillAlpha(band, 255);
    shadowText(text, c, e.label, band, labelSize(band.w, h * 3), kWhite);
}

void paintFlame(const Entry& e, Canvas& c) {
    c.fillAlpha({0, 0, c.width(), c.height()}, 0);
    double w = c.width(), h = c.height();
    // The burst rises and dies away over its frames; the tongues flicker from frame to frame.
    double life = std::sin(M_PI * (e.frame + 1) / (e.frames + 1));
    double height = h * (0.35 + 0.6 * life);
    for (int k = 0; k < 3; ++k) {
        double sway = std::sin(e.frame * 1.7 + k * 2.1) * w * 0.08;
        double cx = w * (0.3 + 0.2 * k) + sway;
        double ry = height * (k == 1 ? 0.5 : 0.38);
        c.blob(cx, h - ry, w * 0.2, ry, {230, 90, 20}, 230);
    }
    c.blob(w / 2, h - height * 0.25, w * 0.22, height * 0.25, {255, 220, 90}, 255);
}

void paintWater(const Entry& e, Canvas& c, Rgb base) {
    Box all{0, 0, c.width(), c.height()};
    c.gradient(all, brighter(base, 0.2), darker(base, 0.3));
    double phase = 2 * M_PI * e.frame / e.frames;
    for (int x = 0; x < c.width(); ++x) {
        for (int row = 0; row < 5; ++row) {
            double y = (row + 0.5) * c.height() / 5.0 + 4 * std::sin(x / 23.0 + phase + row * 1.3);
            c.blend(x, static_cast<int>(y), brighter(base, 0.6), 200);
            c.blend(x, static_cast<int>(y) + 1, brighter(base, 0.4), 120);
        }
    }
    c.softShape({0, 0, c.width(), c.height() + 20}, 0, 12);
}

void paintCaret(Canvas& c) {
    c.fillRgb({0, 0, c.width(), c.height()}, kBlack);
    c.fillAlpha({0, 0, c.width(), c.height()}, 0);
    int bar = std::max(1, c.width() / 3);
    c.fillAlpha({(c.width() - bar) / 2, 0, bar, c.height()}, 255);
}

void paintTick(Canvas& c, TextRenderer& text, Rgb base) {
    c.bevel({0, 0, c.width(), c.height()}, brighter(base, 0.6), false);
    text.drawCentred(c, "\u2714", {0, 0, c.width(), c.height()}, c.height(), {200, 0, 0});
}

void paintCard(const Entry& e, Canvas& c, TextRenderer& text) {
    static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* suits[] = {"\u2663", "\u2666", "\u2665", "\u2660"};  // clubs, diamonds, hearts, spades
    std::string card = e.card;
    if (card == "#") {
        card = e.frame < 52    ? std::string(ranks[e.frame % 13]) + "CDHS"[e.frame / 13]
               : e.frame == 52 ? "JOKER"
                               : "BACK";
    }
    Box all{0, 0, c.width(), c.height()};
    if (card == "BACK") {
        c.fillRgb(all, {150, 20, 30});
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if ((x + y) % 8 == 0 || (x - y + 800) % 8 == 0) c.blend(x, y, {230, 180, 60}, 200);
        c.frame(all, 4, kWhite);
        return;
    }
    c.fillRgb(all, {250, 250, 245});
    c.frame(all, 1, {90, 90, 90});
    if (card == "JOKER") {
        text.drawCentred(c, "JOKER", {2, 0, c.width() - 4, c.height()}, c.width() / 4, {120, 0, 160});
        return;
    }
    std::string rank = card.substr(0, card.size() - 1);
    size_t suit = std::string("CDHS").find(card.back());
    if (suit == std::string::npos) suit = 3;
    Rgb ink = suit == 1 || suit == 2 ? Rgb{200, 0, 0} : kBlack;
    int corner = std::max(10, c.height() / 6);
    text.drawCentred(c, rank, {2, 2, corner, corner}, corner, ink);
    text.drawCentred(c, suits[suit], {2, 2 + corner, corner, corner * 4 / 5}, corner * 4 / 5, ink);
    text.drawCentred(c, rank, {c.width() - corner - 2, c.height() - corner - 2, corner, corner}, corner, ink);
    text.drawCentred(c, suits[suit], {c.width() / 6, c.height() / 4, c.width() * 2 / 3, c.height() / 2},
                     c.height() / 2, ink);
}

void paintCredits(Canvas& c, TextRenderer& text) {
    static const char* lines[] = {"SPINVALE SLOTS II",
                                  "",
                                  "Game Design",
                                  "The Spinvale Team",
                                  "",
                                  "Programming",
                                  "The Spinvale Team",
                                  "",
                                  "Art",
                                  "Placeholder pictures by svdatagen",
                                  "",
                                  "Sound",
                                  "Placeholder tones by svdatagen",
                                  "",
                                  "Testing",
                                  "Everyone",
                                  "",
                                  "Thank you for playing"};
    c.fillRgb({0, 0, c.width(), c.height()}, {250, 240, 200});
    c.fillAlpha({0, 0, c.width(), c.height()}, 0);
    const int count = sizeof lines / sizeof lines[0];
    // Repeat the block until the list is as long as its picture; a line after a gap is a heading.
    for (int y = 40, n = 0; y + 30 < c.height(); ++n) {
        const char* line = lines[n % count];
        bool heading = n % count == 0 || lines[(n + count - 1) % count][0] == 0;
        int size = heading ? 24 : 18;
        if (line[0])
            text.drawCentred(c, line, {0, y, c.width(), size + 8}, size,
                             heading ? Rgb{255, 220, 120} : kWhite);
        y += size + 14;
    }
}

}  // namespace

std::string fileStem(const std::string& gamePath) {
    std::string name = gamePath.substr(gamePath.rfind('\\') + 1);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

Canvas paintPicture(const Entry& e, TextRenderer& text) {
    Canvas c(e.width, e.height);
    Rgb base = baseColour(e);
    if (e.look == "panel") {
        paintPanel(e, c, text, base);
    } else if (e.look == "button") {
        paintButton(e, c, text, base);
    } else if (e.look == "glass") {
        paintGlass(e, c, text, base);
    } else if (e.look == "layer") {
        c.fillRgb({0, 0, c.width(), c.height()}, base);
        c.fillAlpha({0, 0, c.width(), c.height()}, 0);
    } else if (e.look == "cursor") {
        paintCursor(c);
    } else if (e.look == "caret") {
        paintCaret(c);
    } else if (e.look == "glow") {
        paintGlow(e, c, text, base);
    } else if (e.look == "flame") {
        paintFlame(e, c);
    } else if (e.look == "water") {
        paintWater(e, c, base);
    } else if (e.look == "card") {
        paintCard(e, c, text);
    } else if (e.look == "credits") {
        paintCredits(c, text);
    } else if (e.look == "tick") {
        paintTick(c, text, base);
    }
    drawAreas(e, c, text, base);
    if (e.mouseOver) c.brighten(kMouseOverLift);
    paintKeyAreas(e, c);
    if (e.alpha && (e.look == "panel" || e.look == "button")) {
        int r = std::min(12, std::min(c.width(), c.height()) / 4);
        c.softShape({0, 0, c.width(), c.height()}, r,
                    std::max(1, std::min(6, std::min(c.width(), c.height()) / 6)));
    }
    return c;
}

Canvas paintFontSheet(const Entry& e, TextRenderer& text) {
    Canvas c(e.width, e.height);
    Rgb ink = e.colour ? *e.colour : kWhite;
    // The colour plane is one flat colour: the fonts recolour the sheet and draw the shapes from alpha.
    c.fillRgb({0, 0, c.width(), c.height()}, ink);
    c.fillAlpha({0, 0, c.width(), c.height()}, 0);
    for (size_t i = 0; i < e.glyphs.size(); ++i) {
        Box cell{static_cast<int>(i) * e.cellWidth, 0, e.cellWidth, e.cellHeight};
        text.drawGlyphCell(c, e.glyphs[i] == U' ' ? 0 : e.glyphs[i], cell, e.advances[i]);
    }
    return c;
}

Canvas paintStrip(const StripArt& art, TextRenderer& text) {
    int stops = static_cast<int>(art.stopLabels.size());
    Canvas c(art.stopWidth, art.pictureHeight());
    for (int i = 0; i < stops; ++i) {
        // A cell cut off at the top keeps its label centred where the reel window expects the stop.
        const int top = art.cellTop(i);
        const int bottom = art.cellTop(i + 1);
        if (bottom <= 0) continue;
        Box cell{0, std::max(top, 0), art.stopWidth, bottom - std::max(top, 0)};
        Rgb colour = colourFor(art.stopLabels[i], 0.6, 0.75);
        c.gradient(cell, brighter(colour, 0.4), colour);
        c.frame(cell, 1, darker(colour, 0.5));
        // A band of labelRows is the cell's own top rows, whatever part of the cell the picture holds.
        Box label{cell.x + 3, cell.y, cell.w - 6, cell.h};
        if (art.labelRows > 0) label.h = std::min(top + art.labelRows, bottom) - cell.y;
        if (label.h > 0) {
            text.drawCentred(c, art.stopLabels[i], label, cell.h / 3, kBlack,
                             art.oneLineLabels ? TextRenderer::Wrap::OneLine : TextRenderer::Wrap::Words);
        }
        if (art.withAlpha) {
            Canvas shape(cell.w, cell.h);
            shape.softShape({0, 0, cell.w, cell.h}, std::min(cell.w, cell.h) / 6, 4);
            for (int y = 0; y < cell.h; ++y)
                for (int x = 0; x < cell.w; ++x) c.fillAlpha({x, cell.y + y, 1, 1}, shape.alphaAt(x, y));
        }
    }
    return c;
}

}  // namespace datagen
