// The per-pixel-alpha and constant-opacity blits. Results are bit-exact to the reference formulas in
// blit.h; the SSE2 paths only do several pixels at once.
#include <algorithm>
#include <vector>

#include "engine/blit.h"
#include "engine/processor.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define SV_SSE2 1
#endif

namespace blit {
namespace {

// A 16-bit layout: each channel's mask and the position of its lowest bit.
struct Layout16 {
    // The masks stay in place and shift brings a channel down to bit 0: with mask 0x07E0 and shift
    // 5, pixel 0x07E0 gives the channel value 63.
    uint32_t mask[3];
    int shift[3];
    bool vector;  // every channel fits 8 bits, so 16-bit lane products cannot overflow
#if SV_SSE2
    // The same masks repeated over eight lanes, and the shifts as counts in the low half of a
    // register, the form _mm_srl_epi16 and _mm_sll_epi16 take. They have to agree with mask and
    // shift, or the vector and per-pixel loops would differ within a row.
    __m128i vmask[3];
    __m128i vshift[3];
#endif
};

// Masks are cut to the 16 bits a pixel has. A negative loss on one channel turns vector off, and
// the rows then go pixel by pixel through mix16, whose int arithmetic has room for wider channels.
Layout16 layoutOf(const PixelFormat* f) {
    Layout16 c{};
    if (f) {
        c.mask[0] = f->redMask & 0xFFFF;
        c.mask[1] = f->greenMask & 0xFFFF;
        c.mask[2] = f->blueMask & 0xFFFF;
        c.shift[0] = f->redShift;
        c.shift[1] = f->greenShift;
        c.shift[2] = f->blueShift;
        c.vector = f->redLoss >= 0 && f->greenLoss >= 0 && f->blueLoss >= 0;
    } else {
        // No display format: the default 16-bit screen layout.
        c.mask[0] = 0xF800;
        c.mask[1] = 0x07E0;
        c.mask[2] = 0x001F;
        c.shift[0] = 11;
        c.shift[1] = 5;
        // shift[2] keeps the 0 from c{}, since the blue mask starts at bit 0.
        c.vector = true;
    }
#if SV_SSE2
    for (int k = 0; k < 3; ++k) {
        c.vmask[k] = _mm_set1_epi16(static_cast<short>(c.mask[k]));
        c.vshift[k] = _mm_cvtsi32_si128(c.shift[k]);
    }
#endif
    return c;
}

// One 16-bit pixel mixed channel by channel; bits outside the three masks come out 0.
template <bool Lane>
inline uint16_t mix16(uint16_t d, uint16_t s, int t, const Layout16& c) {
    uint32_t out = 0;
    // The two forms can differ by one: for dv 63, sv 0 and t 128, blend gives 8064 >> 8 = 31,
    // while lane gives 63 - 31 = 32. So Lane has to follow the pixel's place in its row.
    for (int k = 0; k < 3; ++k) {
        const int dv = static_cast<int>((d & c.mask[k]) >> c.shift[k]);
        const int sv = static_cast<int>((s & c.mask[k]) >> c.shift[k]);
        const int v = Lane ? lane(dv, sv, t) : blend(dv, sv, t);
        out |= (static_cast<uint32_t>(v) << c.shift[k]) & c.mask[k];
    }
    return static_cast<uint16_t>(out);
}

#if SV_SSE2
// Chooses bit by bit, so each lane of takeA must be all ones or all zeros, as the SSE2 comparisons
// produce; a partial mask would splice two pixels together.
inline __m128i select(__m128i takeA, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(takeA, a), _mm_andnot_si128(takeA, b));
}

// Eight 16-bit pixels at once, weights in 16-bit lanes. Products stay below 65536 and are shifted
// logically, so the unsigned arithmetic is exact.
template <bool Lane>
inline __m128i mix16x8(__m128i d, __m128i s, __m128i t, const Layout16& c) {
    // With t from 0 to 255, inv runs from 256 down to 1 and the two weights add up to 256. For
    // 8-bit channels the blend sum is at most 255 * 256 = 65280, which still fits an unsigned
    // 16-bit lane.
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(256), t);
    __m128i out = _mm_setzero_si128();
    for (int k = 0; k < 3; ++k) {
        const __m128i dv = _mm_srl_epi16(_mm_and_si128(d, c.vmask[k]), c.vshift[k]);
        const __m128i sv = _mm_srl_epi16(_mm_and_si128(s, c.vmask[k]), c.vshift[k]);
        __m128i v;
        if (Lane) {
            // Each product is shifted down by itself before the two are combined, as lane() does;
            // combining them first would round differently.
            v = _mm_sub_epi16(_mm_add_epi16(dv, _mm_srli_epi16(_mm_mullo_epi16(t, sv), 8)),
                              _mm_srli_epi16(_mm_mullo_epi16(t, dv), 8));
        } else {
            v = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(dv, inv), _mm_mullo_epi16(sv, t)), 8);
        }
        out = _mm_or_si128(out, _mm_and_si128(_mm_sll_epi16(v, c.vshift[k]), c.vmask[k]));
    }
    return out;
}
#endif

