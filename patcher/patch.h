#pragma once
// The patch itself: finding the installed game and copying the replacement files into it. No UI here.
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry_file.h"

struct PatchFile {
    const char* source;       // in the working directory
    const char* destination;  // below the install directory; each name matched without case, as the game does
};

// In copy order. The pictures are the ones the game loads as "..\gfx\<machine>\<name>" from its bin
// directory.
inline constexpr std::array<PatchFile, 7> kPatchFiles{{
    {"VedidevAderiraReelPlateHighlight.psd", "gfx/VedidevAderira/VedidevAderiraReelPlateHighlight.psd"},
    {"VedidevAderiraReelPlate.psd", "gfx/VedidevAderira/VedidevAderiraReelPlate.psd"},
    {"VedidevAderiraPayglass.psd", "gfx/VedidevAderira/VedidevAderiraPayglass.psd"},
    {"DederoRurevPayglass.psd", "gfx/DederoRurev/DederoRurevPayglass.psd"},
    {"Spinvale Slots II", "bin/Spinvale Slots II"},
    {"PharaohsPrizeReelPlate.psd", "gfx/Zerarovo Dudev/PharaohsPrizeReelPlate.psd"},
    {"RidaZaZarPay.psd", "gfx/RidaZaZar/RidaZaZarPay.psd"},
}};

inline constexpr std::string_view kInstallKey =
    "HKEY_LOCAL_MACHINE\\Software\\Quorvex Ziv\\Spinvale Slots II\\";
inline constexpr std::string_view kInstallValue = "Path";
// The install path's field is 128 bytes with its terminating NUL.
inline constexpr size_t kMaxInstallPathLength = 127;

// The string value valueName of key when it holds 1 to maxLength bytes; fallback otherwise (no key, no
// such value, another type, empty or too long).
std::string readRegistryString(const std::optional<platform::RegistryKey>& key, std::string_view valueName,
                               size_t maxLength, std::string_view fallback);

// The game's install directory from the registry, or "" when it cannot be found. Reads only.
std::string readInstallPath(const std::filesystem::path& registryFile);
std::string readInstallPath();

enum class PatchResult { Patched, NotFound, Failed };

struct PatchOutcome {
    PatchResult result = PatchResult::Failed;
    int row = 0;         // Failed: the row (1-7) that stopped the patch
    std::string path;    // Failed: the file or directory concerned
    std::string reason;  // Failed: the system's reason
};

struct PatchOptions {
    std::filesystem::path sourceDir = ".";
    // Test hook standing in for write(2) while the new files are staged.
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
};

// Checks every source and destination, stages every new file beside its destination, then renames them
// into place in row order. A failure before the renames replaces nothing; a failed rename stops there,
// keeping the rows already renamed. No temporary file is left behind either way.
PatchOutcome copyPatchFiles(const std::string& installPath, const PatchOptions& options = {});
