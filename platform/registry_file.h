#pragma once
// Read-only stand-in for the system registry: a text file in registry-export shape,
//
//   [HKEY_LOCAL_MACHINE\Software\Quorvex Ziv\Spinvale Slots II]
//   "Path"="/home/me/Spinvale Slots II"
//
// Key and value names compare without case; a key's trailing '\' is ignored. A quoted value is a string
// (escapes \\ and \" only); dword:, hex…: and anything else are values of another type. Blank lines and
// lines starting with ';' are skipped; CRLF line ends are accepted. The file may be UTF-8 (with or without
// a byte-order mark) or UTF-16 with one, little- or big-endian. Nothing here ever creates or writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Above this the file is treated as unreadable.
inline constexpr size_t kMaxRegistryFileSize = 64 * 1024;

// ${XDG_CONFIG_HOME:-$HOME/.config}/spinvale/registry.reg (a relative XDG_CONFIG_HOME is ignored);
// empty when neither variable gives an absolute directory.
std::filesystem::path registryFilePath();

enum class RegistryValueType { String, Other };

struct RegistryValue {
    RegistryValueType type = RegistryValueType::Other;
    std::string data;  // the string's bytes; empty for other types
};

// A key opened for reading: its values as they stood in the file when it was opened.
class RegistryKey {
public:
    // The value of that name (the last one when the file repeats it), or nothing.
    std::optional<RegistryValue> query(std::string_view valueName) const;

private:
    friend std::optional<RegistryKey> findRegistryKey(std::string_view, std::string_view);
    std::vector<std::pair<std::string, RegistryValue>> values_;
};

// Key paths are written in full, hive first: "HKEY_LOCAL_MACHINE\Software\…".
// Nothing when the text has no such key.
std::optional<RegistryKey> findRegistryKey(std::string_view fileText, std::string_view keyPath);
// Nothing when the file is missing, not a regular file, unreadable, over kMaxRegistryFileSize or
// without the key.
std::optional<RegistryKey> openRegistryKey(const std::filesystem::path& file, std::string_view keyPath);
std::optional<RegistryKey> openRegistryKey(std::string_view keyPath);

}  // namespace platform
