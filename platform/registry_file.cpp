/*
 * Looks up one key in registry-export text and returns its values as copies. The path overload of
 * openRegistryKey reads the whole file into memory through openRegularFile, refusing it above the
 * size limit, and passes the text to findRegistryKey. That function turns UTF-16 into UTF-8, then
 * walks the lines once, tracking whether the current section is the wanted key and collecting what
 * parseValueLine accepts. No state is kept between calls, so each open reads the file again, while
 * a RegistryKey already returned does not change.
 */
#include "platform/registry_file.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/regular_file.h"

namespace platform {

namespace {

// Lines are split at '\n' alone, so the '\r' of a CRLF ending is dropped here, at the back only.
// The result is a view into the caller's text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string_view withoutTrailingBackslashes(std::string_view s) {
    while (!s.empty() && s.back() == '\\') s.remove_suffix(1);
    return s;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    // The sizes must match first: strncasecmp is bounded by a's length, so a shorter b would be
    // read past its end and a longer one would match on its prefix.
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Reads a quoted string starting at text[pos] == '"'. On success pos is just past the closing quote.
// Only \\ and \" are escapes; any other backslash, a NUL or a missing closing quote is malformed.
std::optional<std::string> readQuoted(std::string_view text, size_t& pos) {
    if (pos >= text.size() || text[pos] != '"') return std::nullopt;
    std::string out;
    for (size_t i = pos + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // pos moves only on success; every failure leaves it as the caller set it.
            pos = i + 1;
            return out;
        }
        if (c == '\0') return std::nullopt;
        if (c == '\\') {
            // A Windows path therefore needs doubled backslashes: "C:\\Games" reads as C:\Games,
            // while "C:\Games" is malformed at \G.
            if (i + 1 >= text.size() || (text[i + 1] != '\\' && text[i + 1] != '"')) return std::nullopt;
            // Steps over the escaped character, so that the quote in \" does not end the string.
            out += text[++i];
            continue;
        }
        out += c;
    }
    return std::nullopt;
}

// A value line: "name"=data. Lines that name no value (hex continuations, @= defaults) give nothing.
std::optional<std::pair<std::string, RegistryValue>> parseValueLine(std::string_view line) {
    size_t pos = 0;
    std::optional<std::string> name = readQuoted(line, pos);
    if (!name) return std::nullopt;
    std::string_view rest = trim(line.substr(pos));
    if (rest.empty() || rest.front() != '=') return std::nullopt;
    rest = trim(rest.substr(1));
    RegistryValue value;
    size_t end = 0;
    // Text after the closing quote, as in "a"="b" x, makes the value Other with empty data. It is
    // still returned, so it can hide an earlier string of the same name.
    if (std::optional<std::string> data = readQuoted(rest, end); data && trim(rest.substr(end)).empty()) {
        value.type = RegistryValueType::String;
        value.data = std::move(*data);
    }
    return std::make_pair(std::move(*name), std::move(value));
}

// Expects a code point that is no surrogate, which utf16ToUtf8 ensures. For example 0x20AC takes
// the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 after its byte-order mark (how registry exports are usually saved) as UTF-8; nothing when the
// text is not whole UTF-16 (an odd byte count, a surrogate without its pair).
std::optional<std::string> utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    // i is a byte offset; the even size checked above keeps i + 1 in range.
    auto unit = [&](size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<uint32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i < bytes.size(); i += 2) {
        uint32_t c = unit(i);
        if (c >= 0xDC00 && c < 0xE000) return std::nullopt;
        if (c >= 0xD800 && c < 0xDC00) {
            if (i + 2 >= bytes.size()) return std::nullopt;
            const uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low >= 0xE000) return std::nullopt;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace

std::filesystem::path registryFilePath() {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // An unset, empty or relative value falls through to HOME.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else if (home && home[0] == '/') {
        base = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return base / "spinvale" / "registry.reg";
}

std::optional<RegistryValue> RegistryKey::query(std::string_view valueName) const {
    // values_ keeps file order, duplicates included, so searching from the back finds the last
    // one.
    for (auto it = values_.rbegin(); it != values_.rend(); ++it)
        if (equalNoCase(it->first, valueName)) return it->second;
    return std::nullopt;
}

std::optional<RegistryKey> findRegistryKey(std::string_view text, std::string_view keyPath) {
    // Declared at function scope because text becomes a view into it and is read until the loop
    // ends.
    std::optional<std::string> decoded;
    if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
        decoded = utf16ToUtf8(text.substr(2), text[0] == '\xFE');
        if (!decoded) return std::nullopt;
        text = *decoded;
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::string_view wanted = withoutTrailingBackslashes(keyPath);
    RegistryKey key;
    bool found = false;
    bool inKey = false;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        const std::string_view line = trim(text.substr(0, nl));
        // The line is consumed before any continue below, so every pass makes progress; a last
        // line without '\n' empties the text.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            // Any line starting with '[' ends the current section, even a malformed one. When the
            // wanted key appears twice, the values of both sections are gathered.
            inKey = line.size() >= 2 && line.back() == ']' &&
                    equalNoCase(withoutTrailingBackslashes(line.substr(1, line.size() - 2)), wanted);
            found = found || inKey;
            continue;
        }
        if (!inKey) continue;
        if (auto value = parseValueLine(line)) key.values_.push_back(std::move(*value));
    }
    // Tells a missing key from one that is present without values, which is returned empty.
    if (!found) return std::nullopt;
    return key;
}

std::optional<RegistryKey> openRegistryKey(const std::filesystem::path& file, std::string_view keyPath) {
    if (file.empty()) return std::nullopt;
    const int fd = openRegularFile(file);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::string text;
    // Checked before the buffer is sized, so an oversized file is refused without being read.
    bool ok = ::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) <= kMaxRegistryFileSize;
    if (ok) {
        // One byte more than allowed, so a file that grew since fstat is still caught.
        text.resize(kMaxRegistryFileSize + 1);
        size_t got = 0;
        // A read may return fewer bytes than asked, so it repeats until end of file, an error or a
        // full buffer.
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        // Cuts off the unread zero bytes, which would otherwise be parsed as text.
        text.resize(got);
        ok = ok && got <= kMaxRegistryFileSize;
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return findRegistryKey(text, keyPath);
}

std::optional<RegistryKey> openRegistryKey(std::string_view keyPath) {
    return openRegistryKey(registryFilePath(), keyPath);
}

}  // namespace platform
