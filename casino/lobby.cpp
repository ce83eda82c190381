/*
 * Runs and draws an 800 by 600 view onto a wider scrolling floor, with layers that shift at
 * different rates, animated water, stars and fires, and highlights under the pointer. Each tick
 * advances the animations and the edge scrolling by one shared time and then draws. While the
 * floor is at rest, the unmoving layers are kept composed in a copy, so a frame that follows an
 * intact one redraws only what changed; otherwise the frame is drawn whole. In both cases the
 * layers come first, the water is blended over the bottom rows, and the overlays go on top. A
 * click goes to the menu when the menu takes it, and otherwise may become a request for another
 * screen.
 */
#include "casino/lobby.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "casino/bitmap_font.h"
#include "casino/partial_draw_check.h"
#include "casino/player_record.h"
#include "casino/screen_factory.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/surface.h"
#include "engine/window.h"

// Boxes are x, y, width and height in floor coordinates, so the pointer needs scrollX added before
// a test. The position in this table is not the screen id: entry 0 opens screen 26. machineHover
// is filled in the same order, so both must be indexed alike. No two boxes overlap, which is why
// the hover test (first hit) and the click test (last hit) agree on the machine.
const std::array<LobbyHotSpot, kLobbyMachineCount> kLobbyHotSpots{{
    {{25, 168, 52, 108}, 26, "TreasureTower.psd"},           // RORIVAVI ZIZUR
    {{183, 202, 44, 77}, 4, "Dejavu7s.psd"},                 // DOZO RI
    {{244, 208, 44, 77}, 25, "TreasureHunter.psd"},          // VERAVORA ZEVARU
    {{377, 210, 45, 83}, 43, "SpunkyMonkey.psd"},            // DADERE ZUDEDE
    {{440, 213, 38, 78}, 9, "PowerPlay.psd"},                // RIZIV ORID
    {{52, 280, 55, 73}, 22, "DederoRurev.psd"},              // DEDERO RUREV
    {{149, 285, 50, 92}, 6, "LightningStrikes.psd"},         // VIVURUZUD EDIVORI
    {{211, 289, 48, 88}, 42, "Spellbound.psd"},              // VOZIZARORU
    {{273, 290, 46, 88}, 5, "DiamondDice.psd"},              // ZIRIRID ODAV
    {{348, 300, 51, 78}, 20, "DuvizuRadod.psd"},             // DUVIZU RADOD
    {{410, 297, 41, 82}, 36, "RerudeDivez.psd"},             // RERUDE DIVEZ
    {{464, 297, 42, 80}, 37, "ZeraduZuzized.psd"},           // ZERA DU ZUZIZED
    {{11, 355, 50, 135}, 34, "Bullseye.psd"},                // DAVEZUVI
    {{72, 381, 57, 103}, 1, "5xDice5Line.psd"},              // 5 DIDER EDOZ 5 ORIZ
    {{139, 381, 52, 102}, 0, "5xDiceDeluxe.psd"},            // 5 VEVOD IZIZ URIRIR
    {{200, 382, 52, 101}, 3, "ChiliPeppers.psd"},            // ZAREZ ADAZARU
    {{260, 381, 52, 99}, 13, "TripleLightningStrikes.psd"},  // DEZODE DIVIZODIR AZARUVA
    {{318, 381, 51, 95}, 17, "VedidevAderira.psd"},          // VEDIDEV ADERIRA
    {{379, 382, 45, 92}, 32, "ZizizerEride.psd"},            // ZIZIZER ERIDE
    {{433, 384, 45, 89}, 12, "RareFind.psd"},                // DERI RIDI
    {{486, 381, 45, 93}, 41, "PigPen.psd"},                  // VOD IZI
    {{542, 381, 45, 93}, 10, "PreciousMetalsDeluxe.psd"},    // DIZUZADI RAVAZU VEVODE
    {{922, 211, 43, 77}, 24, "RidaZaZar.psd"},               // RIDA ZA ZAR
    {{977, 211, 43, 77}, 8, "Quorvex7s.psd"},                // QUORVEX SUPER SEVENS
    {{1119, 207, 43, 88}, 35, "Carnival.psd"},               // ZUZEZURI
    {{1177, 201, 50, 90}, 23, "DedeVuzu.psd"},               // DEDE VUZU
    {{1328, 179, 49, 103}, 19, "Rarevezo9va.psd"},           // ZEDOZI VA VUZ ORIZA
    {{892, 293, 41, 87}, 18, "BonusBingo.psd"},              // ZERUR ADEDI
    {{942, 294, 44, 86}, 39, "JollyRoger.psd"},              // DOZEZ OVAZO
    {{996, 294, 51, 86}, 15, "WhiteGold.psd"},               // RIDEV EVIR
    {{1082, 302, 49, 52}, 28, "VideoPoker.psd"},             // DOUBLE PREMIUM POKER
    {{1142, 297, 50, 57}, 27, "VideoPoker.psd"},             // DEUCES WILD
    {{1203, 295, 49, 59}, 29, "VideoPoker.psd"},             // JACKS OR BETTER
    {{1263, 294, 57, 59}, 30, "VideoPoker.psd"},             // JOKERS WILD
    {{1331, 292, 54, 59}, 31, "VideoPoker.psd"},             // TRIPLE PREMIUM POKER
    {{809, 386, 45, 85}, 14, "WackyReels.psd"},              // RODUZ OREVI
    {{865, 385, 42, 88}, 38, "DizazAvarir.psd"},             // DIZAZ AVARIR
    {{917, 383, 46, 93}, 33, "ZezeZOvez.psd"},               // ZEZE-Z-OVEZ
    {{973, 385, 47, 92}, 2, "Question.psd"},                 // ZUDIZOZI DAVOR
    {{1030, 384, 45, 92}, 21, "VareRizez.psd"},              // VARE RIZEZ
    {{1087, 382, 47, 97}, 16, "WildDice.psd"},               // VERU ZARO
    {{1144, 381, 50, 100}, 40, "PharaohsPrize.psd"},         // ZERAROVO DUDEV
    {{1204, 380, 52, 104}, 7, "MusicBars.psd"},              // ZODED ARAD
    {{1269, 381, 52, 105}, 11, "PreciousMetals.psd"},        // ROZUVARO DIDURI
    {{1332, 379, 55, 110}, 44, "SpyGames.psd"},              // REV ORIRI
}};