// Per-pixel form: alpha 0 keeps the destination, 255 copies the source, anything else blends.
inline void alphaPixel16(uint8_t* d, const uint8_t* s, int a, const Layout16& c) {
    if (a == 0) return;
    // Copying at 255 is more than a shortcut: the weights are out of 256, so blending s 31 onto d
    // 0 would give 7905 >> 8 = 30. The copy also brings over bits outside the channels.
    if (a == 255) {
        store16(d, load16(s));
    } else {
        store16(d, mix16<false>(load16(d), load16(s), a, c));
    }
}

// FourPixel selects the 64-bit SIMD form: groups of four from the row's left edge, all-0 groups
// skipped, all-255 groups copied, every pixel of a mixed group through lane(); the rest per pixel.
template <bool FourPixel>
void alphaRow16(uint8_t* d, const uint8_t* s, const uint8_t* a, int w, const Layout16& c) {
    // i runs on through all the loops. The vector loop stops at a multiple of 8, so the groups of
    // four after it still count from the left edge. In the four-pixel form with w 15, SSE2 does 8
    // pixels, the group loop 4 and alphaPixel16 the last 3.
    int i = 0;
#if SV_SSE2
    if (c.vector) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i all255 = _mm_set1_epi16(255);
        for (; i + 8 <= w; i += 8) {
            uint64_t a8;
            std::memcpy(&a8, a + i, 8);
            if (a8 == 0) continue;
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * i));
            if (a8 == ~0ull) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 2 * i), sv);
                continue;
            }
            const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 2 * i));
            // Widens the eight alpha bytes to 16-bit lanes, so that each weight lies over its own
            // pixel.
            const __m128i t =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + i)), zero);
            __m128i take, keep;
            if (FourPixel) {
                // lo holds the alphas of the first four pixels, and _mm_set_epi64x takes the high
                // half first. Each 64-bit mask covers a whole group, so a lone 255 in a mixed
                // group is not copied: s 31 on d 0 goes through lane() and gives 30.
                const auto lo = static_cast<uint32_t>(a8), hi = static_cast<uint32_t>(a8 >> 32);
                take = _mm_set_epi64x(hi == 0xFFFFFFFFu ? -1 : 0, lo == 0xFFFFFFFFu ? -1 : 0);
                keep = _mm_set_epi64x(hi == 0 ? -1 : 0, lo == 0 ? -1 : 0);
            } else {
                take = _mm_cmpeq_epi16(t, all255);
                keep = _mm_cmpeq_epi16(t, zero);
            }
            // Skipped pixels keep their bits outside the channels too, which the mix would clear.
            const __m128i r = select(keep, dv, select(take, sv, mix16x8<FourPixel>(dv, sv, t, c)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 2 * i), r);
        }
    }
#endif
    if (FourPixel) {
        for (; i + 4 <= w; i += 4) {
            uint32_t a4;
            std::memcpy(&a4, a + i, 4);
            if (a4 == 0) continue;
            if (a4 == 0xFFFFFFFFu) {
                std::memcpy(d + 2 * i, s + 2 * i, 8);
                continue;
            }
            // A mixed group has no test for single alphas of 0 or 255, which matches the vector
            // loop. A pixel with alpha 0 keeps its channel values here but loses its bits outside
            // the masks.
            for (int k = i; k < i + 4; ++k) {
                store16(d + 2 * k, mix16<true>(load16(d + 2 * k), load16(s + 2 * k), a[k], c));
            }
        }
    }
    for (; i < w; ++i) alphaPixel16(d + 2 * i, s + 2 * i, a[i], c);
}

