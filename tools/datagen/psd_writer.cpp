/*
 * Builds a whole Photoshop file in memory. psdBytes writes the fixed header and then the pixels
 * plane by plane, either raw or packed row by row through packBits. Packed rows are collected
 * first, because the table of their lengths goes before the data.
 */
#include "tools/datagen/psd_writer.h"

#include <algorithm>

#include "tools/datagen/bytes.h"

namespace datagen {

void packBits(const uint8_t* data, size_t count, std::vector<uint8_t>& out) {
    size_t i = 0;
    while (i < count) {
        size_t run = 1;
        while (i + run < count && run < 128 && data[i + run] == data[i]) ++run;
        // A repeat of n bytes is stored as 257 - n and the byte, so AA AA AA becomes 254, AA.
        if (run >= 2) {
            out.push_back(static_cast<uint8_t>(257 - run));
            out.push_back(data[i]);
            i += run;
            continue;
        }
        // Literal bytes up to the next pair of equal bytes.
        size_t start = i, len = 0;
        while (i < count && len < 128 && !(i + 1 < count && data[i + 1] == data[i])) ++i, ++len;
        // The byte at start has no equal right after it, so len is at least 1 and len - 1 stays
        // within 0 to 127.
        out.push_back(static_cast<uint8_t>(len - 1));
        out.insert(out.end(), data + start, data + start + len);
    }
}

std::vector<uint8_t> psdBytes(const Canvas& canvas, bool withAlpha, PsdCompression compression) {
    const int channels = withAlpha ? 4 : 3;
    const int w = canvas.width(), h = canvas.height();
    ByteWriter out;
    out.bytes("8BPS");
    out.be16(1);
    out.zeros(6);
    out.be16(channels);
    // The format puts the height before the width.
    out.be32(h);
    out.be32(w);
    out.be16(8);
    out.be16(3);  // RGB
    out.be32(0);  // colour-mode data
    out.be32(0);  // image resources
    out.be32(0);  // layer and mask information
    out.be16(static_cast<int>(compression));
    if (compression == PsdCompression::Raw) {
        for (int c = 0; c < channels; ++c) out.append(canvas.plane(c));
        return out.take();
    }
    std::vector<uint16_t> lengths;
    std::vector<uint8_t> packed;
    for (int c = 0; c < channels; ++c) {
        const auto& plane = canvas.plane(c);
        for (int y = 0; y < h; ++y) {
            size_t before = packed.size();
            // Each row is packed alone: no run crosses a row's end, and each row gets its own
            // entry in the length table.
            packBits(plane.data() + static_cast<size_t>(y) * w, w, packed);
            lengths.push_back(static_cast<uint16_t>(packed.size() - before));
        }
    }
    for (uint16_t len : lengths) out.be16(len);
    out.append(packed);
    return out.take();
}

}  // namespace datagen