// The one place where the scroll and everything derived from it change together. At scroll 100 the
// floor and water are read from x 100 and the trees from x 80, while the sphinx moves left by 60
// and the pyramid by 20; the farther layers move less and so look deeper. The sky does not move.
// Because of the clamp scrollX is never negative, which lets -1 mark a cached copy as matching no
// scroll.
void LobbyLayers::setScroll(int scroll) {
    scrollX = std::clamp(scroll, 0, kLobbyMaxScroll);
    makeRect(&floorRect, scrollX, 0, scrollX + 800, 600);
    makeRect(&waterRect, scrollX, 0, scrollX + 800, 105);
    const int trees = static_cast<int>(static_cast<float>(floorRect.left) * 0.8f);
    makeRect(&treesRect, trees, 0, trees + 800, 424);
    sphinxShift = static_cast<int>(static_cast<float>(scrollX) * 0.6f);
    pyramidShift = static_cast<int>(static_cast<float>(scrollX) * 0.2f);
}

// Moves one step per call at most, however much time has passed, so a long pause does not make the
// floor jump. It returns true and restarts the interval even when the clamp kept the floor where
// it was.
bool LobbyLayers::edgeStep(int mouseX, uint32_t now) {
    int direction = 0;
    if (mouseX <= 10) {
        direction = -1;
    } else if (mouseX >= 790) {
        direction = 1;
    }
    // The unsigned difference stays right when the millisecond clock wraps round to zero.
    if (direction == 0 || now - scrollTime <= kLobbyScrollInterval) return false;
    setScroll(scrollX + direction * kLobbyScrollStep);
    scrollTime = now;
    return true;
}

// Has to follow the edge and interval tests of edgeStep. Its kNoStep answer has a second use: draw
// takes it to mean that the floor is at rest and that a composed copy is worth making.
uint32_t LobbyLayers::msUntilEdgeStep(int mouseX, uint32_t now) const {
    // Held against the end it has reached, the floor steps without moving: nothing to draw. Only the
    // time of that last step is not kept, so the first step after a jump straight to the other edge
    // may come up to 20 ms sooner.
    if (mouseX <= 10 ? scrollX <= 0 : mouseX < 790 || scrollX >= kLobbyMaxScroll) return kNoStep;
    // edgeStep moves only when more than the interval has passed, hence the strict "after" form
    // here.
    return msUntilAfter(now, scrollTime, kLobbyScrollInterval);
}

// The cashier is part of the sphinx layer, so its box moves with that layer and not with the
// floor: at scroll 100 the shift is 60 and the box starts at x 478.
Box lobbyCashierBox(int sphinxShift) {
    Box box;
    setRect(&box, 538 - sphinxShift, 303, 93, 78);
    return box;
}

// Later tests overwrite earlier ones, so a machine wins over the vault, statistics and cashier
// boxes where they meet. The menu button ends the search at once, before those later boxes are
// looked at.
LobbyClick lobbyClickTarget(int x, int y, const LobbyLayers& layers,
                            const std::function<bool(int)>& canOpen) {
    LobbyClick click;
    if (pointInBox(x, y, lobbyCashierBox(layers.sphinxShift))) click.screenId = 96;
    if (pointInBox(x, y, Screen::kMenuButton)) {
        click.menu = true;
        return click;
    }
    if (pointInBox(x, y, kLobbyVaultBox)) click.screenId = 95;
    if (pointInBox(x, y, kLobbyStatsBox)) click.screenId = 94;
    // The cashier, vault and statistics boxes are in frame coordinates, but the machines lie on
    // the floor. A machine that canOpen refuses leaves the target found so far unchanged.
    for (const LobbyHotSpot& spot : kLobbyHotSpots) {
        if (pointInBox(x + layers.scrollX, y, spot.box) && canOpen(spot.screenId))
            click.screenId = spot.screenId;
    }
    return click;
}

// Gives the index into kLobbyHotSpots, not a screen id, or -1 when the pointer is on no machine.
// Unlike the click test it does not ask whether the machine can be opened.
int lobbyHoverMachine(int mouseX, int mouseY, int scrollX) {
    for (int i = 0; i < kLobbyMachineCount; ++i) {
        if (pointInBox(mouseX + scrollX, mouseY, kLobbyHotSpots[i].box)) return i;
    }
    return -1;
}

// Times are compared as wrapping differences: "has passed" once now has reached the moment.
static bool reached(uint32_t now, uint32_t moment) {
    // With a moment of 0xFFFFFFF0 and a now of 0x10 the difference is 0x20, so the moment counts
    // as reached although now is the smaller number. This holds while the two lie less than 2^31
    // ms apart.
    return static_cast<int32_t>(now - moment) >= 0;
}

// Crossfades the pictures in a cycle. A picture that starts its turn as the coming one at 128
// gains 16 a step and reaches 256 after eight steps; the one after it climbs from 0 to 128 in the
// same steps, ready to be the next coming picture.
void LobbyWater::update(uint32_t now) {
    if (now - stepTime <= 30) return;
    const int k = phase;
    const int k1 = (k + 1) % kPictures;
    const int k2 = (k + 2) % kPictures;
    opacity[k1] += 16;
    if (opacity[k1] > 128) opacity[k2] += 16;
    // End of the turn: the coming picture is capped at 255 and becomes the current one, and the
    // old one vanishes. Between two turns opacity[phase] is not touched, and
    // drawWaterOnStillLayers relies on that for its cached base.
    if (opacity[k1] >= 255) {
        opacity[k1] = 255;
        opacity[k] = 0;
        opacity[k2] = 128;
        phase = k1;
    }
    stepTime = now;
}

