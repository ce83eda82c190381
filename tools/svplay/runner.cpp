/*
 * Plays a parsed script against the game inside this process. prepare() lays out a private tree
 * and installs the manual clock and the pinned generator; run() passes each command to execute(),
 * which starts the game at the first command that needs it; finish() shuts the game down and takes
 * the hooks out again. Input goes in as window messages, and frames are run until the queue is
 * empty. The clock moves only where a command advances it. The hooks and the current directory
 * belong to the whole process, so two runners must not be alive at once.
 */
#include "runner.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bmp.h"
#include "casino/game.h"
#include "casino/movie_screen.h"
#include "casino/partial_draw_check.h"
#include "casino/player_record.h"
#include "casino/screen.h"
#include "casino/screen_factory.h"
#include "engine/display.h"
#include "engine/gamepath.h"
#include "engine/load_errors.h"
#include "engine/messagebox.h"
#include "engine/movie.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "engine/window.h"
#include "machines/machine_registry.h"
#include "platform/video.h"

namespace fs = std::filesystem;

namespace {

// The statistics rows by the names scripts use for them.
constexpr std::pair<const char*, PlayerStat> kStatNames[] = {
    {"TimePlayed", PlayerStat::TimePlayed},
    {"Bets", PlayerStat::Bets},
    {"MoneyBet", PlayerStat::MoneyBet},
    {"WonLoss", PlayerStat::WonLoss},
    {"Spins", PlayerStat::Spins},
    {"SpinsWon", PlayerStat::SpinsWon},
    {"SpinsLost", PlayerStat::SpinsLost},
    {"WinningStreak", PlayerStat::WinningStreak},
    {"LosingStreak", PlayerStat::LosingStreak},
    {"LargestWin", PlayerStat::LargestWin},
    {"HighPays", PlayerStat::HighPays},
    {"LowPays", PlayerStat::LowPays},
    {"LargestBonusWin", PlayerStat::LargestBonusWin},
    {"JacksOrBetterPairs", PlayerStat::JacksOrBetterPairs},
    {"TwoPairs", PlayerStat::TwoPairs},
    {"ThreeOfAKinds", PlayerStat::ThreeOfAKinds},
    {"FourOfAKinds", PlayerStat::FourOfAKinds},
    {"FullHouses", PlayerStat::FullHouses},
    {"Straights", PlayerStat::Straights},
    {"Flushes", PlayerStat::Flushes},
    {"StraightFlushes", PlayerStat::StraightFlushes},
    {"FiveOfAKinds", PlayerStat::FiveOfAKinds},
    {"RoyalFlushes", PlayerStat::RoyalFlushes},
};

// Names in the data tree that belong to one run of the game, not to the shared data.
bool isRunState(const std::string& name) {
    // prepare() does not link these names and the without command does not remove them. The
    // comparison is exact, case included.
    return name == "bin" || name == "SavedGames" || name == "LastPlayerInfo.cfg";
}

// Seconds of the manual clock's day: the generator seeds and creation dates stay the same from run to run.
constexpr uint32_t kStartSeconds = 1700000000;

// Guards against a screen that keeps the message queue busy forever.
constexpr int kMaxDrainPasses = 10000;
// Real time a movie thread gets to catch up with the manual clock before the run goes on without it.
constexpr auto kMovieCatchUpLimit = std::chrono::seconds(10);

// The casts matter: tolower is undefined for a negative char, which a non-ASCII file name can
// hold.
bool sameNameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Starts the error messages, as in "12: click"; the caller puts the script's path in front.
std::string where(const ScriptCommand& cmd) {
    return std::to_string(cmd.line) + ": " + cmd.name;
}

// expect-stat ROW ID VALUE: the current player's statistic ROW of screen ID; the money rows compare to
// the cent.
bool checkStat(const ScriptCommand& cmd, std::string& error) {
    const auto row = std::find_if(std::begin(kStatNames), std::end(kStatNames),
                                  [&](const auto& entry) { return cmd.args[0] == entry.first; });
    char* end = nullptr;
    const long id = std::strtol(cmd.args[1].c_str(), &end, 10);
    const double want = std::strtod(cmd.args[2].c_str(), nullptr);
    // Row and id are settled before the player is read: row is dereferenced below, and id picks
    // one of kStatColumns columns.
    if (row == std::end(kStatNames) || *end != '\0' || id < 0 || id >= kStatColumns) {
        error = where(cmd) + ": no statistic " + cmd.args[0] + " of screen " + cmd.args[1];
        return false;
    }
    const bool money = row->second == PlayerStat::MoneyBet || row->second == PlayerStat::WonLoss;
    const double got = money ? currentPlayer.statFloat(row->second, static_cast<int>(id))
                             : currentPlayer.stat(row->second, static_cast<int>(id));
    // Money rows are held as floats, so a difference under half a cent passes: 12.504 matches
    // 12.50, 12.51 does not. The other rows must match exactly.
    if (money ? std::fabs(got - want) >= 0.005 : got != want) {
        std::ostringstream text;
        text << where(cmd) << ": expected " << cmd.args[0] << " of screen " << id << " to be " << cmd.args[2]
             << ", the player has " << got;
        error = text.str();
        return false;
    }
    return true;
}

}  // namespace

