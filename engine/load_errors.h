#pragma once
// A record of the game files that failed to load, so tools and tests can tell a complete data tree from
// one with missing or broken pictures and sounds (the game itself carries on without them).
#include <cstddef>
#include <string>
#include <vector>

// How many failed paths are kept in order; the count goes on past it. A game without its sound files fails
// the same few hundred paths over and over, so each path is recorded once and memory stays bounded.
inline constexpr size_t kLoadErrorsKept = 1000;

// Called by the loaders (pictures, sounds, music) with the game path that failed; any thread. A path
// already recorded is not recorded again.
void recordLoadError(const std::string& path);
// The distinct failed paths in the order they first failed, at most kLoadErrorsKept of them.
std::vector<std::string> loadErrors();
// How many distinct paths failed, those past kLoadErrorsKept included.
size_t loadErrorCount();
void clearLoadErrors();
