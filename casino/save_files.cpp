#include "casino/save_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/app_log.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/gamepath.h"
#include "engine/messagebox.h"

namespace fs = std::filesystem;

const char* const kSavedGamesDir = "..\\SavedGames\\";
const char* const kLastPlayerFile = "..\\LastPlayerInfo.cfg";

namespace {

constexpr size_t kMaxSaveNameLength = kTextFieldSize - 1;
// A note longer than this cannot hold a save name, whatever white space surrounds it.
constexpr long kMaxLastPlayerInfoSize = 4096;

std::string savePath(const std::string& name) {
    return std::string(kSavedGamesDir) + name;
}

std::atomic<unsigned> savesTried{0};
std::atomic<unsigned> savesFailed{0};

std::string fieldText(const char* field, size_t width) {
    return std::string(field, strnlen(field, width));
}

// Every file the game fails to write for the player is reported alike: standard error and a box.
void reportWriteFailure(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    messageBox(text.c_str(), "Save Error");
}

void reportSaveFailure(const std::string& name, const std::string& reason) {
    // A name that is no save file's is not a path either: it is shown as the record holds it.
    const std::string file = isBareSaveFileName(name) ? shownSavePath(name) : name;
    reportWriteFailure("Couldn't save the player file " + file + ": " + reason);
}

// A save or the note that is there but does not load: left as it is, and said once per start.
void notePassedOver(const std::string& what, const std::string& why, const char* outcome) {
    appLog.noteOnce(what + " " + why + "; " + outcome);
}

// Opens the named save for reading. Null with Missing when nothing is there; null with Unreadable, said
// once, when something is there that does not open.
std::FILE* openSave(const std::string& name, SaveLoadResult& result) {
    std::string whyNot;
    std::FILE* file = openGameFileForReading(savePath(name), whyNot);
    if (file) return file;
    if (whyNot.empty()) {
        result = SaveLoadResult::Missing;
    } else {
        result = SaveLoadResult::Unreadable;
        notePassedOver("Save file " + shownSavePath(name), whyNot, "not loaded");
    }
    return nullptr;
}

bool endsWithNoCase(const std::string& text, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != suffix[i]) return false;
    return true;
}

// Writes all bytes and forces them to the disk, so a crash after the rename finds the whole file.
bool writeWholeFile(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& reason) {
    // A new file of our own: whatever lies in the temporary name's place (a FIFO would block) goes first.
    std::error_code ec;
    fs::remove(path, ec);
    struct stat st {};
    if (ec && ::lstat(path.c_str(), &st) == 0) {
        // Still there (a directory that is not empty): the player is told what to move.
        reason = "the temporary file " + shownFilePath(path) +
                 " is in the way and cannot be removed: " + ec.message();
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        reason = std::strerror(errno);
        // Something came into the temporary name's place since it was cleared.
        if (errno == EEXIST) reason = shownFilePath(path) + ": " + reason;
        if (fd >= 0) ::close(fd);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
              ::fsync(fileno(file)) == 0;
    if (!ok) reason = std::strerror(errno);
    if (std::fclose(file) != 0 && ok) {
        reason = std::strerror(errno);
        ok = false;
    }
    return ok;
}

void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes a temporary file beside target and renames it over target: a crash or a full disk midway
// leaves the old file whole. On failure reason says why.
bool replaceFile(const fs::path& target, const std::vector<uint8_t>& bytes, std::string& reason) {
    fs::path temp = target;
    temp += ".tmp";
    std::error_code ec;
    if (!writeWholeFile(temp, bytes, reason)) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        reason = ec.message();
        fs::remove(temp, ec);
        return false;
    }
    syncDirectory(target.parent_path());
    return true;
}

}  // namespace