// The 30 must stay equal to the one in update, or the screen wakes too early or too late for the
// step.
uint32_t LobbyWater::msUntilStep(uint32_t now) const {
    return msUntilAfter(now, stepTime, 30);
}

// The first showing falls 500 to 649 ms after now, drawn separately for each star so that they do
// not all light up together.
void LobbyStars::init(uint32_t now) {
    for (LobbyStar& star : stars) {
        star = LobbyStar{};
        star.x = rand15() % 800;
        star.y = rand15() % 50;
        star.showTime = now + static_cast<uint32_t>(rand15() % 150 + 500);
        star.frameTime = now;
    }
}

// A star shows frames 0 up to 9 and back down to 0, then hides. Each new showing gets a new place
// in the top 50 rows.
void LobbyStars::update(uint32_t now) {
    for (LobbyStar& star : stars) {
        if (!star.visible) {
            if (reached(now, star.showTime)) {
                star.visible = true;
                star.x = rand15() % 800;
                star.y = rand15() % 50;
                star.frame = 0;
                star.growing = true;
            }
            continue;
        }
        if (now - star.frameTime <= 40) continue;
        star.frameTime = now;
        if (star.growing) {
            // After frame 9 the count reaches 10 and is set to 8, so the brightest point is shown
            // for one step only and star.frame stays a valid index from 0 to 9.
            if (++star.frame > 9) {
                star.frame = 8;
                star.growing = false;
            }
        } else if (--star.frame < 0) {
            star.visible = false;
            star.frame = 0;
            // Hidden for 500 to 999 ms before the next showing.
            star.showTime = now + static_cast<uint32_t>(rand15() % 500 + 500);
        }
    }
}

// The earliest wait over all stars: the next frame for a visible one, the next showing for a
// hidden one.
uint32_t LobbyStars::msUntilStep(uint32_t now) const {
    uint32_t wait = kNoStep;
    for (const LobbyStar& star : stars) {
        wait = std::min(
            wait, star.visible ? msUntilAfter(now, star.frameTime, 40) : msUntilReached(now, star.showTime));
    }
    return wait;
}

// Returns true only on the call that lights the fire, so the caller can start the sound once per
// burn. Frames then advance every 68 ms until the last one has been shown.
bool LobbyFire::update(uint32_t now) {
    if (!burning) {
        if (!reached(now, startTime)) return false;
        burning = true;
        frame = 0;
        return true;
    }
    if (now - frameTime >= 68) {
        frameTime = now;
        if (++frame >= kFrames) {
            burning = false;
            frame = 0;
            // The fire stays out for 15000 to 19999 ms.
            startTime = now + static_cast<uint32_t>(rand15() % 5000 + 15000);
        }
    }
    return false;
}

// update advances once 68 ms or more have passed, so this uses the "at least" form, unlike the
// water and the stars, which need more than their interval.
uint32_t LobbyFire::msUntilStep(uint32_t now) const {
    return burning ? msUntilAtLeast(now, frameTime, 68) : msUntilReached(now, startTime);
}

// All timers start from one clock reading, so no animation sees a long gap on its first step. The
// first fire comes half a second later.
LobbyScreen::LobbyScreen() {
    id = kLobbyScreenId;
    const uint32_t now = timeGetTime();
    layers.scrollTime = now;
    water.stepTime = now;
    stars.init(now);
    fire.startTime = now + 500;
    fire.frameTime = now;
    fireSound.load(&soundSystem, "..\\sounds\\Lobby\\lbby-fire.wav", 1);
}

LobbyScreen::~LobbyScreen() {
    LobbyScreen::releaseImages();
    fireSound.release();
}

// Drops the pictures together with every surface composed from them. The keys must go too: a key
// left standing would claim that a deleted copy still matches.
int LobbyScreen::resetImages() {
    Screen::resetImages();
    floor.reset();
    for (auto& p : waterPictures) p.reset();
    trees.reset();
    sky.reset();
    sphinx.reset();
    pyramid.reset();
    for (auto& p : starPictures) p.reset();
    for (auto& p : fire1) p.reset();
    for (auto& p : fire2) p.reset();
    for (auto& p : machineHover) p.reset();
    cashierHover.reset();
    menuTab.reset();
    nameplate.reset();
    vaultButton.reset();
    vaultButtonHover.reset();
    statsButton.reset();
    statsButtonHover.reset();
    cursorPicture.reset();
    stillLayers.reset();
    animatedLayers.reset();
    waterBand.reset();
    // Real scroll values start at 0, so a key with -1 equals no key that draw can build.
    waterBandKey.scroll = -1;
    waterBase.reset();
    waterBaseKey.scroll = -1;
    stillScroll = -1;
    return 0;
}

// The fonts are dropped here and not in resetImages, so a resetImages alone leaves them in place.
int LobbyScreen::releaseImages() {
    Screen::releaseImages();
    LobbyScreen::resetImages();
    nameFont.reset();
    moneyFont.reset();
    return 0;
}

