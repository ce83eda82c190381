/*
 * Computes sounds sample by sample from an entry's role, length and rate. render picks a recipe by
 * the role's name, draws its random choices from the generator it is handed and scales the result
 * to one common peak. synthesize seeds that generator from the entry's path and spreads the mono
 * result over the channels, while movieTune takes its seed from the caller. The order of the
 * random draws is part of the result: an added or moved draw changes the sounds made after it.
 */
#include "tools/datagen/synth.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

const double kTau = 2 * M_PI;

// A small linear congruential generator: the same name gives the same noise on every machine.
struct Lcg {
    uint32_t state;
    double next() {
        // Unsigned overflow wraps modulo 2^32, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // The low 8 bits, the least random ones, are dropped; the other 24 give a value from 0 up
        // to but not including 1.
        return (state >> 8) / double(1u << 24);
    }
};

// Note 69 is 440 Hz and 12 notes make an octave, so 57 gives 220 Hz.
double midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

// Attack-decay envelope over one note of length len seconds at time t within it.
double envelope(double t, double len, double attack = 0.01) {
    if (t < 0 || t >= len) return 0;
    double a = std::min(1.0, t / attack);
    // The last 20 ms fade linearly to zero, because the decay alone would still stand at about 8
    // percent at the note's end and click.
    double release = std::min(1.0, (len - t) / 0.02);
    return a * release * std::exp(-2.5 * t / len);
}

double tone(double phase) {
    // The weights add up to 1, so the sum stays within -1 to 1.
    return 0.7 * std::sin(phase) + 0.2 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
}

