// Machine entry times and frame costs, through the game's own start-up, screens and display. Run from a
// data tree's bin directory (bench/screen_costs.sh lays one out):
//
//   screen_costs entry [ID...]    each machine's build and load (or those given), first visit and
//                                 revisit (ms)
//   screen_costs frames [N]       N frames (300) of every screen on a clock stepped 16 ms a frame: the
//                                 screen's tick (logic and drawing) and the present, median, p99, max, and
//                                 the p99 of the two together (ms)
//   screen_costs idle ID [S]      the game's main loop on screen ID, idle, on the real clock: processor
//                                 time over S seconds (10) as a share of one core,
//                                 and each thread's share
//   screen_costs tour [N]         the game's main loop through all 45 machines and back to the lobby
//                                 after each, N times (3): resident memory at the lobby after each tour
//
// SV_IDLE_ANIMATING=1 has idle drive the screen first into a state that animates by itself: ZERUR ADEDI
// mid-game, ZEDOZI VA VUZ ORIZA waiting for its holds, a three-reel machine on its paytable page (the
// bonus machines' attract animations), a five-reel machine showing a spin's wins; a movie is measured
// while it plays, until it ends. SV_IDLE_PANEL=dropdown|games|options|exit has idle open the common
// menu first, and the game list, the options panel or the exit popup from it, as a player clicks them.
#include <dirent.h>
#include <sys/resource.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "casino/game.h"
#include "casino/loader_thread.h"
#include "casino/player_record.h"
#include "casino/screen.h"
#include "casino/screen_factory.h"
#include "engine/clock.h"
#include "engine/deferred_loads.h"
#include "engine/display.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "engine/window.h"
#include "machines/animated/five_reel_machine.h"
#include "machines/machine_registry.h"
#include "machines/special_event/bonus_bingo.h"
#include "machines/special_event/bottom_of_the_ninth.h"
#include "platform/video.h"