// Clearing stillScroll makes the next resting frame compose the layers again from the pictures
// loaded here.
int LobbyScreen::loadImages() {
    Screen::loadImages();
    stillScroll = -1;
    const std::string dir = "..\\gfx\\Lobby\\";
    floor = loadPicture(dir + "slots.psd", true);
    for (int i = 0; i < LobbyWater::kPictures; ++i) {
        waterPictures[i] = loadPicture(dir + "water0" + std::to_string(i + 1) + ".psd", true);
    }
    trees = loadPicture(dir + "trees.psd", true);
    // The sky and the hover pictures are loaded without the second argument and are drawn opaque;
    // the pictures loaded with true are drawn with alpha or blended.
    sky = loadPicture(dir + "sky.psd");
    sphinx = loadPicture(dir + "sphinx.psd", true);
    pyramid = loadPicture(dir + "pyramid.psd", true);
    for (int i = 0; i < kStarFrames; ++i) {
        starPictures[i] = loadPicture(dir + "Stars\\star" + std::to_string(i + 1) + ".psd", true);
    }
    for (int i = 0; i < LobbyFire::kFrames; ++i) {
        char number[12];
        // The file numbers start at 3 and have at least two digits: frame 0 is fire1.03.psd.
        std::snprintf(number, sizeof number, "%.02d", i + 3);
        fire1[i] = loadPicture(dir + "fire1\\fire1." + number + ".psd", true);
        fire2[i] = loadPicture(dir + "fire2\\fire2." + number + ".psd", true);
    }
    cursorPicture = loadPicture("..\\gfx\\Cursors\\cursor.psd", true);
    // Filled in table order, so the index from lobbyHoverMachine picks the right picture. The
    // video poker machines name the same file.
    for (int i = 0; i < kLobbyMachineCount; ++i) {
        machineHover[i] = loadPicture(dir + "GameMOs\\" + kLobbyHotSpots[i].picture);
    }
    cashierHover = loadPicture(dir + "GameMOs\\Cashier.psd");
    menuTab = loadPicture(dir + "MenuTab.psd", true);
    nameplate = loadPicture(dir + "nameplate.psd", true);
    vaultButton = loadPicture(dir + "LobbyButtons\\lobbyPV.psd", true);
    vaultButtonHover = loadPicture(dir + "LobbyButtons\\lobbyPVMO.psd", true);
    statsButton = loadPicture(dir + "LobbyButtons\\lobbyStats.psd", true);
    statsButtonHover = loadPicture(dir + "LobbyButtons\\lobbyStatsMO.psd", true);
    nameFont = std::make_unique<PlayerBoxFont>(&display, "..\\Fonts\\PlayerBoxFont.psd", 23, 21);
    moneyFont = std::make_unique<CashierFont>(&display, "..\\Fonts\\CashierFont23x35.psd", 23, 35);
    moneyFont->setColor(247, 0, 0);
    return 0;
}

// Everything steps by tickTime instead of reading the clock again, so draw, which asks
// msUntilEdgeStep with the same time, judges the scroll by the same moment.
void LobbyScreen::update() {
    const uint32_t now = tickTime;
    water.update(now);
    stars.update(now);
    if (fire.update(now)) playSound(&fireSound, currentPlayer.soundVolume);
    layers.edgeStep(mainWindow.input.mouseX, now);
}

// The soonest wait of all the parts. Each term mirrors the time test of one step in update, so an
// interval changed there has to be changed in its wait function as well.
uint32_t LobbyScreen::msUntilNextStep(uint32_t now) const {
    return std::min({msUntilBaseStep(now), water.msUntilStep(now), stars.msUntilStep(now),
                     fire.msUntilStep(now), layers.msUntilEdgeStep(mainWindow.input.mouseX, now)});
}

// The animations step before the drawing, so the frame shows the state of this tick.
int LobbyScreen::tick() {
    Screen::tick();
    update();
    draw();
    return 0;
}

namespace {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;
// The water fills the rows from 495 to 600, the 105 rows that waterRect takes from each water
// picture.
constexpr int kWaterTop = 495;

Rect groupAligned(Rect clip, int left, int right) {
    return alphaGroupAligned(clip, left, right, kFrameWidth);
}

// Draws a picture, or its part src, at x, y, limited to clip in the coordinates of dest. A missing
// picture or an empty clip draws nothing, so callers need not check whether a load worked.
void drawClipped(Surface* picture, Surface* dest, int x, int y, const Rect* src, const Rect& clip,
                 bool alpha) {
    if (!dest || !picture || !picture->isCreated()) return;
    Rect part = src ? *src : Rect{0, 0, picture->width, picture->height};
    const Rect aligned = alpha ? groupAligned(clip, x, x + (part.right - part.left)) : clip;
    if (aligned.left >= aligned.right || aligned.top >= aligned.bottom) return;
    // The limit is set on the picture being drawn, not on dest. It points at a local rectangle, so
    // it must be put back before returning or the picture would keep a dangling pointer.
    const Rect* saved = picture->clipRect;
    picture->clipRect = &aligned;
    if (alpha) {
        picture->blitAlpha(dest, x, y, &part);
    } else {
        picture->blit(dest, x, y, &part);
    }
    picture->clipRect = saved;
}

}  // namespace

// Paints from back to front: stars pass behind the pyramid, and the flames burn behind the sphinx.
// With animated false the stars and fires are left out, which gives the copy kept in stillLayers.
// The water is not drawn here, since it has to go over the finished layers.
void LobbyScreen::drawLayers(Surface* dest, const Rect& clip, bool animated) {
    drawClipped(sky.get(), dest, 0, 0, nullptr, clip, false);
    if (animated) {
        for (const LobbyStar& star : stars.stars) {
            if (star.visible)
                drawClipped(starPictures[star.frame].get(), dest, star.x, star.y, nullptr, clip, true);
        }
    }
    drawClipped(pyramid.get(), dest, 179 - layers.pyramidShift, 6, nullptr, clip, true);
    if (animated && fire.burning) {
        drawClipped(fire1[fire.frame].get(), dest, 469 - layers.sphinxShift, 144, nullptr, clip, true);
        drawClipped(fire2[fire.frame].get(), dest, 597 - layers.sphinxShift, 144, nullptr, clip, true);
    }
    drawClipped(sphinx.get(), dest, 365 - layers.sphinxShift, 198, nullptr, clip, true);
    // The trees and the floor scroll by reading another part of a wide picture at a fixed place;
    // the pyramid, sphinx and fires scroll by being placed further left.
    drawClipped(trees.get(), dest, 0, 57, &layers.treesRect, clip, true);
    drawClipped(floor.get(), dest, 0, 0, &layers.floorRect, clip, true);
}

