#pragma once
// Sounds that sound like their role: clicks, chirps, jingles, music loops and speech-like voice lines.
#include <vector>

#include "tools/datagen/manifest.h"

namespace datagen {

// Interleaved frames in -1..1 for the entry's format and length; the same entry always gives the same sound.
std::vector<float> synthesize(const Entry& entry);
// A short tune for a movie's sound track, mono.
std::vector<float> movieTune(unsigned seed, int rate, double seconds);

}  // namespace datagen
