#pragma once
// File services every reader shares: the size of an open file and a path in its wide form.
#include <cstdio>

// Size of an open file; the file position is left where it was.
long fileSize(std::FILE* file);

// The game's paths are ANSI; the wide form is kept for callers that want UTF-16.
void toWide(char16_t* out, const char* text, int length);