// Constant opacity; with a colour key, source pixels equal to it keep the destination. (The four-pixel
// form's skip of an all-key group keeps the same pixels, so one per-pixel test serves both forms.)
template <bool FourPixel>
void blendRow16(uint8_t* d, const uint8_t* s, int w, int t, bool keyed, uint32_t key, uint32_t bits,
                const Layout16& c) {
    int i = 0;
#if SV_SSE2
    if (c.vector) {
        const __m128i tv = _mm_set1_epi16(static_cast<short>(t));
        const __m128i kv = _mm_set1_epi16(static_cast<short>(key));
        const __m128i bv = _mm_set1_epi16(static_cast<short>(bits));
        // A 16-bit pixel never equals a wider key, as the per-pixel test below finds by itself.
        // The vector key is cut to 16 bits, so without this check key 0x1F81F would match pixel
        // 0xF81F.
        const bool keyFits = key <= 0xFFFF;
        for (; i + 8 <= w; i += 8) {
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * i));
            const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 2 * i));
            __m128i r = mix16x8<FourPixel>(dv, sv, tv, c);
            // All eight pixels are mixed first; dv is then put back where the source matches the
            // key.
            if (keyed && keyFits) r = select(_mm_cmpeq_epi16(_mm_and_si128(sv, bv), kv), dv, r);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 2 * i), r);
        }
    }
#endif
    // With w 13, grouped is 12: pixels 0 to 11 use lane() and pixel 12 uses blend(). The vector
    // loop ends at a multiple of 8, which never passes grouped, so it can use lane() throughout.
    const int grouped = FourPixel ? w - w % 4 : 0;
    for (; i < w; ++i) {
        const uint16_t sv = load16(s + 2 * i);
        if (keyed && (sv & bits) == key) continue;
        const uint16_t dv = load16(d + 2 * i);
        store16(d + 2 * i, i < grouped ? mix16<true>(dv, sv, t, c) : mix16<false>(dv, sv, t, c));
    }
}

// 32 bits: bytes blue, green, red are mixed; the fourth byte of the destination is never written.
inline void mixPixel32(uint8_t* d, const uint8_t* s, int t) {
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(blend(d[k], s[k], t));
}

#if SV_SSE2
// Four 32-bit pixels, each weighted by its own byte of t4 (replicated over its four channels).
inline __m128i mix32x4(__m128i d, __m128i s, __m128i tBytes) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c256 = _mm_set1_epi16(256);
    // Interleaving with zero widens bytes to 16 bits, pixels 0 and 1 in the low half and 2 and 3
    // in the high half. Colours and weights are split the same way, so they stay lined up.
    const __m128i tlo = _mm_unpacklo_epi8(tBytes, zero), thi = _mm_unpackhi_epi8(tBytes, zero);
    const __m128i lo =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(c256, tlo)),
                                     _mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tlo)),
                       8);
    const __m128i hi =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(c256, thi)),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), thi)),
                       8);
    // After the shift no lane exceeds 255, so the saturating pack changes no value and puts the
    // four pixels back in order.
    return _mm_packus_epi16(lo, hi);
}

inline __m128i keepFourthByte(__m128i r, __m128i d) {
    // In x86 byte order a pixel's fourth byte is its top eight bits, which this mask leaves to d.
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    return select(colour, r, d);
}
#endif

void alphaRow32(uint8_t* d, const uint8_t* s, const uint8_t* a, int w) {
    int i = 0;
#if SV_SSE2
    for (; i + 4 <= w; i += 4) {
        uint32_t a4;
        std::memcpy(&a4, a + i, 4);
        if (a4 == 0) continue;
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * i));
        __m128i t = _mm_cvtsi32_si128(static_cast<int>(a4));
        // Two unpacks of the register with itself make four copies of each alpha, so one weight
        // covers all four bytes of its pixel.
        t = _mm_unpacklo_epi8(t, t);
        t = _mm_unpacklo_epi16(t, t);
        __m128i r = a4 == 0xFFFFFFFFu ? sv : mix32x4(dv, sv, t);
        // A pixel with alpha 255 has all bits of its t lane set and takes the source exactly;
        // blending 255 onto 0 would give 65025 >> 8 = 254. Alpha 0 needs no such step, as d * 256
        // >> 8 is d.
        r = select(_mm_cmpeq_epi32(t, _mm_set1_epi32(-1)), sv, r);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), keepFourthByte(r, dv));
    }
