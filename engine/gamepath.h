#pragma once
// Game paths ("..\gfx\Lobby\slots.psd") resolved below the working directory:
// '\' separates, and each name matches case-insensitively: the game's paths and a tree's file names may
// differ in case.
// Each directory's listing is read once and kept (any thread): a name it lacks reads it again, a listed
// file that has gone is found out where it is opened.
#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The existing file or directory the path names, or the path as written (with '/') when none matches.
std::filesystem::path resolveGamePath(const std::string& gamePath);
// For reading ("r", "rb") only a regular file opens: a FIFO, device or directory in its place is treated
// as missing (null, errno ENOENT) and never blocks. Other modes open as fopen does.
std::FILE* openRegularFile(const std::filesystem::path& path, const char* mode);
std::FILE* openGameFile(const std::string& gamePath, const char* mode);
// For reading, as openGameFile with "rb". When it fails, whyNot is empty if nothing is there, else it ends
// a sentence that names the file: what is in its place ("is a FIFO, not a regular file") or why the system
// refused it ("cannot be read: Permission denied", "cannot be read: Too many levels of symbolic links").
std::FILE* openGameFileForReading(const std::string& gamePath, std::string& whyNot);
// The same words for a file that is not regular, judged by its type without opening it (a listing looks
// at every file): empty for a regular file or nothing there.
std::string whyNotRegular(const std::filesystem::path& path);
// Those words for a type of file (S_IFIFO, S_IFLNK, ...): "is a FIFO, not a regular file".
std::string isNotRegular(mode_t type);
bool gameFileExists(const std::string& gamePath);
// Names of the regular files in a directory that match a pattern with '*' and '?' (case-insensitive),
// in the order the file system returns them.
std::vector<std::string> listGameDirectory(const std::string& gameDir, const std::string& pattern);
bool deleteGameFile(const std::string& gamePath);

// Where a file is on this system, as the player finds it: absolute, its folder's "..", "." and links
// resolved (not the file's own, so a link is named as the link). Every message about a file names it so.
std::string shownFilePath(const std::filesystem::path& path);
// The same for a game path, resolved as the game opens it.
std::string shownGamePath(const std::string& gamePath);
