// Feeds arbitrary bytes to the WAV reader and the conversion to the mixer format.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/wav.h"
#include "platform/mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WavInfo info;
    if (parseWav(data, size, &info) == 0) {
        // Whatever the file claims, the parser only points inside it.
        if (info.pcmData < data || info.pcmData + info.pcmLength > data + size) __builtin_trap();
        if (info.formatData < data || info.formatData + info.formatLength > data + size) __builtin_trap();
    }
    std::shared_ptr<platform::PcmBuffer> pcm;
    uint32_t length = 0;
    if (decodeWav(data, size, &pcm, &length) == 0 &&
        (!pcm || pcm->samples.size() % platform::kMixChannels != 0))
        __builtin_trap();
    return 0;
}