// Chooses the cheapest way to a right frame: redraw the changes when the back surface still holds
// the last frame, else rebuild from the composed copy, else draw every layer. What was drawn is
// recorded at the end for the next call to compare with.
int LobbyScreen::draw() {
    Surface* back = display.backSurface.get();
    const int mx = mainWindow.input.mouseX;
    const Rect screen{0, 0, kFrameWidth, kFrameHeight};
    // The composed copy stands for the layers only where the sky covers the whole frame (a missing sky
    // leaves the last frame showing through).
    const bool compose = back && back->width == kFrameWidth && back->height == kFrameHeight && sky &&
                         sky->isCreated() && sky->width >= kFrameWidth && sky->height >= kFrameHeight;
    // Made again after a change of display depth.
    const auto made = [back](std::unique_ptr<Surface>& s) {
        if (!s) s = std::make_unique<Surface>();
        if (s->isCreated() && s->bytesPerPixel() != back->bytesPerPixel()) s->release();
        if (!s->isCreated()) s->create(&display, kFrameWidth, kFrameHeight, false);
        return s->isCreated();
    };
    // The copy stands for one scroll position and one pixel format; when either differs it may not
    // be used.
    bool composed = compose && stillScroll == layers.scrollX && stillLayers && stillLayers->isCreated() &&
                    stillLayers->bytesPerPixel() == back->bytesPerPixel();
    // While the floor can scroll each frame is drawn whole: the copy is made once it is at rest.
    const bool resting = layers.msUntilEdgeStep(mx, tickTime) == kNoStep;
    // animatedLayers is made as well, since the redraws that follow compose their rectangles in it
    // before copying them to the back surface.
    if (compose && !composed && resting && made(stillLayers) && made(animatedLayers)) {
        drawLayers(stillLayers.get(), screen, false);
        stillScroll = layers.scrollX;
        // Both water copies were taken over the previous still layers, so they become invalid with
        // them.
        waterBandKey.scroll = -1;
        waterBaseKey.scroll = -1;
        composed = true;
    }
    WaterBandKey key{layers.scrollX, water.phase, {}};
    // Opacities are stored from the current picture onwards, so entry 0 belongs to the picture of
    // this phase whatever its index is.
    for (int n = 0; n < 3; ++n) key.opacity[n] = water.opacity[(water.phase + n) % LobbyWater::kPictures];
    std::vector<Spot> spots = animatedSpots();
    FrameKey frame = composed ? frameKey() : FrameKey{};
    // Where the dropdown lies in this frame, for the next to redraw where it moved from.
    const Rect dropdown = dropdownArea();
    // The back surface still holds the last frame when that was presented and nothing since.
    if (composed && lastFrame.valid && lastFrame.key == frame &&
        display.framesPresented() == lastFrame.presentedAt + 1) {
        drawChanged(spots, key);
        checkPartialDraw("the lobby", [this] { drawWholeForCheck(); });
    } else {
        drawFrameWhole(composed, spots, key);
        if (composed) checkPartialDraw("the lobby", [this] { drawWholeForCheck(); });
    }
    // A frame drawn without the composed copy cannot serve as a base, so the next one is drawn
    // whole.
    lastFrame.valid = composed;
    // Taken before this frame is presented. If the count is 41 here, the next draw must find 42:
    // 41 would mean the frame was not presented, and 43 that something else was presented after
    // it.
    lastFrame.presentedAt = display.framesPresented();
    lastFrame.key = std::move(frame);
    lastFrame.water = key;
    lastFrame.spots = std::move(spots);
    lastFrame.dropdown = dropdown;
    return 0;
}

// Takes the path that uses neither the composed copy nor the water copies, so the result does not
// depend on them. With composed false the spots and the key are not read, so empty ones do.
void LobbyScreen::drawWholeForCheck() {
    drawFrameWhole(false, {}, {});
}

// Builds the frame from the still copy with the spots composed in, or from all layers when there
// is no copy, then adds the water and the overlays.
void LobbyScreen::drawFrameWhole(bool composed, const std::vector<Spot>& spots, const WaterBandKey& key) {
    Surface* back = display.backSurface.get();
    bool bandTouched = false;
    if (composed) {
        Rect whole{0, 0, kFrameWidth, kFrameHeight};
        stillLayers->blit(back, 0, 0, &whole);
        // Composes all layers in the area of one spot and copies the result over. Drawing the spot
        // straight onto the back surface would put it in front of the layers that should hide it.
        const auto redraw = [&](const Surface* picture, int x, int y) {
            if (!picture) return;
            Rect area{std::max(x, 0), std::max(y, 0), std::min(x + picture->width, kFrameWidth),
                      std::min(y + picture->height, kFrameHeight)};
            if (area.left >= area.right || area.top >= area.bottom) return;
            // A spot that reaches below row 495 shows through the water, so the band is no longer
            // just still layers and water and must be neither taken from nor saved to waterBand.
            bandTouched = bandTouched || area.bottom > kWaterTop;
            drawLayers(animatedLayers.get(), area, true);
            Rect part = area;
            animatedLayers->clipRect = nullptr;
            animatedLayers->blit(back, area.left, area.top, &part);
        };
        for (const Spot& spot : spots) redraw(spot.picture, spot.x, spot.y);
    } else if (back) {
        drawLayers(back, Rect{0, 0, back->width, back->height}, true);
    }
    const bool keepBand = composed && !bandTouched;
    Rect band{0, 0, kFrameWidth, kFrameHeight - kWaterTop};
    // The key receives a real scroll only after a copy into waterBand has succeeded, so a match
    // also means that the surface exists.
    if (keepBand && key == waterBandKey && waterBand->bytesPerPixel() == back->bytesPerPixel()) {
        waterBand->blit(back, 0, kWaterTop, &band);
    } else {
        blendWater();
        if (keepBand) {
            // Made invalid before the copy, so that a failed create or blit does not leave an old
            // key describing new contents.
            waterBandKey.scroll = -1;
            if (!waterBand) waterBand = std::make_unique<Surface>();
            if (waterBand->isCreated() && waterBand->bytesPerPixel() != back->bytesPerPixel())
                waterBand->release();
            if (!waterBand->isCreated()) waterBand->create(&display, band.right, band.bottom, false);
            Rect rows{0, kWaterTop, kFrameWidth, kFrameHeight};
            const Rect* clip = back->clipRect;
            // The back surface is the source here and its clip would cut the copy; it is lifted
            // for the blit and then restored. The copy is taken before the overlays are drawn, so
            // none of them ends up in it.
            back->clipRect = nullptr;
            if (waterBand->isCreated() && back->blit(waterBand.get(), 0, 0, &rows) == 0) waterBandKey = key;
            back->clipRect = clip;
        }
    }
    // Index order is stacking order: a later overlay covers an earlier one.
    for (int i = 0; i < kOverlays; ++i) drawOverlay(i);
}

