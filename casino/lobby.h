#pragma once
// The casino floor: a picture wider than the screen, scrolled at the edges, with parallax layers,
// animated water, stars and fires, and the hot spots that lead to the machines and the shell screens.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "casino/screen.h"
#include "engine/geometry.h"
#include "engine/sound.h"

// One machine on the floor: its hit box in floor coordinates, the screen it opens and its
// mouse-over picture under "..\gfx\Lobby\GameMOs\".
struct LobbyHotSpot {
    Box box;
    int screenId;
    const char* picture;
};
constexpr int kLobbyMachineCount = 45;
extern const std::array<LobbyHotSpot, kLobbyMachineCount> kLobbyHotSpots;

constexpr int kLobbyStartScroll = 300;
constexpr int kLobbyMaxScroll = 599;
constexpr int kLobbyScrollStep = 8;
constexpr uint32_t kLobbyScrollInterval = 20;  // ms; a step needs more than this

// The floor offset and the layer positions derived from it. The slower layers move by single-precision
// fractions of the offset, truncated, as the floor picture was laid out for.
struct LobbyLayers {
    int scrollX = 0;
    Rect floorRect{};  // edges
    Rect waterRect{};  // edges
    Rect treesRect{};  // edges
    int sphinxShift = 0;
    int pyramidShift = 0;
    uint32_t scrollTime = 0;  // the last scroll step

    explicit LobbyLayers(int scroll = kLobbyStartScroll) { setScroll(scroll); }
    void setScroll(int scroll);
    // With the pointer held at an edge (x <= 10 left, x >= 790 right) and more than 20 ms since the last
    // step, moves the floor 8 pixels toward that edge, clamped to 0-599. Returns whether a step was taken.
    bool edgeStep(int mouseX, uint32_t now);
    // Until edgeStep would step for that pointer (kNoStep away from the edges).
    uint32_t msUntilEdgeStep(int mouseX, uint32_t now) const;
};

// Screen-coordinate hot spots that do not move with the floor.
inline constexpr Box kLobbyVaultBox{171, 544, 62, 56};
inline constexpr Box kLobbyStatsBox{570, 544, 62, 56};
Box lobbyCashierBox(int sphinxShift);

// What a click on the floor asks for. The tests run in a fixed order and the last match decides the
// screen; the menu button ends the tests (it starts the dropdown instead).
struct LobbyClick {
    bool menu = false;
    int screenId = -1;  // -1: nothing requested
};
// canOpen tells whether a machine id can be built yet; a machine that cannot does nothing when clicked.
LobbyClick lobbyClickTarget(int x, int y, const LobbyLayers& layers, const std::function<bool(int)>& canOpen);
// Index into kLobbyHotSpots of the first machine under the pointer, or -1.
int lobbyHoverMachine(int mouseX, int mouseY, int scrollX);

// The five water pictures cross-fade in a ring, one step every 30 ms.
struct LobbyWater {
    static constexpr int kPictures = 5;
    std::array<int, kPictures> opacity{255, 0, 0, 0, 0};
    int phase = 0;
    uint32_t stepTime = 0;
    void update(uint32_t now);
    uint32_t msUntilStep(uint32_t now) const;  // until update next changes something
};

// Twenty stars twinkle on the sky: each grows through frames 0-9 and shrinks back, then hides for a while.
struct LobbyStar {
    int x = 0, y = 0;
    bool visible = false;
    bool growing = false;
    int frame = 0;
    uint32_t frameTime = 0;
    uint32_t showTime = 0;
};
struct LobbyStars {
    static constexpr int kCount = 20;
    std::array<LobbyStar, kCount> stars{};
    void init(uint32_t now);  // draws positions and first appearances from rand15
    void update(uint32_t now);
    uint32_t msUntilStep(uint32_t now) const;
};

// The sphinx's fires burst every 15-20 seconds, 22 frames of at least 68 ms.
struct LobbyFire {
    static constexpr int kFrames = 22;
    bool burning = false;
    int frame = 0;
    uint32_t frameTime = 0;
    uint32_t startTime = 0;
    // Returns true when a burst starts (the caller plays its sound).
    bool update(uint32_t now);
    uint32_t msUntilStep(uint32_t now) const;
};

class CashierFont;
class PlayerBoxFont;

class LobbyScreen : public Screen {
public:
    static constexpr int kStarFrames = 10;

    LobbyScreen();
    ~LobbyScreen() override;

    int resetImages() override;
    int releaseImages() override;
    int tick() override;
    int draw() override;
    int loadImages() override;
    int drawHover() override;
    int handleClick(int x, int y) override;
    uint32_t msUntilNextStep(uint32_t now) const override;

    // Water, stars, fire and edge scrolling, one frame's worth.
    void update();
    // The sky-to-floor layers onto dest, limited to clip (screen edges); the stars and fires only when
    // animated. Each layer's clip is widened to its own pixel groups so the pixels equal a whole draw.
    void drawLayers(Surface* dest, const Rect& clip, bool animated);

    LobbyLayers layers;
    LobbyWater water;
    LobbyStars stars;
    LobbyFire fire;
    Sound fireSound;