std::vector<double> render(const Entry& e, Lcg& rnd) {
    const int rate = e.pcm.rate;
    const size_t n = static_cast<size_t>(std::lround(e.seconds * rate));
    std::vector<double> out(n, 0.0);
    const double root = 57 + std::floor(rnd.next() * 12);  // A3..G#4
    if (e.sound == "click") {
        double f = midi(root + 36);
        for (size_t i = 0; i < n; ++i) {
            double t = double(i) / rate;
            // The level falls to about 5 percent after 50 ms, whatever the entry's length.
            double env = std::exp(-t * 60);
            out[i] = env * (0.5 * (rnd.next() * 2 - 1) + 0.5 * std::sin(kTau * f * t));
        }
    } else if (e.sound == "effect") {
        double f0 = midi(root + 12), f1 = midi(root + 12 + (rnd.next() < 0.5 ? 12 : -7));
        double phase = 0;
        for (size_t i = 0; i < n; ++i) {
            double t = double(i) / rate, u = t / e.seconds;
            // The phase is summed step by step because the pitch glides; multiplying the current
            // frequency by t would bend the glide.
            phase += kTau * (f0 + (f1 - f0) * u) / rate;
            out[i] = envelope(t, e.seconds, 0.005) * tone(phase);
        }
    } else if (e.sound == "jingle") {
        static const int steps[] = {0, 4, 7, 12, 16};
        const int notes = 5;
        double len = e.seconds / (notes + 1);
        // Six equal slots: five rising single notes, then a chord of steps 0, 4 and 16 by index 0,
        // 2 and 4, an octave up and at half level.
        for (int k = 0; k <= notes; ++k) {
            bool last = k == notes;
            double start = k * len, noteLen = last ? e.seconds - start : len;
            for (int voice = 0; voice < (last ? 3 : 1); ++voice) {
                double f = midi(root + (last ? steps[voice * 2] + 12 : steps[k % notes]));
                for (size_t i = static_cast<size_t>(start * rate); i < n; ++i) {
                    double t = double(i) / rate - start;
                    if (t >= noteLen) break;
                    out[i] += 0.6 * envelope(t, noteLen) * tone(kTau * f * t) / (last ? 2 : 1);
                }
            }
        }
    } else if (e.sound == "music") {
        // Four chords per loop, a bass note and an arpeggio on each beat; every note ends before the
        // next starts, so the loop joins without a click.
        static const int progression[] = {0, 5, -3, 7};
        const int beats = 16;
        double beat = e.seconds / beats;
        for (int b = 0; b < beats; ++b) {
            // Each chord holds for four beats: beats 0 to 3 take 0, beats 4 to 7 take 5.
            int chord = progression[(b * 4 / beats) % 4];
            static const int arp[] = {0, 4, 7, 12};
            double fBass = midi(root - 12 + chord), fArp = midi(root + 12 + chord + arp[b % 4]);
            size_t s0 = static_cast<size_t>(b * beat * rate);
            for (size_t i = s0; i < n && i < s0 + static_cast<size_t>(beat * rate); ++i) {
                double t = double(i - s0) / rate;
                out[i] += 0.35 * envelope(t, beat, 0.02) * std::sin(kTau * fBass * t);
                out[i] += 0.3 * envelope(t, beat * 0.8, 0.005) * tone(kTau * fArp * t);
            }
        }
    } else {  // voice: syllables of a buzzing vowel with a falling pitch, like a short spoken line
        // At least two syllables even for a very short line; one second gives 5 of 0.2 seconds
        // each.
        int syllables = std::max(2, static_cast<int>(e.seconds / 0.18));
        double len = e.seconds / syllables;
        for (int s = 0; s < syllables; ++s) {
            double pitch = 150 * (1.2 - 0.3 * s / syllables) * (0.9 + 0.2 * rnd.next());
            double f1 = 400 + 500 * rnd.next(), f2 = 1000 + 1200 * rnd.next();  // vowel formants
            size_t s0 = static_cast<size_t>(s * len * rate);
            for (size_t i = s0; i < n && i < s0 + static_cast<size_t>(len * rate); ++i) {
                double t = double(i - s0) / rate;
                // Half a sine wave, zero at both ends, so syllables meet in silence.
                double env = std::sin(M_PI * t / len);
                double v = 0;
                for (int h = 1; h * pitch < 3500; ++h) {
                    double f = h * pitch;
                    // Harmonics near either formant are loud; the 0.02 added below keeps the
                    // others faintly audible.
                    double gain =
                        std::exp(-std::pow((f - f1) / 200, 2)) + 0.5 * std::exp(-std::pow((f - f2) / 300, 2));
                    v += (gain + 0.02) * std::sin(kTau * f * t);
                }
                out[i] = 0.5 * env * v;
            }
        }
    }
    double peak = 0;
    for (double v : out) peak = std::max(peak, std::abs(v));
    // Silence has no peak to divide by and stays as it is.
    if (peak > 0)
        for (double& v : out) v *= 0.7 / peak;
    return out;
}

}  // namespace

std::vector<float> synthesize(const Entry& e) {
    Lcg rnd{fnv1a(foldPath(e.path))};
    std::vector<double> mono = render(e, rnd);
    std::vector<float> out;
    out.reserve(mono.size() * e.pcm.channels);
    for (size_t i = 0; i < mono.size(); ++i) {
        if (e.pcm.channels == 1) {
            out.push_back(static_cast<float>(mono[i]));
        } else {
            // A short echo on the right gives the stereo files some width.
            size_t delay = static_cast<size_t>(e.pcm.rate * 0.012);
            // With a peak of 0.7 the sum reaches at most 0.56 + 0.21 = 0.77, so the clamp below is
            // only a guard. At 22050 Hz the delay is 264 samples.
            double right = 0.8 * mono[i] + (i >= delay ? 0.3 * mono[i - delay] : 0);
            out.push_back(static_cast<float>(mono[i]));
            out.push_back(static_cast<float>(std::clamp(right, -1.0, 1.0)));
        }
    }
    return out;
}

std::vector<float> movieTune(unsigned seed, int rate, double seconds) {
    // Only the fields that render reads are filled in.
    Entry e;
    e.sound = "music";
    e.seconds = seconds;
    e.pcm.rate = rate;
    Lcg rnd{seed};
    std::vector<double> mono = render(e, rnd);
    return std::vector<float>(mono.begin(), mono.end());
}

}  // namespace datagen
