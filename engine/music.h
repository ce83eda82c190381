#pragma once
// Music tracks: background loops and three-reel jingles, each with its own path and 0-100 volume.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Window;
namespace platform {
class Mixer;
struct PcmBuffer;
}  // namespace platform

constexpr uint32_t kMusicNoLoader = 0x85000001;
constexpr uint32_t kMusicNoPerformance = 0x85000002;
constexpr uint32_t kMusicInitAudio = 0x85000003;
constexpr uint32_t kMusicNoDefaultPath = 0x85000004;
constexpr uint32_t kMusicDefaultPathVolume = 0x85000005;
constexpr uint32_t kMusicLoadFailed = 0x85000006;
constexpr uint32_t kMusicDownloadFailed = 0x85000007;
constexpr uint32_t kMusicNoSegment = 0x85000008;
constexpr uint32_t kMusicPlayFailed = 0x85000009;

class MusicTrack {
public:
    MusicTrack() = default;
    ~MusicTrack();
    MusicTrack(const MusicTrack&) = delete;
    MusicTrack& operator=(const MusicTrack&) = delete;

    // Sets the track's path to v (0-100). A track whose file failed to load only records v: it stays
    // silent, and a missing file is already on the load-error list.
    void setVolume(int v);
    int attenuation() const;  // hundredths of a decibel for the current volume

    std::shared_ptr<platform::PcmBuffer> segment;
    platform::Mixer* performance = nullptr;
    int audioPath = -1;     // the track's own mixer bus, -1 when none
    int segmentState = -1;  // the last instance started
    int volume = 100;
    bool repeat = false;      // the segment repeats forever (set by playLooping, cleared by a reload)
    bool loadFailed = false;  // the last loadTrack failed: play, stop and setVolume do nothing
};

class MusicSystem {
public:
    MusicSystem() = default;
    ~MusicSystem();
    uint32_t init(Window* window = nullptr);
    // Loads a WAV file into the track; a file that cannot be read or decoded is recorded as a load
    // error and leaves the track silent until a later load succeeds.
    uint32_t loadTrack(const std::string& path, MusicTrack* track);
    // On a track whose file failed to load these do nothing and return kMusicNoSegment.
    uint32_t play(MusicTrack* track);
    uint32_t playLooping(MusicTrack* track);
    uint32_t stop(MusicTrack* track);
    void shutdown();

    Window* hwnd = nullptr;
    bool loader = false;
    platform::Mixer* performance = nullptr;

private:
    bool ownsDevice_ = false;  // init opened the device, shutdown closes it
    // The tracks decoded last, by working directory and path: the ambient track comes back at every
    // return to the casino, and reading and converting it again would hold up the switch.
    struct DecodedTrack {
        std::string key;
        std::shared_ptr<platform::PcmBuffer> pcm;
    };
    std::vector<DecodedTrack> decoded_;
};
extern MusicSystem* musicSystem;
extern MusicTrack ambientTrack;