Runner::Runner(RunnerOptions options) : options_(std::move(options)) {}

// The order matters: the game shuts down while its tree is still there, then the process leaves
// the tree, and only then is the tree deleted. remove_all deletes the links themselves and does
// not follow them into the shared data.
Runner::~Runner() {
    finish();
    std::error_code ec;
    if (!previousDir_.empty()) fs::current_path(previousDir_, ec);
    if (madeWork_ && !options_.keepWorkDir) fs::remove_all(work_, ec);
}

bool Runner::prepare(std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(options_.dataRoot)) {
        error = "data tree " + options_.dataRoot.string() + " is not a directory";
        return false;
    }
    // Made absolute because a relative link target would be looked up from the work directory, not
    // from where svplay was called.
    const fs::path root = fs::absolute(options_.dataRoot);
    if (options_.workDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "svplay-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in the string's own buffer, so pattern holds
        // the real path afterwards.
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a temporary directory";
            return false;
        }
        work_ = pattern;
        madeWork_ = true;
    } else {
        work_ = fs::absolute(options_.workDir);
        // Whatever a given work directory held before is deleted here, and the directory itself
        // goes at the end unless keepWorkDir is set.
        fs::remove_all(work_, ec);
        fs::create_directories(work_, ec);
        madeWork_ = true;
    }
    // The shared data is linked, the run's own state (bin, saves, last player) is private, so runs in
    // parallel never see each other's players.
    for (const fs::directory_entry& e : fs::directory_iterator(root, ec)) {
        const std::string name = e.path().filename().string();
        if (isRunState(name)) continue;
        fs::create_symlink(e.path(), work_ / name, ec);
        if (ec) {
            error = "cannot link " + e.path().string() + ": " + ec.message();
            return false;
        }
    }
    fs::create_directories(work_ / "bin", ec);
    fs::create_directories(work_ / "SavedGames", ec);
    if (!options_.savesDir.empty()) {
        if (!fs::is_directory(options_.savesDir)) {
            error = "saves directory " + options_.savesDir.string() + " is not a directory";
            return false;
        }
        for (const fs::directory_entry& e : fs::directory_iterator(options_.savesDir, ec)) {
            if (!e.is_regular_file()) continue;
            const std::string name = e.path().filename().string();
            // LastPlayerInfo.cfg belongs at the top of the tree, the other files in SavedGames.
            // They are copied, not linked, so the game writes to its own copies and the starting
            // saves stay as they were.
            const fs::path to = name == "LastPlayerInfo.cfg" ? work_ / name : work_ / "SavedGames" / name;
            fs::copy_file(e.path(), to, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                error = "cannot copy " + e.path().string() + ": " + ec.message();
                return false;
            }
        }
    }
    // Set only now, so that after an earlier failure the destructor finds it empty and does not
    // change directory.
    previousDir_ = fs::current_path();
    fs::current_path(work_ / "bin", ec);
    if (ec) {
        error = "cannot enter " + (work_ / "bin").string();
        return false;
    }
    // The final 0 keeps a value that is already in the environment, so a caller can still choose
    // another driver.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    clock_ = std::make_unique<RunnerClock>(kStartTime);
    // The manual clock starts at 1000000 ms, so the first second reported is 1700000000 + 1000 =
    // 1700001000. The lambda reads clock_, which is why finish() removes it before the clock is
    // destroyed.
    setTimeSecondsSource([this] { return kStartSeconds + clock_->now() / 1000; });
    // The pin is lifted for the seeding and set again after it, as in the seed command; it then
    // holds until finish().
    pinRandomSeed(false);
    seedRandom(1);
    pinRandomSeed(true);
    // Both lists live outside the runner; emptied here, they let the expect-no commands speak for
    // this run alone.
    clearLoadErrors();
    clearShownMessageBoxes();
    setMoviesFollowEngineClock(true);
    return true;
}

