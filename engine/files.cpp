#include "engine/files.h"

#include <cstring>

long fileSize(std::FILE* file) {
    const long here = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return size;
}

void toWide(char16_t* out, const char* text, int length) {
    if (!out || !text) return;
    if (length == -1) length = static_cast<int>(std::strlen(text)) + 1;
    if (length <= 0) return;
    // The game's paths are Latin-1 at most: each byte is its own code point.
    int i = 0;
    for (; i < length - 1 && text[i]; ++i) out[i] = static_cast<unsigned char>(text[i]);
    out[i] = 0;
}
