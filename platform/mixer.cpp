/*
 * Mixes voices and streams, each through the gain of its bus, into blocks of stereo samples.
 * convertPcm prepares sounds beforehand, so that render, called from the device's thread, only has
 * to scale and add: voices walk a shared buffer at their own position, while streams are drained
 * from a queue. lock_ guards this state between that thread and the game's. render pauses the
 * device once nothing sounds, and the calls that can make the mix sound again hold a ResumeAfter,
 * which wakes it after their lock is released.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// The longest sound a buffer takes, in mixer frames (about 101 minutes).
constexpr uint64_t kMaxFrames = uint64_t{1} << 28;

// Assembles the bytes low first on any host. Fewer than four bytes are not sign-extended; the
// callers see to that.
int32_t readLe(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return static_cast<int32_t>(v);
}

// One source sample as a value in [-1, 1).
bool sampleReader(const PcmSourceFormat& f, double (**reader)(const uint8_t*)) {
    if (f.formatTag == 1) {
        switch (f.bitsPerSample) {
            // 8-bit samples are unsigned with silence at 128: 0 becomes -1.0 and 255 about 0.992.
            case 8:
                *reader = [](const uint8_t* p) { return (p[0] - 128) / 128.0; };
                return true;
            case 16:
                *reader = [](const uint8_t* p) { return static_cast<int16_t>(readLe(p, 2)) / 32768.0; };
                return true;
            // Shifting by 8 moves the 24-bit sign into bit 31, so 0x800000 reads as -1.0 rather
            // than as a large positive value.
            case 24:
                *reader = [](const uint8_t* p) { return (readLe(p, 3) << 8) / 2147483648.0; };
                return true;
            case 32:
                *reader = [](const uint8_t* p) { return readLe(p, 4) / 2147483648.0; };
                return true;
            default:
                return false;
        }
    }
    if (f.formatTag == 3) {
        if (f.bitsPerSample == 32) {
            *reader = [](const uint8_t* p) {
                uint32_t bits = static_cast<uint32_t>(readLe(p, 4));
                float v;
                std::memcpy(&v, &bits, 4);
                // Infinities and NaN become silence, since they could not be rounded to an integer
                // sample.
                return std::isfinite(v) ? static_cast<double>(v) : 0.0;
            };
            return true;
        }
        if (f.bitsPerSample == 64) {
            *reader = [](const uint8_t* p) {
                // The low half passes through uint32_t first; widened as a negative int32_t it
                // would set all the upper bits.
                uint64_t bits = static_cast<uint32_t>(readLe(p, 4)) |
                                (static_cast<uint64_t>(static_cast<uint32_t>(readLe(p + 4, 4))) << 32);
                double v;
                std::memcpy(&v, &bits, 8);
                return std::isfinite(v) ? v : 0.0;
            };
            return true;
        }
    }
    return false;
}

// 1.0 scales to 32768, one more than int16_t holds, and float sources may go beyond 1.0, hence the
// clamp before the cast.
int16_t toS16(double v) {
    double s = std::lround(v * 32768.0);
    return static_cast<int16_t>(std::clamp(s, -32768.0, 32767.0));
}

}  // namespace

// Null means an unreadable format, a channel count or rate out of range, or a result that is too
// long. Null data, or less than one whole frame, gives an empty buffer instead.
std::shared_ptr<PcmBuffer> convertPcm(const uint8_t* data, size_t bytes, const PcmSourceFormat& f) {
    double (*read)(const uint8_t*) = nullptr;
    if (!sampleReader(f, &read)) return nullptr;
    if (f.channels < 1 || f.channels > 16 || f.sampleRate < 100 || f.sampleRate > 768000) return nullptr;
    const size_t sampleBytes = static_cast<size_t>(f.bitsPerSample / 8);
    // The block alignment of a broken header is not trusted beyond what the samples need.
    const size_t frameBytes = std::max(static_cast<size_t>(f.blockAlign), sampleBytes * f.channels);
    const size_t inFrames = data ? bytes / frameBytes : 0;

    // Source frames as stereo doubles: mono is doubled, more channels keep the first two.
    std::vector<double> stereo(inFrames * 2);
    for (size_t i = 0; i < inFrames; ++i) {
        const uint8_t* frame = data + i * frameBytes;
        double left = read(frame);
        double right = f.channels > 1 ? read(frame + sampleBytes) : left;
        stereo[2 * i] = left;
        stereo[2 * i + 1] = right;
    }

    // The length scales with the rates: 1000 frames at 22050 Hz become 2000. 64 bits keep the
    // product from overflowing where size_t is narrower.
    const uint64_t outFrames64 =
        static_cast<uint64_t>(inFrames) * kMixRate / static_cast<uint64_t>(f.sampleRate);
    if (outFrames64 > kMaxFrames) return nullptr;  // over an hour and a half: no buffer for that

    auto out = std::make_shared<PcmBuffer>();
    if (f.sampleRate == kMixRate) {
        out->samples.resize(stereo.size());
        for (size_t i = 0; i < stereo.size(); ++i) out->samples[i] = toS16(stereo[i]);
        return out;
    }
    // Linear interpolation is plenty for effects and jingles of this age.
    const size_t outFrames = static_cast<size_t>(outFrames64);
    out->samples.resize(outFrames * 2);
    // Source frames per output frame. At 22050 Hz it is 0.5, so output frame 3 lies at 1.5,
    // halfway between source frames 1 and 2.
    const double step = static_cast<double>(f.sampleRate) / kMixRate;
    for (size_t o = 0; o < outFrames; ++o) {
        // Multiplying afresh each time keeps rounding errors from adding up over a long sound.
        double pos = o * step;
        size_t i = static_cast<size_t>(pos);
        double t = pos - i;
        // The last source frame has no successor and is blended with itself.
        size_t j = std::min(i + 1, inFrames - 1);
        for (int c = 0; c < 2; ++c) {
            double v = stereo[2 * i + c] * (1.0 - t) + stereo[2 * j + c] * t;
            out->samples[2 * o + c] = toS16(v);
        }
    }
    return out;
}

double gainOf(int attenuation) {
    if (attenuation <= kSilentAttenuation) return 0.0;
    if (attenuation >= 0) return 1.0;
    return std::pow(10.0, attenuation / 2000.0);
}

Mixer::Mixer() {
    // Bus 0, the default for new voices and streams. nextId_ starts at 1, so no created bus takes
    // its id.
    buses_.push_back(BusState{0, 0, 1.0});
    // The device's own time, not the game's: it tells only how far the device has played its last block.
    deviceClock_ = [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

Mixer& Mixer::shared() {
    // Deliberately never destroyed: tracks and sounds with static lifetime release into it at exit.
    static Mixer* mixer = new Mixer();
    return *mixer;
}

// Holds lock_ for the whole mix, so other threads' changes fall between blocks, not inside one.
// The lock is a unique_lock because it must be dropped before the device is paused.
void Mixer::render(int16_t* out, int frames) {
    if (frames <= 0) return;
    std::unique_lock<std::mutex> guard(lock_);
    // assign zeroes the sums but keeps the storage, so blocks of an unchanged size allocate
    // nothing.
    accumulator_.assign(static_cast<size_t>(frames) * kMixChannels, 0.0f);
    float* acc = accumulator_.data();

    for (VoiceState& v : voices_) {
        if (!v.playing) continue;
        const size_t total = v.buffer ? v.buffer->frames() : 0;
        const float g = static_cast<float>(v.gain * busGainLocked(v.bus));
        const int16_t* src = total ? v.buffer->samples.data() : nullptr;
        int done = 0;
        // A short loop may wrap several times in one block: 100 frames looped into a block of 256
        // are added as 100, 100 and 56.
        while (done < frames) {
            if (v.position >= total) {
                if (v.loop && total > 0) {
                    v.position = 0;
                } else {
                    // A voice that plays to its end stops with its position back at the start.
                    v.playing = false;
                    v.position = 0;
                    break;
                }
            }
            // At least 1, since the position is below total here, so the loop always advances.
            size_t n = std::min(static_cast<size_t>(frames - done), total - v.position);
            const int16_t* s = src + v.position * kMixChannels;
            float* d = acc + static_cast<size_t>(done) * kMixChannels;
            for (size_t k = 0; k < n * kMixChannels; ++k) d[k] += s[k] * g;
            v.position += n;
            done += static_cast<int>(n);
        }
        // A voice ending exactly on the block's edge stops now rather than in the next block;
        // otherwise it would still count as playing in isVoicePlaying and soundingLocked. A loop
        // keeps its position at the end and wraps next time.
        if (v.playing && !v.loop && v.position >= total) {
            v.playing = false;
            v.position = 0;
        }
    }
    // Only instances go; ordinary voices stay so they can be played again. An instance halted
    // through stopVoice is dropped here too.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const VoiceState& v) { return v.instance && !v.playing; }),
                  voices_.end());

    for (StreamState& s : streams_) {
        const float g = static_cast<float>(busGainLocked(s.bus));
        // A queue shorter than the block leaves the rest silent, and played counts only the frames
        // really taken, so a starved stream's position stands still.
        size_t n = std::min(static_cast<size_t>(frames), s.queue.size() / kMixChannels);
        for (size_t k = 0; k < n * kMixChannels; ++k) {
            acc[k] += s.queue.front() * g;
            s.queue.pop_front();
        }
        s.played += n;
        s.lastBlock = n;
    }
    if (!streams_.empty()) mixedAtUs_ = deviceClock_();

    for (size_t k = 0; k < static_cast<size_t>(frames) * kMixChannels; ++k) {
        // Additive mixing saturates instead of wrapping.
        float v = std::clamp(acc[k], -32768.0f, 32767.0f);
        out[k] = static_cast<int16_t>(std::lrint(v));
    }
    // The tap runs with lock_ held, and the mutex is not recursive: a tap that calls back into a
    // locking mixer function would deadlock.
    if (tap_) tap_(out, frames);
    // Silence costs nothing: the device waits, paused, for the next sound. This runs on the device's own
    // thread, where pausing cannot cut a block short.
    if (device_ == 0 || paused_ || soundingLocked()) return;
    // Set while lock_ is still held, so a thread starting a sound after the unlock finds the flag
    // and knows it must resume the device.
    paused_ = true;
    const uint32_t device = device_;
    guard.unlock();
    setDevicePaused(device, true);
}

// The caller holds lock_. A muted voice that does not loop still counts, because its owner may be
// waiting for it to end.
bool Mixer::soundingLocked() const {
    for (const VoiceState& v : voices_) {
        // A muted loop left frozen cannot be told from one going on; anything else must reach its end.
        if (v.playing && !(v.loop && (v.gain == 0.0 || busGainLocked(v.bus) == 0.0))) return true;
    }
    for (const StreamState& s : streams_)
        if (!s.queue.empty()) return true;
    return false;
}

// Declared before a function's lock: once that is dropped, a paused device resumes if the mix now sounds.
struct Mixer::ResumeAfter {
    Mixer* mixer;
    // Members are destroyed in reverse order of declaration, so the lock_guard declared after this
    // object has released lock_ by now; resumeIfSounding takes it again and would otherwise
    // deadlock. It runs on failed lookups too, and does nothing unless the device is paused and
    // the mix sounds.
    ~ResumeAfter() { mixer->resumeIfSounding(); }
};

void Mixer::resumeIfSounding() {
    uint32_t device = 0;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!paused_ || !soundingLocked()) return;
        // Cleared under the lock, so of several threads starting sounds at once only one resumes
        // the device.
        paused_ = false;
        device = device_;
    }
    // Outside lock_: SDL takes its own device lock first, then the callback takes lock_.
    setDevicePaused(device, false);
}

void Mixer::setRenderTap(std::function<void(const int16_t*, int)> tap) {
    std::lock_guard<std::mutex> guard(lock_);
    tap_ = std::move(tap);
}

// Buses, voices and streams draw their ids from the same counter.
int Mixer::createBus() {
    std::lock_guard<std::mutex> guard(lock_);
    buses_.push_back(BusState{nextId_++, 0, 1.0});
    return buses_.back().id;
}

// Voices and streams on the bus go with it, so none is left pointing at an id that no longer
// exists. Bus 0 cannot be removed.
void Mixer::destroyBus(int bus) {
    if (bus == 0) return;
    std::lock_guard<std::mutex> guard(lock_);
    std::erase_if(buses_, [bus](const BusState& b) { return b.id == bus; });
    std::erase_if(voices_, [bus](const VoiceState& v) { return v.bus == bus; });
    std::erase_if(streams_, [bus](const StreamState& s) { return s.bus == bus; });
}

bool Mixer::setBusAttenuation(int bus, int attenuation) {
    // Raising the gain can make a muted loop audible while the device is paused.
    const ResumeAfter resume{this};
    std::lock_guard<std::mutex> guard(lock_);
    for (BusState& b : buses_) {
        if (b.id == bus) {
            b.attenuation = attenuation;
            b.gain = gainOf(attenuation);
            return true;
        }
    }
    return false;
}

// An unknown bus reports silence, in line with busGainLocked.
int Mixer::busAttenuation(int bus) const {
    std::lock_guard<std::mutex> guard(lock_);
    const BusState* b = findBus(bus);
    return b ? b->attenuation : kSilentAttenuation;
}

// The voice starts out stopped, at frame 0 and full gain; -1 means a null buffer or an unknown
// bus.
int Mixer::createVoice(std::shared_ptr<const PcmBuffer> buffer, int bus) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!buffer || !findBus(bus)) return -1;
    VoiceState v{nextId_++, bus, std::move(buffer)};
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void Mixer::destroyVoice(int voice) {
    // Locals are destroyed in reverse order, so keep has to stand before guard. Freeing a large
    // buffer under lock_ would hold up the device callback.
    std::shared_ptr<const PcmBuffer> keep;  // freed after the lock is dropped
    std::lock_guard<std::mutex> guard(lock_);
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](const VoiceState& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    keep = std::move(it->buffer);
    voices_.erase(it);
}

bool Mixer::setVoiceAttenuation(int voice, int attenuation) {
    const ResumeAfter resume{this};
    std::lock_guard<std::mutex> guard(lock_);
    VoiceState* v = findVoice(voice);
    if (!v) return false;
    v->gain = gainOf(attenuation);
    return true;
}

// The position is left alone: a voice stopped without rewind goes on where it was, and one already
// playing only takes the new loop setting.
bool Mixer::playVoice(int voice, bool loop) {
    const ResumeAfter resume{this};
    std::lock_guard<std::mutex> guard(lock_);
    VoiceState* v = findVoice(voice);
    if (!v) return false;
    v->loop = loop;
    v->playing = true;
    return true;
}

// The device is not paused from here; render does that once it finds nothing left sounding.
bool Mixer::stopVoice(int voice, bool rewind) {
    std::lock_guard<std::mutex> guard(lock_);
    VoiceState* v = findVoice(voice);
    if (!v) return false;
    v->playing = false;
    if (rewind) v->position = 0;
    return true;
}

bool Mixer::isVoicePlaying(int voice) const {
    std::lock_guard<std::mutex> guard(lock_);
    const VoiceState* v = findVoice(voice);
    return v && v->playing;
}

int Mixer::startInstance(std::shared_ptr<const PcmBuffer> buffer, int bus, bool loop) {
    const ResumeAfter resume{this};
    std::lock_guard<std::mutex> guard(lock_);
    if (!buffer || !findBus(bus)) return -1;
    VoiceState v{nextId_++, bus, std::move(buffer)};
    // Both flags are set before the lock is released, because render erases an instance that is
    // not playing.
    v.playing = true;
    v.loop = loop;
    v.instance = true;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

// The pointer is only compared, never followed. As in destroyVoice, keep outlives the lock, so the
// buffers are released after it.
void Mixer::stopInstancesOf(const PcmBuffer* buffer) {
    std::vector<std::shared_ptr<const PcmBuffer>> keep;
    std::lock_guard<std::mutex> guard(lock_);
    std::erase_if(voices_, [&](VoiceState& v) {
        if (!v.instance || v.buffer.get() != buffer) return false;
        keep.push_back(std::move(v.buffer));
        return true;
    });
}

int Mixer::playingInstancesOf(const PcmBuffer* buffer) const {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const VoiceState& v) {
        return v.instance && v.playing && v.buffer.get() == buffer;
    }));
}

int Mixer::createStream(int bus) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!findBus(bus)) return -1;
    StreamState s;
    s.id = nextId_++;
    s.bus = bus;
    streams_.push_back(std::move(s));
    return streams_.back().id;
}

void Mixer::destroyStream(int stream) {
    std::lock_guard<std::mutex> guard(lock_);
    std::erase_if(streams_, [stream](const StreamState& s) { return s.id == stream; });
}

// frames counts stereo pairs, so 512 frames append 1024 samples. They are copied into the queue,
// and the caller may reuse its array at once.
void Mixer::queueStream(int stream, const int16_t* samples, size_t frames) {
    const ResumeAfter resume{this};
    std::lock_guard<std::mutex> guard(lock_);
    StreamState* s = findStream(stream);
    if (!s || !samples) return;
    s->queue.insert(s->queue.end(), samples, samples + frames * kMixChannels);
}

// Both counters restart with the queue, so the played and heard positions begin again at 0.
// Leaving lastBlock set would make streamHeardFrames subtract more than was played.
void Mixer::clearStream(int stream) {
    std::lock_guard<std::mutex> guard(lock_);
    if (StreamState* s = findStream(stream)) {
        s->queue.clear();
        s->played = 0;
        s->lastBlock = 0;
    }
}

size_t Mixer::streamQueuedFrames(int stream) const {
    std::lock_guard<std::mutex> guard(lock_);
    const StreamState* s = findStream(stream);
    return s ? s->queue.size() / kMixChannels : 0;
}

uint64_t Mixer::streamPlayedFrames(int stream) const {
    std::lock_guard<std::mutex> guard(lock_);
    const StreamState* s = findStream(stream);
    return s ? s->played : 0;
}

// With 3000 frames played, 1024 of them in the last block, and 10 ms gone since it was mixed, the
// answer is 1976 + 441 = 2417. After about 23 ms it stays at 3000 until another block is mixed.
uint64_t Mixer::streamHeardFrames(int stream) const {
    std::lock_guard<std::mutex> guard(lock_);
    const StreamState* s = findStream(stream);
    if (!s) return 0;
    // A clock reading earlier than the stamp counts as no time passed; cast to unsigned, a
    // negative value would become huge.
    const int64_t elapsedUs = std::max<int64_t>(deviceClock_() - mixedAtUs_, 0);
    const uint64_t heard = static_cast<uint64_t>(elapsedUs) * kMixRate / 1000000;
    // The next block starts where this one ends: the position never goes back.
    return s->played - s->lastBlock + std::min(heard, s->lastBlock);
}

// mixedAtUs_ keeps its stamp from the former clock until the next block with a stream is mixed.
void Mixer::setDeviceClock(std::function<int64_t()> microseconds) {
    std::lock_guard<std::mutex> guard(lock_);
    deviceClock_ = std::move(microseconds);
}

size_t Mixer::voiceCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return voices_.size();
}

size_t Mixer::busCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return buses_.size();
}

// Call with lock_ held. The pointer is good only until voices_ next grows or shrinks, since it
// points into the vector.
Mixer::VoiceState* Mixer::findVoice(int id) {
    for (VoiceState& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::VoiceState* Mixer::findVoice(int id) const {
    for (const VoiceState& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

Mixer::StreamState* Mixer::findStream(int id) {
    for (StreamState& s : streams_)
        if (s.id == id) return &s;
    return nullptr;
}

const Mixer::StreamState* Mixer::findStream(int id) const {
    for (const StreamState& s : streams_)
        if (s.id == id) return &s;
    return nullptr;
}

const Mixer::BusState* Mixer::findBus(int id) const {
    for (const BusState& b : buses_)
        if (b.id == id) return &b;
    return nullptr;
}

// An unknown bus gives gain 0, so whatever refers to it is silent.
double Mixer::busGainLocked(int bus) const {
    const BusState* b = findBus(bus);
    return b ? b->gain : 0.0;
}

}  // namespace platform