#endif
    for (; i < w; ++i) {
        const int t = a[i];
        if (t == 0) continue;
        if (t == 255) {
            std::memcpy(d + 4 * i, s + 4 * i, 3);
        } else {
            mixPixel32(d + 4 * i, s + 4 * i, t);
        }
    }
}

void blendRow32(uint8_t* d, const uint8_t* s, int w, int t, bool keyed, uint32_t key) {
    int i = 0;
#if SV_SSE2
    // The cast can make t negative as a char, but only its bits count: mix32x4 widens them with
    // zeros, so 200 is read back as 200.
    const __m128i tv = _mm_set1_epi8(static_cast<char>(t));
    const __m128i kv = _mm_set1_epi32(static_cast<int>(key));
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= w; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * i));
        __m128i r = keepFourthByte(mix32x4(dv, sv, tv), dv);
        // The source's fourth byte is masked off but the key's is not, so a key with one of its
        // top eight bits set matches no pixel, here or in the loop below.
        if (keyed) r = select(_mm_cmpeq_epi32(_mm_and_si128(sv, colour), kv), dv, r);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), r);
    }
#endif
    for (; i < w; ++i) {
        if (keyed && (load32(s + 4 * i) & 0x00FFFFFFu) == key) continue;
        mixPixel32(d + 4 * i, s + 4 * i, t);
    }
}

// The clipping both mixing blits share: left and top move with a negative origin, width and height
// are cut at the clip rectangle, and the new left and top go back to the caller.
bool clipMixed(const Surface& src, const Surface& dst, int& x, int& y, Rect* srcRect, Rect& area) {
    // The clip rectangle is the source surface's, yet it is compared with x and y and so is in
    // destination coordinates. Without one, the whole destination is the limit.
    const Rect c = src.clipRect ? *src.clipRect : Rect{0, 0, dst.width, dst.height};
    Rect r = *srcRect;
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    // With x -5 and c.left 0, the source's left edge moves right by 5, w shrinks by 5 and x
    // becomes 0. This comes before the cut at the right edge, which needs the moved x and the
    // smaller w.
    if (x < c.left) {
        r.left += c.left - x;
        w -= c.left - x;
        x = c.left;
    }
    if (x + w > c.right) w = c.right - x;
    if (y < c.top) {
        r.top += c.top - y;
        h -= c.top - y;
        y = c.top;
    }
    if (y + h > c.bottom) h = c.bottom - y;
    // Written back before the empty test, so the caller's left and top change even when nothing is
    // drawn; right and bottom are left alone.
    srcRect->left = r.left;
    srcRect->top = r.top;
    if (w <= 0 || h <= 0) return false;
    area = Rect{r.left, r.top, r.left + w, r.top + h};
    // This can narrow area and move x and y again, but srcRect no longer follows.
    return limitToSurfaces(src, dst, x, y, area);
}

}  // namespace

void keyedCopyRow16(uint8_t* d, const uint8_t* s, int w, uint32_t key, uint32_t bits) {
    int i = 0;
#if SV_SSE2
    // A wider key matches no 16-bit pixel, so the vector loop, which would compare a shortened
    // key, is passed over and the loop below copies every pixel.
    if (key <= 0xFFFF) {
        const __m128i kv = _mm_set1_epi16(static_cast<short>(key));
        const __m128i bv = _mm_set1_epi16(static_cast<short>(bits));
        for (; i + 8 <= w; i += 8) {
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * i));
            const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 2 * i));
            const __m128i keep = _mm_cmpeq_epi16(_mm_and_si128(sv, bv), kv);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 2 * i), select(keep, dv, sv));
        }
    }
#endif
    for (; i < w; ++i) {
        const uint16_t v = load16(s + 2 * i);
        if ((v & bits) != key) store16(d + 2 * i, v);
    }
}

void keyedCopyRow32(uint8_t* d, const uint8_t* s, int w, uint32_t key, uint32_t bits) {
    int i = 0;
#if SV_SSE2
    // A 32-bit lane holds the whole key, so no range test is needed as in the 16-bit form.
    const __m128i kv = _mm_set1_epi32(static_cast<int>(key));
    const __m128i bv = _mm_set1_epi32(static_cast<int>(bits));
    for (; i + 4 <= w; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * i));
        const __m128i keep = _mm_cmpeq_epi32(_mm_and_si128(sv, bv), kv);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), select(keep, dv, sv));
    }
