#include "platform/shown_frame.h"

#include <cstring>

namespace platform {

bool ShownFrame::showing(const void* pixels, std::size_t bytes) const {
    return valid_ && bytes > 0 && bytes_.size() == bytes && std::memcmp(bytes_.data(), pixels, bytes) == 0;
}

void ShownFrame::remember(const void* pixels, std::size_t bytes) {
    const auto* in = static_cast<const unsigned char*>(pixels);
    bytes_.assign(in, in + bytes);
    valid_ = bytes > 0;
}

}  // namespace platform