bool Runner::start(std::string& error) {
    // Called before every command but seed and without, and does its work once. prepare() must
    // have succeeded, since the frames run below use clock_.
    if (started_) return true;
    started_ = true;
    // The game's own entry point does the same: the machines are built through the registry.
    registerMachines();
    resetGameState();
    // Every frame a screen draws in part is compared with a whole redraw of the same state.
    partialDrawCheck() = PartialDrawCheck{};
    partialDrawCheck().on = options_.partialCheckEvery > 0;
    partialDrawCheck().every = options_.partialCheckEvery;
    // Not (0, 0): there the lobby would scroll left until the script's first pointer command.
    mainWindow.input.mouseX = kStartPointerX;
    mainWindow.input.mouseY = kStartPointerY;
    if (!gameStartup()) {
        // Tells finish() not to call gameShutdown() for a game that never came up.
        ended_ = true;
        error = "the game did not start (see the message above)";
        return false;
    }
    // Lets the first command meet a game whose start-up messages have been handled.
    drain();
    return true;
}

// After a passing script this runs twice, from run() and from the destructor. ended_ and clock_
// keep the shutdown and the removal of the clock to the first time.
void Runner::finish() {
    if (started_ && !ended_) gameShutdown();
    ended_ = true;
    if (clock_) {
        setTimeSecondsSource(nullptr);
        clock_.reset();
    }
    setMoviesFollowEngineClock(false);
    clearScreenBuilderOverrides();
    pinRandomSeed(false);
    partialDrawCheck().on = false;
}

// The ordinary frame: whatever the frame set going on other threads is waited for, so the next
// frame finds it done however fast the host is.
void Runner::pass() {
    passWithoutWaiting();
    if (!ended_) waitForThreads();
}

void Runner::passWithoutWaiting() {
    if (ended_) return;
    // A false return means the game is over. It is shut down at once, and ended_ keeps later
    // frames and finish() from touching it again.
    if (!gameFrame()) {
        gameShutdown();
        ended_ = true;
    }
}

void Runner::waitForThreads() {
    // Loading takes real time on its own thread; waiting for it here keeps every run identical.
    while (loadingInProgress()) yieldThread();
    // And sounds decoded beside play: a file that fails is then on the load errors at the same line.
    waitForSoundPrefetches();
    // So does stepping a movie: the frame the manual clock has reached is shown before the next frame.
    const auto* movie = dynamic_cast<const MovieScreen*>(currentScreen);
    // The cast also gives null when there is no current screen, so that case leaves here too.
    if (!movie || !movie->movieThread.isRunning()) return;
    // Measured in real time, because the manual clock stands still during this wait and could
    // never reach a limit.
    const auto limit = std::chrono::steady_clock::now() + kMovieCatchUpLimit;
    while (!movie->player.caughtUp() && std::chrono::steady_clock::now() < limit) yieldThread();
}

// without NAME...: the run's tree leaves out these entries of the data tree, as a damaged install would.
bool Runner::leaveOut(const ScriptCommand& cmd, std::string& error) {
    if (started_) {
        error = where(cmd) + " must come before the game starts";
        return false;
    }
    std::error_code ec;
    for (const std::string& name : cmd.args) {
        bool found = false;
        for (const fs::directory_entry& e : fs::directory_iterator(work_, ec)) {
            const std::string entry = e.path().filename().string();
            if (isRunState(entry) || !sameNameNoCase(entry, name)) continue;
            // Removes the link in the private tree; the shared data it points to stays.
            fs::remove(e.path(), ec);
            found = !ec;
        }
        // A name that matches nothing fails the command, so a misspelt name cannot let a script
        // pass with the tree still complete.
        if (!found) {
            error = where(cmd) + ": the data tree has no " + name;
            return false;
        }
    }
    return true;
}

void Runner::drain() {
    // The frame comes before the test, so at least one frame runs even on an empty queue, and
    // messages that a frame posts itself are worked off as well.
    for (int i = 0; i < kMaxDrainPasses && !ended_; ++i) {
        pass();
        if (mainWindow.pendingMessages() == 0) break;
    }
}