#endif
    for (; i < w; ++i) {
        const uint32_t v = load32(s + 4 * i);
        if ((v & bits) != key) store32(d + 4 * i, v);
    }
}

}  // namespace blit

int Surface::blitAlpha(Surface* dest, int x, int y, Rect* srcRect) {
    // Both surfaces need the same pixel size, because the rows are mixed without any conversion.
    if (!dest || !srcRect || !ddSurface || !dest->ddSurface || dest->bytesPerPixel() != bytesPerPixel())
        return kBlitNothingDrawn;
    Rect area;
    if (!blit::clipMixed(*this, *dest, x, y, srcRect, area)) return kBlitNothingDrawn;
    // A picture without an alpha mask is drawn opaque.
    std::vector<uint8_t> opaque;
    const uint8_t* alpha;
    int stride;
    if (alphaMask && !alphaMask->bytes.empty()) {
        // A mask smaller than the picture limits the drawing: pixels beyond its edges are not
        // drawn. Without this cut the rows would read past the mask's width.
        area.right = std::min(area.right, alphaMask->width);
        area.bottom = std::min(area.bottom, alphaMask->height);
        if (area.right <= area.left || area.bottom <= area.top) return kBlitNothingDrawn;
        stride = alphaMask->width;
        alpha = alphaMask->bytes.data() + static_cast<ptrdiff_t>(area.top) * stride + area.left;
    } else {
        // One row of 255s is enough: with stride 0 each row of the picture reads it again.
        opaque.assign(static_cast<size_t>(area.right - area.left), 255);
        stride = 0;
        alpha = opaque.data();
    }
    const int w = area.right - area.left;
    const int bpp = bytesPerPixel();
    // The source's layout is used for the pixels of both surfaces.
    const blit::Layout16 layout = blit::layoutOf(blit::formatOf(*this));
    for (int i = 0; i < area.bottom - area.top; ++i) {
        const uint8_t* s = row(area.top + i) + static_cast<ptrdiff_t>(area.left) * bpp;
        uint8_t* d = dest->row(y + i) + static_cast<ptrdiff_t>(x) * bpp;
        const uint8_t* a = alpha + static_cast<ptrdiff_t>(i) * stride;
        if (bpp == 4) {
            blit::alphaRow32(d, s, a, w);
        } else if (hasMmx) {
            // hasMmx changes results as well as speed, since grouped pixels are rounded by lane()
            // instead of blend().
            blit::alphaRow16<true>(d, s, a, w, layout);
        } else {
            blit::alphaRow16<false>(d, s, a, w, layout);
        }
    }
    return 0;
}

int Surface::blitBlend(Surface* dest, int x, int y, Rect* srcRect, int opacity) {
    if (!dest || !srcRect || !ddSurface || !dest->ddSurface || dest->bytesPerPixel() != bytesPerPixel())
        return kBlitNothingDrawn;
    Rect area;
    if (!blit::clipMixed(*this, *dest, x, y, srcRect, area)) return kBlitNothingDrawn;
    // The weights t and 256 - t must not be negative for the mixing to hold. Unlike blitAlpha, 255
    // is no plain copy here: 255 on 0 still comes out as 254 in 32 bits.
    const int t = std::clamp(opacity, 0, 255);
    const int w = area.right - area.left;
    const int bpp = bytesPerPixel();
    const bool keyed = useColorKey != 0;
    const uint32_t bits = blit::colourBits(*this);
    const blit::Layout16 layout = blit::layoutOf(blit::formatOf(*this));
    for (int i = 0; i < area.bottom - area.top; ++i) {
        const uint8_t* s = row(area.top + i) + static_cast<ptrdiff_t>(area.left) * bpp;
        uint8_t* d = dest->row(y + i) + static_cast<ptrdiff_t>(x) * bpp;
        if (bpp == 4) {
            // No bits are passed, as blendRow32 compares the three colour bytes by a fixed mask.
            blit::blendRow32(d, s, w, t, keyed, colorKey);
        } else if (hasMmx) {
            blit::blendRow16<true>(d, s, w, t, keyed, colorKey, bits, layout);
        } else {
            blit::blendRow16<false>(d, s, w, t, keyed, colorKey, bits, layout);
        }
    }
    return 0;
}