    std::unique_ptr<Surface> floor;
    std::unique_ptr<Surface> waterPictures[LobbyWater::kPictures];
    std::unique_ptr<Surface> trees;
    std::unique_ptr<Surface> sky;
    std::unique_ptr<Surface> sphinx;
    std::unique_ptr<Surface> pyramid;
    std::unique_ptr<Surface> starPictures[kStarFrames];
    std::unique_ptr<Surface> fire1[LobbyFire::kFrames];
    std::unique_ptr<Surface> fire2[LobbyFire::kFrames];
    std::unique_ptr<Surface> machineHover[kLobbyMachineCount];
    std::unique_ptr<Surface> cashierHover;
    std::unique_ptr<Surface> menuTab;
    std::unique_ptr<Surface> nameplate;
    std::unique_ptr<Surface> vaultButton;
    std::unique_ptr<Surface> vaultButtonHover;
    std::unique_ptr<Surface> statsButton;
    std::unique_ptr<Surface> statsButtonHover;
    std::unique_ptr<PlayerBoxFont> nameFont;
    std::unique_ptr<CashierFont> moneyFont;
    // The still layers composed at one scroll position (-1: none), so a frame redraws only around the
    // stars and fires over a copy of it. Those parts are composed in `animatedLayers` first: each layer
    // draws somewhat past them, and only the parts themselves are copied to the frame.
    std::unique_ptr<Surface> stillLayers;
    std::unique_ptr<Surface> animatedLayers;
    // The water band (rows 495-599, below every star and fire) as last blended, and what it was blended
    // from: a frame whose water has not stepped copies it.
    struct WaterBandKey {
        int scroll = -1;
        int phase = 0;
        std::array<int, 3> opacity{};
        bool operator==(const WaterBandKey&) const = default;
    };
    std::unique_ptr<Surface> waterBand;
    WaterBandKey waterBandKey;
    // The still layers' band with the phase's first picture blended over: its opacity stays through the
    // phase, so the steps of a phase start from this copy (its key's opacity: that picture's alone).
    std::unique_ptr<Surface> waterBase;
    WaterBandKey waterBaseKey;
    int stillScroll = -1;

    // A star or fire frame as drawn: where it lies, which picture, and which star or fire draws it.
    // Overlapping spots blend in that order, so two stars in one place that trade pictures change the
    // frame though the same pictures lie in the same places.
    struct Spot {
        const Surface* picture = nullptr;
        int x = 0, y = 0;
        int drawnBy = 0;  // the star's number; the fires follow the twenty stars
        bool operator==(const Spot&) const = default;
    };
    // What decides the frame apart from the animation and the sliding dropdown: while it stays, a frame
    // after one presented redraws and presents only what the stars, fires, water and dropdown changed
    // (and what lies over them).
    struct FrameKey {
        int scroll = -1;
        int mouseX = 0, mouseY = 0;
        MenuState menu;
        int32_t bankroll = 0;
        std::string name;
        const uint8_t* back = nullptr;
        int bytesPerPixel = 0;
        bool operator==(const FrameKey&) const = default;
    };
    struct LastFrame {
        bool valid = false;  // drawn from the composed layers
        uint64_t presentedAt = 0;
        FrameKey key;
        WaterBandKey water;
        std::vector<Spot> spots;
        Rect dropdown{};  // where the dropdown was drawn
    };
    LastFrame lastFrame;

    // The stars and fires this frame draws.
    std::vector<Spot> animatedSpots() const;
    FrameKey frameKey() const;
    // Over the frame presented last (drawn from the same key): redraws the spots and the sliding
    // dropdown where they changed, the water band when it stepped or is touched, and whatever lies over
    // those, leaving out what the game list hides, and names them to the display. The composed layers
    // must be current.
    void drawChanged(const std::vector<Spot>& spots, const WaterBandKey& water);
    // The pictures drawn over the layers and water, in order: the menu tab, the two buttons, the
    // nameplate with its texts, the menu's dropdown, its open panel, the highlights (the menu's and the
    // hovered machine's), the cursor. The rectangles each may draw in (edges; none when it draws
    // nothing; they may hold more than it draws), and the drawing of one.
    enum Overlay { kMenuTab, kVault, kStats, kPlate, kDropdown, kPanel, kHover, kCursor, kOverlays };
    std::array<std::vector<Rect>, kOverlays> overlayAreas() const;
    void drawOverlay(int which);
    // The prize-vault or statistics button as drawn: lit while the pointer is on it and a click opens it.
    Surface* buttonPicture(const Box& box, const std::unique_ptr<Surface>& plain,
                           const std::unique_ptr<Surface>& lit) const;
    // The same state drawn whole from the pictures alone, leaving every kept copy and flag as it was:
    // what a frame drawn in part is compared with.
    void drawWholeForCheck();
    // The frame drawn without the last one: the layers (over the composed copy when `composed`), water,
    // overlays and panels.
    void drawFrameWhole(bool composed, const std::vector<Spot>& spots, const WaterBandKey& water);
    // The phase's water pictures [first, end) (all three by default) blended over the band.
    void blendWater(int first = 0, int end = 3);
    // The band's water on the still layers, through waterBase; false when it cannot be kept.
    bool drawWaterOnStillLayers(const WaterBandKey& water);

    Rect nameRect{341, 520, 465, 542};      // edges
    Rect bankrollRect{291, 548, 514, 583};  // edges
};
