#pragma once
// A machine that notes what it makes heard, in order: the pattern's cues and its own sound effects.
#include <vector>

#include "machines/traditional/three_reel_machine.h"

using Cue = ThreeReelGame::Cue;

struct Heard {
    Cue cue;
    const Sound* effect;  // null for a cue
    bool operator==(const Heard&) const = default;
};

template <class Machine>
class Recorded : public Machine {
public:
    std::vector<Heard> heard;

    int count(Cue c) const {
        int n = 0;
        for (const Heard& h : heard) n += h.effect == nullptr && h.cue == c;
        return n;
    }
    std::vector<const Sound*> effects() const {
        std::vector<const Sound*> list;
        for (const Heard& h : heard) {
            if (h.effect) list.push_back(h.effect);
        }
        return list;
    }

protected:
    void cue(Cue what) override {
        heard.push_back({what, nullptr});
        Machine::cue(what);
    }
    void playEffect(Sound& sound) override { heard.push_back({Cue::Click, &sound}); }
};