// Each message is drained before the caller can post the next, so a button press has been through
// a frame before its release arrives.
void Runner::post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    mainWindow.postMessage(Message{message, wParam, lParam});
    drain();
}

void Runner::pointerAt(int x, int y) {
    post(WM_MOUSEMOVE, 0, makeLParam(x, y));
}

// A zero means that the stroke lacks that part: without ch there is only key down and up, without
// vk only the character. The character comes between the two, as in a real key press.
void Runner::keyStroke(unsigned vk, unsigned ch) {
    if (vk) post(WM_KEYDOWN, vk, 0);
    if (ch) post(WM_CHAR, ch, 0);
    if (vk) post(WM_KEYUP, vk, 0);
}

bool Runner::run(const std::vector<ScriptCommand>& script, std::string& error) {
    for (const ScriptCommand& cmd : script) {
        // On a failure the game is left running, and the destructor shuts it down.
        if (!execute(cmd, error)) return false;
        const PartialDrawCheck& check = partialDrawCheck();
        // Looked at after every command, so the message names the command during which the first
        // difference appeared, even if that command itself succeeded.
        if (check.unequalFrames > 0) {
            error = where(cmd) + ": " + std::to_string(check.unequalFrames) + " of " +
                    std::to_string(check.comparedFrames) +
                    " frames drawn in part differ from a whole redraw of the same state (" +
                    check.firstDifference + ")";
            return false;
        }
    }
    const PartialDrawCheck& check = partialDrawCheck();
    if (check.comparedFrames > 0)
        std::printf("%llu of %llu frames drawn in part compared with a whole redraw, all equal\n",
                    static_cast<unsigned long long>(check.comparedFrames),
                    static_cast<unsigned long long>(check.partialFrames));
    finish();
    return true;
}

