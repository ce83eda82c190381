#pragma once
// Save files in "..\SavedGames\" and the last-player note "..\LastPlayerInfo.cfg".
#include <string>
#include <vector>

#include "casino/player_record.h"

extern const char* const kSavedGamesDir;   // "..\SavedGames\"
extern const char* const kLastPlayerFile;  // "..\LastPlayerInfo.cfg"

// A name the game would write: non-empty, at most 23 characters, no path separator or drive colon,
// no "..", no control character, ending in ".sav" (any case).
bool isBareSaveFileName(const std::string& name);
// "SVK%.8d.sav" of the number.
std::string saveFileNameFor(int number);
// "SVK%.8d.sav" of timeGetTime(), moved on to the next number while a save of that name exists.
std::string newSaveFileName();

enum class SaveLoadResult {
    Loaded,
    Missing,     // no such file, or the name is not a bare save name
    Unreadable,  // something in its place that does not open: not a regular file, or refused
    WrongSize,   // not exactly 12,000 bytes
    ReadFailed,  // opened but could not be read
};

// The real path of the named save on this system, as messages name it.
std::string shownSavePath(const std::string& name);

// Reads the named save into record, each value brought into its range (clampPlayerRecord); on any
// failure record is left as it was. A save that is there but does not load is left as it is and said
// once per start (appLog.noteOnce: standard error and out.log), naming its real path and why.
SaveLoadResult readPlayerFile(const std::string& name, PlayerRecord& record);
// The caller has put the file name into record.saveFileName. A save that loads replaces the record;
// otherwise (missing or refused) the record takes its defaults, so no player is loaded and nothing of
// the file mixes with what the record held. Either way loadMarker ends 0.
SaveLoadResult loadPlayerFile(PlayerRecord& record);
// Writes the record to a temporary file beside its save and renames it over the save, creating
// "..\SavedGames\" when missing. A failure is reported (standard error and a message box, naming the real
// path) and the old save is left whole. False also when the record names no bare save file.
bool savePlayerFile(const PlayerRecord& record);
// The player saves tried (a record naming a file) and failed since the program started: an exit that
// tells the player whether they were saved compares the counts around its own saving.
struct SaveTally {
    unsigned tried = 0;
    unsigned failed = 0;
};
SaveTally playerSaveTally();
bool deletePlayerFile(const std::string& name);

// The names of the saves in "..\SavedGames\" (as the file system lists them): regular files and links to
// them. Anything else named "*.sav" there (a FIFO, a directory, a link loop) is left as it is and said once
// per start, as readPlayerFile says it.
std::vector<std::string> listSaveFiles();

// Start-up: currentPlayer from the save named by "..\LastPlayerInfo.cfg" (white space around the
// name ignored); defaults when the note is missing, not a bare save name, or its save does not load. A
// note or save that is there but cannot be read, or a save the note names that is not there, is said once,
// as readPlayerFile says it.
void loadLastPlayer();
// The save name the note holds, or "" when it is missing or not a bare save name.
std::string readLastPlayerInfo();
// The cashier's note: the name without a line end, replacing the old note whole. A note that cannot be
// written (a directory in its place, a read-only folder) is reported as a failed save is, and the old
// note is left whole; false then.
bool writeLastPlayerInfo(const std::string& saveFileName);
