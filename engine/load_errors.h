#pragma once
// A record of the game files that failed to load, so tools and tests can tell a complete data tree from
// one with missing or broken pictures and sounds (the game itself carries on without them).
#include <string>
#include <vector>

// Called by the loaders (pictures, sounds, music) with the game path that failed; any thread.
void recordLoadError(const std::string& path);
// The failed paths in the order they were recorded.
std::vector<std::string> loadErrors();
void clearLoadErrors();
