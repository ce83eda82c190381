#include "engine/psd.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/blit.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/gamepath.h"
#include "engine/load_errors.h"
#include "engine/picture_session.h"
#include "engine/surface.h"

namespace psd {

namespace {

// Big-endian reads that refuse to pass the end of the file copy.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool u16(uint32_t& v) {
        if (left() < 2) return false;
        v = (uint32_t{p_[0]} << 8) | p_[1];
        p_ += 2;
        return true;
    }
    bool u32(uint32_t& v) {
        if (left() < 4) return false;
        v = (uint32_t{p_[0]} << 24) | (uint32_t{p_[1]} << 16) | (uint32_t{p_[2]} << 8) | p_[3];
        p_ += 4;
        return true;
    }
    bool skip(uint64_t n) {
        if (left() < n) return false;
        p_ += n;
        return true;
    }
    // A section of 4-byte length and that many bytes.
    bool skipSection() {
        uint32_t n = 0;
        return u32(n) && skip(n);
    }
    size_t left() const { return static_cast<size_t>(end_ - p_); }
    const uint8_t* here() const { return p_; }
    const uint8_t* end() const { return end_; }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// One plane's PackBits stream; a run that would pass the plane's end is cut there.
bool unpackPlane(const uint8_t*& p, const uint8_t* end, uint8_t* out, size_t n) {
    size_t o = 0;
    while (o < n) {
        if (p >= end) return false;
        const unsigned h = *p++;
        if (h < 128) {
            const size_t count = h + 1;
            if (static_cast<size_t>(end - p) < count) return false;
            std::memcpy(out + o, p, std::min(count, n - o));
            o += std::min(count, n - o);
            p += count;
        } else if (h > 128) {
            if (p >= end) return false;
            const size_t count = 257 - h;
            std::memset(out + o, *p++, std::min(count, n - o));
            o += std::min(count, n - o);
        }
    }
    return true;
}

}  // namespace

int decode(const uint8_t* data, size_t size, Image& out) {
    Reader in(data, size);
    uint32_t version = 0, channels = 0, height = 0, width = 0, depth = 0, mode = 0, compression = 0;
    // The checks run in the file's order; the first that fails decides the code.
    if (size < 4 || std::memcmp(data, "8BPS", 4) != 0) return kRefused;
    in.skip(4);
    if (!in.u16(version) || version != 1) return kRefused;
    if (!in.skip(6) || !in.u16(channels) || channels > 4) return kRefused;
    if (!in.u32(height) || !in.u32(width) || !in.u16(depth) || depth != 8) return kRefused;
    if (!in.u16(mode)) return kRefused;
    if (mode != 3) return kNotRgb;
    if (!in.skipSection() || !in.skipSection() || !in.skipSection()) return kRefused;
    if (!in.u16(compression) || compression > 1) return kRefused;

    // Nothing is allocated for a picture the file cannot hold.
    if (channels == 0 || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return kRefused;
    const uint64_t planeBytes = uint64_t{width} * height;
    const uint64_t total = planeBytes * channels;
    if (compression == 1) {
        if (!in.skip(uint64_t{height} * channels * 2)) return kRefused;
        // PackBits makes at most 128 bytes of every 2 it reads.
        if (total > uint64_t{in.left()} * 64) return kRefused;
    } else if (total > in.left()) {
        return kRefused;
    }

    // Decoded straight into out, whose planes may already have room from an earlier picture.
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.channels = static_cast<int>(channels);
    try {
        out.planes.resize(total);
    } catch (const std::bad_alloc&) {
        out = Image{};
        return kNoMemory;
    }
    if (compression == 0) {
        std::memcpy(out.planes.data(), in.here(), total);
    } else {
        const uint8_t* p = in.here();
        for (uint32_t c = 0; c < channels; ++c) {
            if (!unpackPlane(p, in.end(), out.planes.data() + c * planeBytes, planeBytes)) return kRefused;
        }
    }
    return kOk;
}

}  // namespace psd

