#pragma once
// An animation's frame counter on the engine clock, for the frame sets a PictureList holds: it steps when
// more than its interval has passed since its last step, in one of the few ways the machines animate.
#include <cstdint>

class FrameCycler {
public:
    enum class Mode {
        Wrap,          // 0 ... n-1, then from the loop frame (restOrLoop) again
        BackAndForth,  // 0, 1, ..., n-1, n-2, ..., 0, 1, ...
        Swing,         // as BackAndForth, each end frame shown twice: ..., n-1, n-1, ..., 0, 0, ...
        Hold,          // 0 ... n-1, then held at n-1
        RunAndRest,    // 0 ... n-1 once, held at n-1 for more than restMs, then from 0 again
    };
    enum class Step { None, Moved, AtEnd };  // AtEnd: a held cycler tried to pass its last frame

    // restOrLoop: the frame Wrap loops back to (0 by default), or RunAndRest's rest in milliseconds.
    FrameCycler(int frames, uint32_t intervalMs, Mode mode, uint32_t restOrLoop = 0)
        : frames_(frames), interval_(intervalMs), mode_(mode), restOrLoop_(restOrLoop) {}

    // Frame 0, or the given one, moving up, with its step time now.
    void start(uint32_t now, int firstFrame = 0) {
        jumpTo(now, firstFrame);
        turnUp();
    }
    // The frame and its step time set, the way it moves kept (an animation shown again mid-swing).
    void jumpTo(uint32_t now, int frame) {
        frame_ = frame;
        last_ = now;
    }
    // Moving up again (a resting cycler runs at its next step).
    void turnUp() { direction_ = 1; }
    Step advance(uint32_t now);
    // Milliseconds until advance next steps (kNoStep for a held cycler at its last frame).
    uint32_t msUntilStep(uint32_t now) const;

    // A reference, so a screen may show the frame under its own name.
    const int& frame() const { return frame_; }
    int frames() const { return frames_; }
    uint32_t lastStep() const { return last_; }

private:
    int frames_;
    uint32_t interval_;
    Mode mode_;
    uint32_t restOrLoop_;
    int frame_ = 0;
    int direction_ = 1;  // 1 up, -1 down, 0 resting
    uint32_t last_ = 0;
    uint32_t restStart_ = 0;
};
