#pragma once
// The lightning layer of the three-reel pattern (VIVURUZUD EDIVORI and DEZODE DIVIZODIR AZARUVA): the
// 7 is wild and multiplies; a reel whose payline shows the stop just above or just below a 7 is struck
// and counts as wild without multiplying; a reel stopping on a 7 or beside one sounds a thunder clap.
// 25-stop strips with the 7s on stops 9 and 21, 100-entry weight tables, three jingles, the bet keys
// acting with the paytable page shown. The machines give their strips, tables, files and paytables.
#include <array>
#include <span>
#include <string>

#include "machines/traditional/three_reel_machine.h"

class LightningMachine : public ThreeReelMachine {
public:
    static constexpr int kStops = 25;
    static constexpr int kSeven = 7;
    // A reel stopping here, on a 7 or beside one, sounds the thunder.
    static constexpr std::array<int, 6> kThunderStops{8, 9, 10, 20, 21, 22};
    static constexpr std::array<const char*, 2> kThunderFiles{
        "..\\sounds\\LightningStrikes\\thunder1-lightning.WAV", "..\\sounds\\LightningStrikes\\thunder.wav"};
    static constexpr const char* kIntroJingle = "..\\sounds\\LightningStrikes\\intro-lightning.wav";
    static constexpr const char* kJackpotJingle = "..\\sounds\\LightningStrikes\\lgjackpot-lightning.wav";
    static constexpr const char* kBigPayJingle = "..\\sounds\\LightningStrikes\\smjackpot-lightning.wav";

    // The line as both paytables read it. W: wild reels (struck, or showing a 7 unstruck); S: reels
    // showing a 7 unstruck; T: struck reels; count[x]: reels whose line symbol is x (struck or not);
    // bars: reels showing 2, 3 or 4.
    struct Line {
        int wild = 0;
        int sevens = 0;
        int struck = 0;
        std::array<int, 8> count{};
        int bars = 0;
    };
    // A reel is struck when the stop just above or below its line holds a 7; the strip does not wrap.
    static bool isStruck(const three_reel::Spin& spin, int reel);
    static Line readLine(const three_reel::Spin& spin);
    static bool isThunderStop(int stop);
    // What the placeholder art writes on a stop of a strip: its symbol, and on a stop just above or below
    // a 7 the strike that makes a reel resting there wild (the strips have blanks there).
    static std::string stopLabel(const std::array<int, kStops>& strip, std::span<const char* const> names,
                                 int stop);

    // The pattern's rules with what the layer sets: 100-entry tables, three jingles, bet keys on the page.
    static three_reel::MachineRules layerRules();

    explicit LightningMachine(const three_reel::MachineRules& rules);
    ~LightningMachine() override;

    Sound thunderSounds[2];

protected:
    // Before the reel-stop sound: a clap, one of the two drawn by rand() % 2, drawn only on those stops.
    void onReelStop(int reel) override;
};