// first and end count from the current picture, not from picture 0: with phase 2, first 0 is
// picture 2. Each picture blends over the result of the one before, so the order affects the
// colours.
void LobbyScreen::blendWater(int first, int end) {
    Surface* back = display.backSurface.get();
    for (int n = first; n < end; ++n) {
        const int k = (water.phase + n) % LobbyWater::kPictures;
        Surface* picture = waterPictures[k].get();
        if (!back || !picture || !picture->isCreated()) continue;
        Rect src = layers.waterRect;
        picture->blitBlend(back, 0, kWaterTop, &src, water.opacity[k]);
    }
}

// Redraws the band from a saved base of the still layers plus the current water picture, then
// blends the two coming pictures over it. Usable only when no star or fire reaches into the band.
bool LobbyScreen::drawWaterOnStillLayers(const WaterBandKey& water) {
    Surface* back = display.backSurface.get();
    if (!back || !stillLayers || !stillLayers->isCreated()) return false;
    Rect band{0, 0, kFrameWidth, kFrameHeight - kWaterTop};
    // The coming opacities are zeroed in the key because the base does not contain them. It
    // therefore matches through all the steps of a turn, while only those two change, and is
    // rebuilt when the phase or the scroll changes.
    const WaterBandKey base{water.scroll, water.phase, {water.opacity[0], 0, 0}};
    if (waterBase && waterBase->isCreated() && waterBase->bytesPerPixel() == back->bytesPerPixel() &&
        base == waterBaseKey) {
        waterBase->blit(back, 0, kWaterTop, &band);
    } else {
        if (!waterBase) waterBase = std::make_unique<Surface>();
        if (waterBase->isCreated() && waterBase->bytesPerPixel() != back->bytesPerPixel())
            waterBase->release();
        if (!waterBase->isCreated()) waterBase->create(&display, band.right, band.bottom, false);
        // Returns before anything is drawn, so the caller can still build the band the long way.
        if (!waterBase->isCreated()) return false;
        Rect rows{0, kWaterTop, kFrameWidth, kFrameHeight};
        stillLayers->blit(back, 0, kWaterTop, &rows);
        blendWater(0, 1);
        const Rect* clip = back->clipRect;
        back->clipRect = nullptr;
        waterBaseKey.scroll = -1;
        if (back->blit(waterBase.get(), 0, 0, &rows) == 0) waterBaseKey = base;
        back->clipRect = clip;
    }
    blendWater(1, 3);
    return true;
}

// Lists what moves on its own in this frame. Places and pictures must equal those in drawLayers,
// because the redrawn areas are worked out from this list. The last value tells the spots apart: a
// star's index, or the two numbers after the stars for the fires.
std::vector<LobbyScreen::Spot> LobbyScreen::animatedSpots() const {
    std::vector<Spot> spots;
    for (int i = 0; i < LobbyStars::kCount; ++i) {
        const LobbyStar& star = stars.stars[i];
        if (star.visible) spots.push_back({starPictures[star.frame].get(), star.x, star.y, i});
    }
    if (fire.burning) {
        spots.push_back({fire1[fire.frame].get(), 469 - layers.sphinxShift, 144, LobbyStars::kCount});
        spots.push_back({fire2[fire.frame].get(), 597 - layers.sphinxShift, 144, LobbyStars::kCount + 1});
    }
    return spots;
}

// Whatever must be unchanged for a partial redraw. Pointer movement by a single pixel, a new
// bankroll or another back surface makes the next frame a whole one, so drawChanged has to deal
// only with the water, the spots and a sliding dropdown.
LobbyScreen::FrameKey LobbyScreen::frameKey() const {
    const Surface* back = display.backSurface.get();
    return FrameKey{layers.scrollX,
                    mainWindow.input.mouseX,
                    mainWindow.input.mouseY,
                    menuState(),
                    currentPlayer.bankroll,
                    currentPlayer.firstName,
                    back ? back->pixels : nullptr,
                    back ? back->bytesPerPixel() : 0};
}