namespace {

// Each 8-bit channel keeps its high bits, as the colour rule of the display says.
template <typename Pixel>
void convertRows(Surface& s, const psd::Image& img, const PixelFormat& f) {
    const size_t n = static_cast<size_t>(img.width);
    std::vector<uint8_t> fill0(n, 0);
    const uint8_t* r = img.channels > 0 ? img.planes.data() : fill0.data();
    const uint8_t* g = img.channels > 1 ? img.planes.data() + n * img.height : fill0.data();
    const uint8_t* b = img.channels > 2 ? img.planes.data() + 2 * n * img.height : fill0.data();
    const int rl = f.redLoss, gl = f.greenLoss, bl = f.blueLoss;
    const int rs = f.redShift, gs = f.greenShift, bs = f.blueShift;
    const uint32_t rm = f.redMask, gm = f.greenMask, bm = f.blueMask;
    std::vector<Pixel> line(n);
    for (int y = 0; y < img.height; ++y) {
        for (size_t x = 0; x < n; ++x) {
            line[x] = static_cast<Pixel>((((uint32_t{r[x]} >> rl) << rs) & rm) |
                                         (((uint32_t{g[x]} >> gl) << gs) & gm) |
                                         (((uint32_t{b[x]} >> bl) << bs) & bm));
        }
        std::memcpy(s.row(y), line.data(), n * sizeof(Pixel));
        if (img.channels > 0) r += n;
        if (img.channels > 1) g += n;
        if (img.channels > 2) b += n;
    }
}

}  // namespace

int Surface::loadPsdFromMemory(Display* owner, const uint8_t* data, size_t size, bool withAlpha) {
    // One decoding buffer per thread, kept between pictures: a screen loads hundreds of them, and
    // fresh memory for each would cost more than decoding it.
    thread_local psd::Image img;
    const int result = psd::decode(data, size, img);
    if (result != psd::kOk) return result;
    if (!owner || !owner->pixelFormat || owner->pixelFormat->redLoss < 0 ||
        owner->pixelFormat->greenLoss < 0 || owner->pixelFormat->blueLoss < 0)
        return 6;
    // Every pixel is written below.
    if (const int made = create(owner, img.width, img.height, false); made != 0) return made;
    if (bytesPerPixel() == 2) {
        convertRows<uint16_t>(*this, img, *owner->pixelFormat);
    } else {
        convertRows<uint32_t>(*this, img, *owner->pixelFormat);
    }
    if (withAlpha) {
        // Made from the plane (or opaque) at once: a zero-filled mask would be written twice.
        const size_t n = static_cast<size_t>(img.width) * img.height;
        std::vector<uint8_t> values;
        if (img.channels > 3) {
            values.assign(img.planes.begin() + static_cast<ptrdiff_t>(3 * n), img.planes.end());
        } else {
            values.assign(n, uint8_t{255});
        }
        alphaMask = std::make_unique<AlphaMask>(this, img.width, img.height, std::move(values));
    }
    return 0;
}

int Surface::loadPsd(Display* owner, const std::string& path, bool withAlpha) {
    if (PictureSession* session = PictureSession::current())
        return session->load(*this, owner, path, withAlpha);
    bool recordFailure = false;
    const int result = loadPsdFile(owner, path, withAlpha, &recordFailure);
    if (result != 0 && recordFailure) recordLoadError(path);
    return result;
}

int Surface::loadPsdFile(Display* owner, const std::string& path, bool withAlpha, bool* recordFailure) {
    *recordFailure = false;
    std::FILE* f = openGameFile(path, "rb");
    if (!f) {
        *recordFailure = true;
        return psd::kMissing;
    }
    const long size = fileSize(f);
    std::vector<uint8_t> bytes;
    size_t got = 0;
    if (size > 0) {
        try {
            bytes.resize(static_cast<size_t>(size));
        } catch (const std::bad_alloc&) {
            std::fclose(f);
            return psd::kNoMemory;
        }
        got = std::fread(bytes.data(), 1, bytes.size(), f);
    }
    std::fclose(f);
    // Only the bytes really read are parsed.
    const int result = loadPsdFromMemory(owner, bytes.data(), got, withAlpha);
    *recordFailure = result != 0;
    return result;
}
