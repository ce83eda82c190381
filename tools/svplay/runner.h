#pragma once
// Runs the real game (start-up, main loop, switcher, loader thread, shutdown) from a parsed script on
// the manual clock and a pinned generator.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "script.h"

struct RunnerOptions {
    std::filesystem::path dataRoot;  // the generated data tree (gfx, sounds, Fonts, movies, ...)
    std::filesystem::path savesDir;  // optional: saves (and a LastPlayerInfo.cfg) to start with
    std::filesystem::path workDir;   // where the game's private tree is made; a temporary one when empty
    std::filesystem::path baseDir;   // relative paths of shot and the script resolve against it
    bool keepWorkDir = false;
    // Every how many frames a screen draws in part one is compared with a whole redraw (0: none).
    int partialCheckEvery = 1;
};

// The run's manual clock. Atomic: the main thread advances it while a movie's thread reads it.
class RunnerClock {
public:
    explicit RunnerClock(uint32_t start) : now_(start) {
        setClockSource([this] { return now_.load(); });
    }
    ~RunnerClock() { setClockSource(nullptr); }
    RunnerClock(const RunnerClock&) = delete;
    RunnerClock& operator=(const RunnerClock&) = delete;
    void advance(uint32_t ms) { now_.fetch_add(ms); }
    uint32_t now() const { return now_.load(); }

private:
    std::atomic<uint32_t> now_;
};

class Runner {
public:
    explicit Runner(RunnerOptions options);
    ~Runner();
    // Lays out the private tree and enters its bin directory. False with a message on failure.
    bool prepare(std::string& error);
    // Runs every command; false with "LINE: message" at the first failure.
    bool run(const std::vector<ScriptCommand>& script, std::string& error);
    const std::filesystem::path& workDir() const { return work_; }

    static constexpr uint32_t kStartTime = 1000000;  // ms on the manual clock at start-up
    static constexpr uint32_t kFrameMs = 10;         // clock step per frame of "wait"
    // Where the pointer rests until the first pointer command: mid-screen, away from the lobby's
    // scrolling edges, its machines and its cashier, and from the common menu.
    static constexpr int kStartPointerX = 400;
    static constexpr int kStartPointerY = 300;

private:
    bool execute(const ScriptCommand& cmd, std::string& error);
    bool start(std::string& error);
    bool leaveOut(const ScriptCommand& cmd, std::string& error);
    void waitForThreads();
    void pass();
    void passWithoutWaiting();
    void drain();
    void post(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void pointerAt(int x, int y);
    void keyStroke(unsigned vk, unsigned ch);
    void finish();

    RunnerOptions options_;
    std::filesystem::path work_;
    std::filesystem::path previousDir_;
    bool madeWork_ = false;
    std::unique_ptr<RunnerClock> clock_;
    bool started_ = false;
    bool ended_ = false;
};