namespace {

// The parts of r outside cover, appended to out: r itself, or up to four bands around cover.
void appendOutside(std::vector<Rect>& out, const Rect& r, const Rect& cover) {
    if (!overlaps(r, cover)) {
        out.push_back(r);
        return;
    }
    // The upper and lower bands take the full width and the side bands only the shared rows, so
    // they do not overlap. For r 0,0 to 100,100 and a cover of 40,40 to 60,60 they are rows 0-40,
    // rows 60-100, and within rows 40-60 the columns 0-40 and 60-100. A cover over all of r adds
    // nothing.
    const int top = std::max(r.top, cover.top);
    const int bottom = std::min(r.bottom, cover.bottom);
    if (r.top < cover.top) out.push_back(Rect{r.left, r.top, r.right, cover.top});
    if (cover.bottom < r.bottom) out.push_back(Rect{r.left, cover.bottom, r.right, r.bottom});
    if (r.left < cover.left) out.push_back(Rect{r.left, top, cover.left, bottom});
    if (cover.right < r.right) out.push_back(Rect{cover.right, top, r.right, bottom});
}

// Overlapping rectangles joined, then the nearest pairs until few remain: each costs a call into the
// window system.
std::vector<Rect> presentable(std::vector<Rect> rects) {
    constexpr std::size_t kMostRects = 12;
    std::erase_if(rects, isEmpty);
    // The scan starts again after each join, because the larger rectangle may now overlap one that
    // was already passed.
    for (bool joinedAny = true; joinedAny;) {
        joinedAny = false;
        for (std::size_t i = 0; i < rects.size() && !joinedAny; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (!overlaps(rects[i], rects[j])) continue;
                rects[i] = joined(rects[i], rects[j]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                joinedAny = true;
                break;
            }
        }
    }
    const auto area = [](const Rect& r) { return (r.right - r.left) * (r.bottom - r.top); };
    while (rects.size() > kMostRects) {
        std::size_t bi = 0, bj = 1;
        int best = -1;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // The pixels that a join would add needlessly: two 10 by 10 squares with a gap of
                // 10 between them join to 30 by 10, a growth of 100.
                const int growth = area(joined(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (best < 0 || growth < best) {
                    best = growth;
                    bi = i;
                    bj = j;
                }
            }
        }
        rects[bi] = joined(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    return rects;
}

}  // namespace

// Tells where each overlay will paint. The places, pictures and conditions must match drawOverlay
// and drawHover; an area too small here would leave stale pixels after a partial redraw.
std::array<std::vector<Rect>, LobbyScreen::kOverlays> LobbyScreen::overlayAreas() const {
    const int mx = mainWindow.input.mouseX;
    const int my = mainWindow.input.mouseY;
    std::array<std::vector<Rect>, kOverlays> areas{};
    const auto add = [&areas](int which, const Rect& r) {
        if (!isEmpty(r)) areas[which].push_back(r);
    };
    add(kMenuTab, pictureArea(menuTab.get(), 4, 0));
    add(kVault, pictureArea(buttonPicture(kLobbyVaultBox, vaultButton, vaultButtonHover), 171, 544));
    add(kStats, pictureArea(buttonPicture(kLobbyStatsBox, statsButton, statsButtonHover), 570, 544));
    // The texts have rectangles of their own, so these are joined with the plate in case they
    // reach beyond it.
    add(kPlate, joined(joined(nameRect, bankrollRect), pictureArea(nameplate.get(), 272, 512)));
    add(kDropdown, dropdownArea());
    for (const Rect& r : openPanelAreas()) add(kPanel, r);
    // A highlight shows only under the pointer: the menu's, then the lobby's machines and cashier.
    for (const Rect& r : menuHoverAreas()) add(kHover, r);
    if (!menuTakesClicks()) {
        if (const int machine = lobbyHoverMachine(mx, my, layers.scrollX); machine >= 0)
            add(kHover, pictureArea(machineHover[machine].get(), 629 - layers.scrollX, 79));
        if (pointInBox(mx, my, lobbyCashierBox(layers.sphinxShift)))
            add(kHover, pictureArea(cashierHover.get(), 629 - layers.scrollX, 79));
    }
    add(kCursor, pictureArea(cursorPicture.get(), mx, my));
    return areas;
}

// Draws one overlay whole. The nameplate goes before its texts, which lie on top of it; the panels
// are drawn by the base class.
void LobbyScreen::drawOverlay(int which) {
    switch (which) {
        case kMenuTab:
            drawPictureAlpha(menuTab.get(), 4, 0);
            break;
        case kVault:
            drawPictureAlpha(buttonPicture(kLobbyVaultBox, vaultButton, vaultButtonHover), 171, 544);
            break;
        case kStats:
            drawPictureAlpha(buttonPicture(kLobbyStatsBox, statsButton, statsButtonHover), 570, 544);
            break;
        case kPlate:
            drawPictureAlpha(nameplate.get(), 272, 512);
            if (nameFont) nameFont->drawTextInRect(currentPlayer.firstName, nameRect, 1, 1);
            if (moneyFont)
                moneyFont->drawTextInRect(BitmapFont::formatDollars(currentPlayer.bankroll), bankrollRect, 1,
                                          1);
            break;
        case kDropdown:
            drawDropdown();
            break;
        case kPanel:
            Screen::draw();
            break;
        case kHover:
            drawHover();
            break;
        case kCursor:
            drawCursor();
            break;
        default:
            break;
    }
}

// Collects the rectangles that differ from the last frame, widens them until each touched overlay
// is included whole, composes the layers there, and then adds the water and those overlays. It
// needs the composed surfaces and an intact last frame, which draw has checked.
void LobbyScreen::drawChanged(const std::vector<Spot>& spots, const WaterBandKey& water) {
    Surface* back = display.backSurface.get();
    const Rect band{0, kWaterTop, kFrameWidth, kFrameHeight};
    // The spots that appeared, moved, changed picture or went.
    std::vector<Rect> changed;
    const auto differ = [&changed](const std::vector<Spot>& from, const std::vector<Spot>& against) {
        for (const Spot& spot : from) {
            if (std::find(against.begin(), against.end(), spot) == against.end())
                changed.push_back(pictureArea(spot.picture, spot.x, spot.y));
        }
    };
    // Compared in both directions: the first call finds where something new shows, the second
    // where something old must be wiped out. A star that moves on one frame therefore gives its
    // new and its old area.
    differ(spots, lastFrame.spots);
    differ(lastFrame.spots, spots);
    // The dropdown while it slides: where it was and where it reaches now.
    if (dropdownSliding) {
        changed.push_back(lastFrame.dropdown);
        changed.push_back(dropdownArea());
    }
    std::erase_if(changed, isEmpty);
    // Beneath the game list nothing shows: only the changes around it are drawn.
    if (const Rect cover = opaquePanelArea(); !isEmpty(cover)) {
        std::vector<Rect> shown;
        for (const Rect& r : changed) appendOutside(shown, r, cover);
        changed = std::move(shown);
    }
    // The water is blended over everything in its band, so the band is redrawn whole or not at all; an
    // overlay is drawn whole, so whatever it touches is redrawn under all of it.
    bool bandRedrawn = !(water == lastFrame.water);
    // The pointer, scroll and menu state equal those of the last frame here, so these areas hold
    // for both frames; only the sliding dropdown needed its old place added.
    const std::array<std::vector<Rect>, kOverlays> overlays = overlayAreas();
    std::array<bool, kOverlays> redrawn{};
    bool bandListed = false;
    // Repeats because an overlay added to the list may touch the water band or another overlay. It
    // ends, since the band and each overlay can be added only once.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Rect& r : changed) bandRedrawn = bandRedrawn || r.bottom > kWaterTop;
        if (bandRedrawn && !bandListed) {
            changed.push_back(band);
            bandListed = grew = true;
        }
        for (int i = 0; i < kOverlays; ++i) {
            const auto touched = [&changed](const Rect& r) {
                return std::any_of(changed.begin(), changed.end(),
                                   [&r](const Rect& c) { return overlaps(r, c); });
            };
            if (redrawn[i] || std::none_of(overlays[i].begin(), overlays[i].end(), touched)) continue;
            // The whole overlay joins the list, not just the touched part. Painting its
            // translucent pixels a second time over an old copy of itself would change their
            // colours.
            redrawn[i] = grew = true;
            changed.insert(changed.end(), overlays[i].begin(), overlays[i].end());
        }
    }
    // Above the band each rectangle is the layers composed anew there; the band is the still layers,
    // the stars or fires over them, then the water.
    const auto compose = [&](Rect area) {
        if (isEmpty(area)) return;
        drawLayers(animatedLayers.get(), area, true);
        animatedLayers->clipRect = nullptr;
        animatedLayers->blit(back, area.left, area.top, &area);
    };
    // Cut at row 495, since the rows below need the water on top. The band itself comes out as 495
    // to 495, which is empty and skipped.
    for (const Rect& r : changed) compose(Rect{r.left, r.top, r.right, std::min(r.bottom, kWaterTop)});
    const bool spotInBand = std::any_of(spots.begin(), spots.end(), [](const Spot& spot) {
        return pictureArea(spot.picture, spot.x, spot.y).bottom > kWaterTop;
    });
    // drawWaterOnStillLayers does the drawing when it returns true, so the block runs only when a
    // spot lies in the band or the base could not be made. It then lays down the still layers, the
    // spots and all the water pictures in that order.
    if (bandRedrawn && (spotInBand || !drawWaterOnStillLayers(water))) {
        Rect rows = band;
        stillLayers->blit(back, 0, kWaterTop, &rows);
        for (const Spot& spot : spots) {
            const Rect area = pictureArea(spot.picture, spot.x, spot.y);
            compose(Rect{area.left, std::max(area.top, kWaterTop), area.right, area.bottom});
        }
        blendWater();
    }
    // After the water, and in index order as in a whole frame, so that both ways of drawing stack
    // the overlays alike.
    for (int i = 0; i < kOverlays; ++i) {
        if (redrawn[i]) drawOverlay(i);
    }
    // Only these rectangles are announced as changed, so everything painted above must lie inside
    // them.
    display.frameChangedOnly(presentable(std::move(changed)));
}

// Used both for the area and for the drawing of a button, so the two agree on which picture shows.
// The surface stays owned by the screen.
Surface* LobbyScreen::buttonPicture(const Box& box, const std::unique_ptr<Surface>& plain,
                                    const std::unique_ptr<Surface>& lit) const {
    // Lit only where a click opens it: under the menu a click is the menu's.
    const bool pointed = pointInBox(mainWindow.input.mouseX, mainWindow.input.mouseY, box);
    return pointed && !menuTakesClicks() ? lit.get() : plain.get();
}

// The menu's highlight is drawn first by the base class. Any change to the conditions or places
// below has to be made in overlayAreas too.
int LobbyScreen::drawHover() {
    Screen::drawHover();
    // Under the menu a click is the menu's: no machine lights up.
    if (menuTakesClicks()) return 0;
    const int mx = mainWindow.input.mouseX;
    const int my = mainWindow.input.mouseY;
    // All hover pictures share one place on the floor, x 629 and y 79, whichever machine is lit:
    // at scroll 100 they are drawn at x 529.
    if (const int machine = lobbyHoverMachine(mx, my, layers.scrollX); machine >= 0) {
        drawPicture(machineHover[machine].get(), 629 - layers.scrollX, 79);
    }
    if (pointInBox(mx, my, lobbyCashierBox(layers.sphinxShift))) {
        drawPicture(cashierHover.get(), 629 - layers.scrollX, 79);
    }
    return 0;
}

// The menu is asked first, so a click on it does not also open a machine lying beneath. Otherwise
// machines count only when canBuildScreen accepts them, and a click that hits nothing leaves a
// negative id and requests no switch.
int LobbyScreen::handleClick(int x, int y) {
    if (menuTakesClicks()) return passClickToMenu(x, y);
    const LobbyClick click =
        lobbyClickTarget(x, y, layers, [](int machine) { return canBuildScreen(machine); });
    if (click.menu) startDropdown();
    if (click.screenId >= 0) requestSwitch(click.screenId);
    return 0;
}