namespace {

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double at(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

std::unique_ptr<Screen> loaded(int id, double* ms) {
    const double t0 = nowMs();
    // As the game's switcher and loader thread do.
    beginScreenSounds(!isMachineId(id));
    // A machine's constructor leaves its sound files to the loader, which runs on a thread of its own.
    auto constructorLoads = isMachineId(id) ? std::make_unique<DeferredLoads>() : nullptr;
    std::unique_ptr<Screen> s = buildScreen(id, 0);
    if (constructorLoads) constructorLoads->close();
    if (s)
        std::thread([&s, &constructorLoads] { LoaderThread::loadScreen(*s, constructorLoads.get()); }).join();
    releaseSoundsOfScreensLeft();
    *ms = nowMs() - t0;
    return s;
}

void leave(std::unique_ptr<Screen>& s) {
    if (!s) return;
    s->settleBeforeLeaving();
    // A machine left gives its pixel memory back as the game's switcher has it do.
    if (isMachineId(s->id)) {
        freeGivingPixelMemoryBack([&s] { s.reset(); });
    } else {
        s.reset();
    }
}

// A revisit comes back from the lobby, which releases the machine's sounds.
void backToTheLobby() {
    beginScreenSounds(true);
    releaseSoundsOfScreensLeft();
}

int entry(const std::vector<int>& only) {
    std::printf("%-6s %-28s %10s %10s\n", "id", "machine", "first ms", "revisit ms");
    std::vector<double> first, again;
    for (const MachineEntry& m : machineRegistry()) {
        if (!only.empty() && std::find(only.begin(), only.end(), m.screenId) == only.end()) continue;
        double a = 0, b = 0;
        std::unique_ptr<Screen> s = loaded(m.screenId, &a);
        leave(s);
        backToTheLobby();
        s = loaded(m.screenId, &b);
        leave(s);
        backToTheLobby();
        first.push_back(a);
        again.push_back(b);
        std::printf("%-6d %-28s %10.1f %10.1f\n", m.screenId, m.displayName(), a, b);
    }
    std::printf("%-6s %-28s %10.1f %10.1f\n", "median", "", at(first, 0.5), at(again, 0.5));
    std::printf("%-6s %-28s %10.1f %10.1f\n", "max", "", at(first, 1.0), at(again, 1.0));
    const auto within = [](const std::vector<double>& v) {
        return std::count_if(v.begin(), v.end(), [](double x) { return x <= 50; });
    };
    std::printf("within 50 ms: %ld of %zu first, %ld of %zu revisit\n", within(first), first.size(),
                within(again), again.size());
    std::printf("back in the lobby: %zu sound files kept decoded (%.1f MB)\n", decodedSoundCount(),
                static_cast<double>(decodedSoundBytes()) / (1024.0 * 1024.0));
    return 0;
}

int frames(int n) {
    ManualClock clock(timeGetTime());
    std::vector<int> ids;
    for (const MachineEntry& m : machineRegistry()) ids.push_back(m.screenId);
    ids.push_back(kLobbyScreenId);
    ids.push_back(kCashierScreenId);
    ids.push_back(kStatsScreenId);
    ids.push_back(kPrizeVaultScreenId);
    std::printf("presenting: %s\n", platform::presentMethod());
    std::printf("%-5s %8s %8s %8s %10s %10s %10s %10s\n", "id", "tick p50", "tick p99", "tick max",
                "present p50", "present p99", "present max", "frame p99");
    double worst = 0;
    int over = 0, screens = 0;
    Screen* const shown = currentScreen;
    for (int id : ids) {
        double ms = 0;
        std::unique_ptr<Screen> s = loaded(id, &ms);
        if (!s) continue;
        currentScreen = s.get();
        std::vector<double> tick, present;
        for (int i = 0; i < n; ++i) {
            clock.advance(16);
            const double t0 = nowMs();
            s->tick();
            const double t1 = nowMs();
            display.present();
            const double t2 = nowMs();
            tick.push_back(t1 - t0);
            present.push_back(t2 - t1);
            // A screen that asks to leave is kept: its frames are what is measured.
            s->switchRequested = 0;
        }
        currentScreen = shown;
        leave(s);
        std::vector<double> sum(tick.size());
        for (size_t i = 0; i < tick.size(); ++i) sum[i] = tick[i] + present[i];
        const double frameP99 = at(sum, 0.99);
        worst = std::max(worst, frameP99);
        ++screens;
        over += frameP99 > 1.0;
        std::printf("%-5d %8.3f %8.3f %8.3f %10.3f %10.3f %10.3f %10.3f\n", id, at(tick, 0.5), at(tick, 0.99),
                    at(tick, 1.0), at(present, 0.5), at(present, 0.99), at(present, 1.0), frameP99);
    }
    std::printf("worst p99 of tick + present: %.3f ms; over 1 ms: %d of %d screens\n", worst, over, screens);
    return 0;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Each thread's name and processor time so far (ns), from /proc: which thread an idle screen's cost is in.
std::map<int, std::pair<std::string, double>> threadTimes() {
    std::map<int, std::pair<std::string, double>> times;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return times;
    while (const dirent* e = readdir(dir)) {
        const int tid = std::atoi(e->d_name);
        if (tid <= 0) continue;
        const std::string task = std::string("/proc/self/task/") + e->d_name;
        std::string name;
        double ns = 0;
        std::getline(std::ifstream(task + "/comm"), name);
        std::ifstream(task + "/schedstat") >> ns;
        times[tid] = {name, ns};
    }
    closedir(dir);
    return times;
}

// The game loop for `ms`, or until the screen changes.
void runFor(double ms) {
    const Screen* const screen = currentScreen;
    for (const double until = nowMs() + ms; nowMs() < until && currentScreen == screen && gameFrame();) {
    }
}

void type(const char* keys) {
    for (const char* k = keys; *k; ++k) currentScreen->handleKey(*k);
}

// Into a state where the screen animates by itself, by the input a player would give; false when it was
// not reached.
bool driveIntoAnimation(int id) {
    Screen* const s = currentScreen;
    if (auto* bingo = dynamic_cast<BonusBingoScreen*>(s)) {
        // A game under way: the next ball bought, landed, the card waiting for the next.
        bingo->handleClick(BonusBingoScreen::kPlayBox.x + 10, BonusBingoScreen::kPlayBox.y + 10);
        runFor(2000);
        return bingo->gameState == bingo::kAwaitBall;
    }
    if (auto* ninth = dynamic_cast<BottomOfTheNinthScreen*>(s)) {
        // The bottom row spun, the machine waiting for holds before its respin.
        type("100\rM");
        ninth->handleClick(bottom_of_the_ninth::boxes::kSpin.x + 5, bottom_of_the_ninth::boxes::kSpin.y + 5);
        runFor(4000);
        return ninth->spinState == BottomOfTheNinthGame::HoldPhase;
    }
    if (auto* five = dynamic_cast<FiveReelMachine*>(s)) {
        // Spins until one wins: its lines cycle.
        type("100\r");
        for (int spin = 0; spin < 30; ++spin) {
            type("M");
            for (const double until = nowMs() + 8000; nowMs() < until && gameFrame();) {
                if (five->spinState == five->machineRules().states.idle ||
                    five->spinState == five->machineRules().states.showWins)
                    break;
            }
            if (five->spinState == five->machineRules().states.showWins) return true;
        }
        return false;
    }
    if (isMachineId(id)) {
        // The paytable page, where the bonus machines' attract animations show.
        type("100\r.");
        runFor(500);
    }
    return true;
}

// The menu's dropdown slid open, then the panel `panel` names opened from it by a click on its item;
// false for a name it does not know or a screen whose menu did not open.
bool openMenuPanel(const std::string& panel) {
    Screen* const s = currentScreen;
    const Box* item = nullptr;
    if (panel == "games") item = &s->menuItemBoxes[Screen::kMenuGames];
    if (panel == "options") item = &s->menuItemBoxes[Screen::kMenuOptions];
    if (panel == "exit") item = &s->menuItemBoxes[Screen::kMenuExit];
    if (!item && panel != "dropdown") return false;
    const auto pointAt = [](int x, int y) {
        mainWindow.input.mouseX = x;
        mainWindow.input.mouseY = y;
    };
    pointAt(s->menuBox.x + 10, s->menuBox.y + 10);
    s->handleClick(s->menuBox.x + 10, s->menuBox.y + 10);
    runFor(700);
    // The pointer goes on to the item, and rests there.
    const Box& rest = item ? *item : s->menuItemBoxes[Screen::kMenuGames];
    pointAt(rest.x + 10, rest.y + 10);
    runFor(100);
    if (!s->dropdownOpen) return false;
    if (item) s->handleClick(item->x + 10, item->y + 10);
    runFor(100);
    return panel == "dropdown" || s->gameListOpen || s->optionsOpen || s->exitPopupOpen;
}

int idle(int id, double seconds) {
    // Through the intro to the lobby, then to the screen, as a player would go.
    for (const double until = nowMs() + 15000; nowMs() < until && gameFrame();) {
        if (currentScreen && currentScreen->id == kLobbyScreenId && !loadingInProgress()) break;
    }
    if (currentScreen && id != kLobbyScreenId) currentScreen->requestSwitch(id);
    const bool animating = std::getenv("SV_IDLE_ANIMATING") != nullptr;
    const bool movie = id == kIntroMovieScreenId || id == kEndMovieScreenId;
    // A movie is measured while it plays: only its first frames are left out.
    const double settleUntil = nowMs() + (movie ? 300 : 3000);
    while (nowMs() < settleUntil && gameFrame()) {
        if (movie && currentScreen && currentScreen->id == id) {
            runFor(settleUntil - nowMs());
            break;
        }
    }
    if (!currentScreen || currentScreen->id != id || (animating && !driveIntoAnimation(id))) {
        std::fprintf(stderr, "screen %d was not reached\n", id);
        return 1;
    }
    const char* const panel = std::getenv("SV_IDLE_PANEL");
    if (panel && *panel && !openMenuPanel(panel)) {
        std::fprintf(stderr, "the menu's %s did not open on screen %d\n", panel, id);
        return 1;
    }
    const auto threads0 = threadTimes();
    const double c0 = cpuSeconds(), t0 = nowMs();
    runFor(seconds * 1000);
    const double c1 = cpuSeconds(), t1 = nowMs();
    const auto threads1 = threadTimes();
    std::printf("screen %d idle%s%s, presenting through %s: %.3f of a core\n", id,
                panel ? " with the menu's " : "", panel ? panel : "", platform::presentMethod(),
                (c1 - c0) / ((t1 - t0) / 1000));
    // Threads that lived through the whole span, by name (SDL names its sound thread "SDLAudioP1").
    for (const auto& [tid, was] : threads0) {
        const auto now = threads1.find(tid);
        if (now == threads1.end()) continue;
        const double share = (now->second.second - was.second) / 1e6 / (t1 - t0);
        if (share >= 0.0005) std::printf("  thread %-16s %.4f\n", was.first.c_str(), share);
    }
    return 0;
}

// Resident memory now, in MB.
double residentMb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
    }
    std::fclose(status);
    return kb / 1024;
}

// Runs the main loop until screen id is shown and loaded (*loadMs after the call), then `ms` more; false
// when it was not reached.
bool reach(int id, double ms, double* loadMs = nullptr) {
    const double t0 = nowMs();
    const double giveUp = t0 + 20000;
    while (nowMs() < giveUp && gameFrame()) {
        if (currentScreen && currentScreen->id == id && !loadingInProgress()) break;
    }
    if (!currentScreen || currentScreen->id != id) return false;
    if (loadMs) *loadMs = nowMs() - t0;
    for (const double until = nowMs() + ms; nowMs() < until && gameFrame();) {
    }
    return true;
}

int tour(int tours) {
    if (!reach(kLobbyScreenId, 1000)) {
        std::fprintf(stderr, "the lobby was not reached\n");
        return 1;
    }
    std::printf("%-10s %14s %16s %16s\n", "tour", "RSS at lobby", "entry median", "entry max");
    std::printf("%-10s %11.1f MB\n", "start", residentMb());
    for (int t = 1; t <= tours; ++t) {
        std::vector<double> entries;
        std::string slow;
        for (const MachineEntry& m : machineRegistry()) {
            currentScreen->requestSwitch(m.screenId);
            double ms = 0;
            if (!reach(m.screenId, 200, &ms)) {
                std::fprintf(stderr, "machine %d was not reached\n", m.screenId);
                return 1;
            }
            entries.push_back(ms);
            if (ms > 50) {
                char item[32];
                std::snprintf(item, sizeof item, " %d:%.0f", m.screenId, ms);
                slow += item;
            }
            currentScreen->requestSwitch(kLobbyScreenId);
            if (!reach(kLobbyScreenId, 100)) {
                std::fprintf(stderr, "the lobby was not reached from machine %d\n", m.screenId);
                return 1;
            }
        }
        reach(kLobbyScreenId, 1000);
        std::printf("%-10d %11.1f MB %13.1f ms %13.1f ms   over 50 ms (id:ms):%s\n", t, residentMb(),
                    at(entries, 0.5), at(entries, 1.0), slow.empty() ? " none" : slow.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "entry" && mode != "frames" && mode != "tour" && !(mode == "idle" && argc > 2)) {
        std::fprintf(stderr, "usage: %s entry [ID...] | frames [N] | idle ID [SECONDS] | tour [N]\n",
                     argv[0]);
        return 2;
    }
    registerMachines();
    if (!gameStartup()) return 1;
    // The intro screen start-up made is not measured.
    while (loadingInProgress()) sleepMs(1);
    currentPlayer.bankroll = 5000;
    int result = 0;
    if (mode == "entry") {
        std::vector<int> only;
        for (int i = 2; i < argc; ++i) only.push_back(std::atoi(argv[i]));
        result = entry(only);
    } else if (mode == "tour") {
        result = tour(argc > 2 ? std::atoi(argv[2]) : 3);
    } else if (mode == "frames") {
        result = frames(argc > 2 ? std::atoi(argv[2]) : 300);
    } else {
        result = idle(std::atoi(argv[2]), argc > 3 ? std::atof(argv[3]) : 10);
    }
    gameShutdown();
    return result;
}