bool Runner::execute(const ScriptCommand& cmd, std::string& error) {
    const std::string& n = cmd.name;
    // Converts without checks and expects the argument to be there, so each command must arrive
    // with the arguments its branch reads.
    auto num = [&](int i) { return std::atoi(cmd.args[i].c_str()); };
    if (n == "seed") {
        // Handled ahead of start(), so a script can choose the seed that start-up itself will use;
        // later in a script it reseeds the running game.
        pinRandomSeed(false);
        seedRandom(static_cast<uint32_t>(std::strtoul(cmd.args[0].c_str(), nullptr, 10)));
        pinRandomSeed(true);
        return true;
    }
    if (n == "without") return leaveOut(cmd, error);
    if (!start(error)) {
        error = where(cmd) + ": " + error;
        return false;
    }

    if (n == "wait") {
        // The last step is cut to what remains: wait 25 advances the clock by 10, 10 and 5 ms and
        // runs three frames. The clock moves before each frame, so the frame sees the new time.
        for (int left = num(0); left > 0 && !ended_; left -= static_cast<int>(kFrameMs)) {
            clock_->advance(left < static_cast<int>(kFrameMs) ? left : kFrameMs);
            pass();
        }
    } else if (n == "hold") {
        // For a test outside: the game is where the script brought it and goes on running, the clock
        // moving, until it ends (the window closed, or the display lost, which ends the process). Its
        // frames wait for no thread, as the game's own do, so the test can strike while a screen loads.
        if (!cmd.args.empty()) {
            // Asks for the switch and runs a single frame without waiting, so that "holding" can
            // be printed while the new screen is still loading.
            if (currentScreen) currentScreen->requestSwitch(num(0));
            passWithoutWaiting();
        }
        std::printf("holding\n");
        // The loop below may go on for long, and a piped stdout would keep the line in its buffer
        // while the test outside waits for it.
        std::fflush(stdout);
        while (!ended_) {
            clock_->advance(kFrameMs);
            passWithoutWaiting();
        }
    } else if (n == "frames") {
        // Unlike wait, this leaves the clock where it is: only frames pass, no game time.
        for (int i = 0; i < num(0) && !ended_; ++i) pass();
    } else if (n == "move") {
        pointerAt(num(0), num(1));
    } else if (n == "click" || n == "rclick") {
        // The pointer moves first and gets its own frame, so the screen knows what is under it
        // before the button goes down.
        pointerAt(num(0), num(1));
        post(n == "click" ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, 0, makeLParam(num(0), num(1)));
        post(n == "click" ? WM_LBUTTONUP : WM_RBUTTONUP, 0, makeLParam(num(0), num(1)));
    } else if (n == "down" || n == "up") {
        pointerAt(num(0), num(1));
        post(n == "down" ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, makeLParam(num(0), num(1)));
    } else if (n == "key") {
        KeyStroke k;
        keyByName(cmd.args[0], k);
        keyStroke(k.vk, k.ch);
    } else if (n == "type") {
        // Every character is a full stroke with frames of its own, so no two characters share a
        // frame.
        for (char c : cmd.args[0]) {
            const KeyStroke k = keyForChar(c);
            keyStroke(k.vk, k.ch);
        }
    } else if (n == "shot") {
        fs::path out = cmd.args[0];
        // The current directory is the private bin by now, so a relative path is resolved against
        // the directory svplay was called from.
        if (out.is_relative()) out = options_.baseDir / out;
        if (!display.backSurface || !display.pixelFormat ||
            !writeSurfaceBmp(*display.backSurface, *display.pixelFormat, out.string())) {
            error = where(cmd) + ": cannot write " + out.string();
            return false;
        }
    } else if (n == "expect-screen") {
        const int got = currentScreen ? currentScreen->id : -1;
        // "none" becomes -1, the same value that stands for no current screen above.
        const int want = cmd.args[0] == "none" ? -1 : num(0);
        if (got != want) {
            error = where(cmd) + ": expected screen " + cmd.args[0] + ", the game shows " +
                    (got < 0 ? std::string("none") : std::to_string(got));
            return false;
        }
    } else if (n == "expect-bankroll" || n == "expect-vip") {
        const int got = n == "expect-bankroll" ? currentPlayer.bankroll : currentPlayer.vipPoints;
        if (got != num(0)) {
            error = where(cmd) + ": expected " + cmd.args[0] + ", the player has " + std::to_string(got);
            return false;
        }
    } else if (n == "expect-stat") {
        if (!checkStat(cmd, error)) return false;
    } else if (n == "expect-file") {
        const fs::path p = resolveGamePath(cmd.args[0]);
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) {
            error = where(cmd) + ": no file " + cmd.args[0];
            return false;
        }
        // The size is an optional second argument; without it the file only has to exist.
        if (cmd.args.size() == 2) {
            const auto size = fs::file_size(p, ec);
            if (ec || size != std::strtoull(cmd.args[1].c_str(), nullptr, 10)) {
                error = where(cmd) + ": " + cmd.args[0] + " has " + std::to_string(size) +
                        " bytes, expected " + cmd.args[1];
                return false;
            }
        }
    } else if (n == "switch") {
        if (currentScreen) currentScreen->requestSwitch(num(0));
        // A single frame, not a drain; a script that needs more of them asks for them with frames
        // or wait.
        pass();
    } else if (n == "expect-no-message-box") {
        const std::vector<ShownMessageBox>& shown = shownMessageBoxes();
        if (!shown.empty()) {
            std::ostringstream msg;
            msg << where(cmd) << ": " << shown.size() << " message box(es) shown:";
            for (const ShownMessageBox& box : shown)
                msg << "\n  \"" << box.text << "\" (" << box.title << ")";
            error = msg.str();
            return false;
        }
    } else if (n == "check-present") {
        platform::startPresentCheck(num(0), num(1));
    } else if (n == "expect-present-equal") {
        const platform::PresentCheck c = platform::presentCheckResult();
        // No frames at all is a failure as well, since equality would then prove nothing. It also
        // keeps the division below from a zero frame count.
        if (c.frames == 0 || c.unequalFrames != 0) {
            error = where(cmd) + ": " + std::to_string(c.unequalFrames) + " of " + std::to_string(c.frames) +
                    " frames presented in part differ from the frame presented whole";
            return false;
        }
        // The share is taken over all frames: 500 pixels rewritten during 2 frames of a 1000-pixel
        // window print as 25.0%.
        std::printf(
            "%lld frames presented (%lld compared whole), %.1f%% of the window's pixels rewritten a frame\n",
            c.frames, c.wholeComparisons,
            100.0 * static_cast<double>(c.presentedPixels) /
                (static_cast<double>(c.frames) * static_cast<double>(c.windowPixels)));
    } else if (n == "expect-no-load-errors") {
        const std::vector<std::string> failed = loadErrors();
        if (!failed.empty()) {
            std::ostringstream msg;
            msg << where(cmd) << ": " << loadErrorCount() << " file(s) failed to load:";
            for (const std::string& f : failed) msg << "\n  " << f;
            error = msg.str();
            return false;
        }
    }
    return true;
}