bool isBareSaveFileName(const std::string& name) {
    if (name.size() > kMaxSaveNameLength || !endsWithNoCase(name, ".sav") || name.size() == 4) return false;
    if (name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

std::string saveFileNameFor(int number) {
    char name[kTextFieldSize];
    std::snprintf(name, sizeof name, "SVK%.8d.sav", number);
    return name;
}

std::string newSaveFileName() {
    // Two players made in the same millisecond, or a clock that restarted, must not share a file.
    uint32_t number = timeGetTime();
    std::string name = saveFileNameFor(static_cast<int>(number));
    while (gameFileExists(savePath(name))) name = saveFileNameFor(static_cast<int>(++number));
    return name;
}

std::string shownSavePath(const std::string& name) {
    return shownGamePath(savePath(name));
}

SaveLoadResult readPlayerFile(const std::string& name, PlayerRecord& record) {
    if (!isBareSaveFileName(name)) return SaveLoadResult::Missing;
    SaveLoadResult result = SaveLoadResult::Missing;
    std::FILE* file = openSave(name, result);
    if (!file) return result;
    // One byte more than a record tells an oversized file from a whole one.
    std::vector<uint8_t> bytes(kPlayerRecordSize + 1);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool readError = std::ferror(file) != 0;
    const int readErrno = errno;
    std::fclose(file);
    if (readError) {
        notePassedOver("Save file " + shownSavePath(name),
                       std::string("cannot be read: ") + std::strerror(readErrno), "not loaded");
        return SaveLoadResult::ReadFailed;
    }
    PlayerRecord loaded;
    if (got != kPlayerRecordSize || !deserializePlayerRecord(bytes.data(), got, loaded)) {
        notePassedOver("Save file " + shownSavePath(name),
                       "is not a " + std::to_string(kPlayerRecordSize) + "-byte player record", "not loaded");
        return SaveLoadResult::WrongSize;
    }
    loaded.loadMarker = 0;
    // A value out of its range is brought into it and the player keeps everything else.
    if (const int changed = clampPlayerRecord(loaded); changed > 0)
        appLog.noteOnce("Save file " + shownSavePath(name) + ": " + std::to_string(changed) +
                        " value(s) out of range were brought into range");
    record = loaded;
    return SaveLoadResult::Loaded;
}

SaveLoadResult loadPlayerFile(PlayerRecord& record) {
    const SaveLoadResult result =
        readPlayerFile(fieldText(record.saveFileName, sizeof record.saveFileName), record);
    if (result != SaveLoadResult::Loaded) initPlayerRecord(record);
    record.loadMarker = 0;
    return result;
}

bool savePlayerFile(const PlayerRecord& record) {
    const std::string name = fieldText(record.saveFileName, sizeof record.saveFileName);
    if (name.empty()) return false;
    ++savesTried;
    // Counted before it is reported: an exit that runs while the report's box is up sees the failure.
    const auto fail = [&name](const std::string& reason) {
        ++savesFailed;
        reportSaveFailure(name, reason);
        return false;
    };
    if (!isBareSaveFileName(name)) return fail("not a save file name");
    std::error_code ec;
    const fs::path dir = resolveGamePath(std::string(kSavedGamesDir));
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (!fs::is_directory(dir, ec))
            return fail("the folder " + shownFilePath(dir) + " cannot be created");
    }
    std::string reason;
    if (!replaceFile(resolveGamePath(savePath(name)), serializePlayerRecord(record), reason))
        return fail(reason);
    return true;
}

SaveTally playerSaveTally() {
    return {savesTried.load(), savesFailed.load()};
}

bool deletePlayerFile(const std::string& name) {
    return isBareSaveFileName(name) && deleteGameFile(savePath(name));
}

std::vector<std::string> listSaveFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path dir = resolveGamePath(std::string(kSavedGamesDir));
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!endsWithNoCase(name, ".sav")) continue;
        std::error_code typeEc;
        if (it->is_regular_file(typeEc)) {
            names.push_back(name);
            continue;
        }
        // Said in a load's words, so a save the note names too is said once; it is not opened (a FIFO
        // opened and closed again would break a writer's pipe).
        const std::string why = whyNotRegular(it->path());
        if (!why.empty() && isBareSaveFileName(name))
            notePassedOver("Save file " + shownFilePath(it->path()), why, "not loaded");
    }
    return names;
}

std::string readLastPlayerInfo() {
    std::string whyNot;
    std::FILE* file = openGameFileForReading(kLastPlayerFile, whyNot);
    if (!whyNot.empty())
        notePassedOver("Last-player note " + shownGamePath(kLastPlayerFile), whyNot,
                       "the game starts with no player");
    if (!file) return "";
    const long size = fileSize(file);
    std::string text;
    if (size > 0 && size <= kMaxLastPlayerInfoSize) {
        text.resize(static_cast<size_t>(size));
        text.resize(std::fread(text.data(), 1, text.size(), file));
    }
    std::fclose(file);
    text.resize(strnlen(text.c_str(), text.size()));  // the name ends at the first NUL
    const size_t first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return "";
    text = text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
    return isBareSaveFileName(text) ? text : "";
}

bool writeLastPlayerInfo(const std::string& saveFileName) {
    std::string reason = "not a save file name";
    if (isBareSaveFileName(saveFileName) &&
        replaceFile(resolveGamePath(kLastPlayerFile),
                    std::vector<uint8_t>(saveFileName.begin(), saveFileName.end()), reason))
        return true;
    // The player's save itself is whole; only the next start will not know whom to load.
    reportWriteFailure("Couldn't save " + shownGamePath(kLastPlayerFile) + ": " + reason +
                       ". The next start will not know this player: choose them in the cashier's list.");
    return false;
}

void loadLastPlayer() {
    const std::string name = readLastPlayerInfo();
    if (name.empty()) {
        resetCurrentPlayer();
        return;
    }
    std::memset(currentPlayer.saveFileName, 0, sizeof currentPlayer.saveFileName);
    std::memcpy(currentPlayer.saveFileName, name.data(), name.size());
    const SaveLoadResult result = loadPlayerFile(currentPlayer);
    // The note outlived its save (deleted in the cashier or by hand): the player learns why the game
    // opened without them.
    if (result == SaveLoadResult::Missing)
        notePassedOver("Last-player note " + shownGamePath(kLastPlayerFile),
                       "names the save file " + shownSavePath(name) + ", which does not exist",
                       "the game starts with no player");
    if (result != SaveLoadResult::Loaded) return;
    // The record keeps the name it was first saved under; a copied or renamed save must go on writing
    // to its own file, not over the one it was copied from.
    std::memset(currentPlayer.saveFileName, 0, sizeof currentPlayer.saveFileName);
    std::memcpy(currentPlayer.saveFileName, name.data(), name.size());
}
