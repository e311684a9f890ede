/*
 * Draws rows of 4-byte pixels onto an opaque target: as a plain copy, mixed at one weight, or
 * mixed by each pixel's own alpha times a fade. The public functions at the end settle the trivial
 * fades, then step through the rows by pitch and pass each to a row function. The two mixing rows
 * start with eight pixels per step where the processor has AVX2, then go on by four and by one,
 * sharing the index x. All these loops round alike, so a pixel's colour does not depend on which
 * one drew it.
 */
#include "sdl/soft_blit.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define THIRTY_ROOMS_AVX2 1
#endif

namespace eng::sdl::blit {

namespace {

constexpr uint32_t OPAQUE = 0xFF000000u;

// A weight of 0..255 as 0..256, so that 255 shows the source exactly and 0 the target.
inline unsigned weightOf(unsigned a) { return a + (a >> 7); }

// Alpha times a fade, both 0..255, rounded so that 255 x 255 stays 255 and 0 stays 0.
inline unsigned faded(unsigned a, unsigned fade) { return (a * fade + 255) >> 8; }

// s * w + d * (256 - w), per channel, with w of 0..256.
inline uint32_t mix(uint32_t s, uint32_t d, unsigned w) {
  const unsigned iw = 256 - w;
  // Red and blue share one multiplication. Each channel's sum is at most 255 * 256 = 65280 and
  // fits 16 bits, so blue never carries into red. With s 200, d 100 and w 129, a channel gives
  // (25800 + 12700) >> 8 = 150.
  uint32_t rb = (((s & 0xFF00FFu) * w + (d & 0xFF00FFu) * iw) >> 8) & 0xFF00FFu;
  uint32_t g = (((s & 0xFF00u) * w + (d & 0xFF00u) * iw) >> 8) & 0xFF00u;
  return OPAQUE | rb | g;
}

inline uint32_t load(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

#if defined(__SSE2__)
inline __m128i loadv(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void storev(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Two pixels in 16-bit lanes, mixed with their weights (16-bit lanes of 0..256).
inline __m128i mixv(__m128i s, __m128i d, __m128i w) {
  const __m128i c256 = _mm_set1_epi16(256);
  // At most 255 * 256 in all: the sum never leaves 16 bits.
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, w), _mm_mullo_epi16(d, _mm_sub_epi16(c256, w))), 8);
}

// A pixel's alpha (lane 3 of each pixel) spread over its four lanes.
inline __m128i alphaLanes(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF); }
#endif

#if defined(THIRTY_ROOMS_AVX2)
// The attribute allows AVX2 in these functions whatever the build's own flags are, so they may run
// only after HAS_AVX2 was found true.
#define AVX2_FN __attribute__((target("avx2"))) inline
AVX2_FN __m256i loadv8(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
AVX2_FN void storev8(uint8_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// Eight pixels in two halves of 16-bit lanes, mixed with their weights (0..256).
AVX2_FN __m256i mixv8(__m256i s, __m256i d, __m256i w) {
  const __m256i c256 = _mm256_set1_epi16(256);
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, w), _mm256_mullo_epi16(d, _mm256_sub_epi16(c256, w))),
                           8);
}

// Each pixel's alpha over its four lanes, faded unless whole, as a weight of 0..256.
AVX2_FN __m256i weightsv8(__m256i px16, bool whole, __m256i fade) {
  __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, 0xFF), 0xFF);
  // The same sum as faded, lane by lane. The largest value, 255 * 254 + 255 = 65025, needs all 16
  // bits, so the shift must be the unsigned one.
  if (!whole) a = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, fade), _mm256_set1_epi16(255)), 8);
  return _mm256_add_epi16(a, _mm256_srli_epi16(a, 7));
}

// The blend below, eight pixels per step, on processors that have AVX2. Returns how many pixels
// it did (a multiple of eight); the caller finishes the row.
__attribute__((target("avx2"))) int blendRowAvx2(uint8_t* d, const uint8_t* s, int w, unsigned fade) {
  const bool whole = fade >= 255;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(OPAQUE));
  const __m256i fv = _mm256_set1_epi16(static_cast<short>(fade));
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    __m256i sv = loadv8(s + x * 4);
    __m256i a = _mm256_and_si256(sv, alpha);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
    if (whole && _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alpha)) == -1) {
      storev8(d + x * 4, sv);
      continue;
    }
    __m256i dv = loadv8(d + x * 4);
    // Unpacking works within each 128-bit half: slo gets pixels 0, 1, 4, 5 and shi gets 2, 3, 6,
    // 7. The target is split the same way and packus reverses it, so the order comes out right
    // without a permute.
    __m256i slo = _mm256_unpacklo_epi8(sv, zero), shi = _mm256_unpackhi_epi8(sv, zero);
    __m256i lo = mixv8(slo, _mm256_unpacklo_epi8(dv, zero), weightsv8(slo, whole, fv));
    __m256i hi = mixv8(shi, _mm256_unpackhi_epi8(dv, zero), weightsv8(shi, whole, fv));
    // The alpha lane was mixed like a colour; the OR sets it back to 255.
    storev8(d + x * 4, _mm256_or_si256(_mm256_packus_epi16(lo, hi), alpha));
  }
  return x;
}

__attribute__((target("avx2"))) int fadeRowAvx2(uint8_t* d, const uint8_t* s, int w, unsigned weight) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(OPAQUE));
  const __m256i wv = _mm256_set1_epi16(static_cast<short>(weight));
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    __m256i sv = loadv8(s + x * 4), dv = loadv8(d + x * 4);
    __m256i lo = mixv8(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero), wv);
    __m256i hi = mixv8(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero), wv);
    storev8(d + x * 4, _mm256_or_si256(_mm256_packus_epi16(lo, hi), alpha));
  }
  return x;
}

// Asked once, during static initialisation; a row drawn before that finds false and takes the
// four-pixel loop.
const bool HAS_AVX2 = __builtin_cpu_supports("avx2");
#endif

void copyRow(uint8_t* d, const uint8_t* s, int w) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(OPAQUE));
  for (; x + 4 <= w; x += 4) storev(d + x * 4, _mm_or_si128(loadv(s + x * 4), alpha));
#endif
  for (; x < w; ++x) store(d + x * 4, load(s + x * 4) | OPAQUE);
}

void fadeRow(uint8_t* d, const uint8_t* s, int w, unsigned weight) {
  int x = 0;
#if defined(THIRTY_ROOMS_AVX2)
  // With w = 23 this does 16 pixels, the four-pixel loop 4 more and the last loop the remaining 3.
  if (HAS_AVX2) x = fadeRowAvx2(d, s, w, weight);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(OPAQUE));
  const __m128i wv = _mm_set1_epi16(static_cast<short>(weight));
  for (; x + 4 <= w; x += 4) {
    __m128i sv = loadv(s + x * 4), dv = loadv(d + x * 4);
    __m128i lo = mixv(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), wv);
    __m128i hi = mixv(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), wv);
    storev(d + x * 4, _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
  }
#endif
  for (; x < w; ++x) store(d + x * 4, mix(load(s + x * 4), load(d + x * 4), weight));
}

void blendRow(uint8_t* d, const uint8_t* s, int w, unsigned fade) {
  int x = 0;
  const bool whole = fade >= 255;
#if defined(THIRTY_ROOMS_AVX2)
  if (HAS_AVX2) x = blendRowAvx2(d, s, w, fade);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(OPAQUE));
  const __m128i c255 = _mm_set1_epi16(255);
  const __m128i fv = _mm_set1_epi16(static_cast<short>(fade));
  for (; x + 4 <= w; x += 4) {
    __m128i sv = loadv(s + x * 4);
    __m128i a = _mm_and_si128(sv, alpha);
    // Four transparent pixels leave the target as it is; four opaque ones at full opacity replace it.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
    if (whole && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
      storev(d + x * 4, sv);
      continue;
    }
    __m128i dv = loadv(d + x * 4);
    __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
    __m128i alo = alphaLanes(slo), ahi = alphaLanes(shi);
    // Alpha 128 at fade 128 becomes (16384 + 255) >> 8 = 64. The weight made from it below stays
    // 64, as only values from 128 up gain one.
    if (!whole) {
      alo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(alo, fv), c255), 8);
      ahi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(ahi, fv), c255), 8);
    }
    alo = _mm_add_epi16(alo, _mm_srli_epi16(alo, 7));
    ahi = _mm_add_epi16(ahi, _mm_srli_epi16(ahi, 7));
    __m128i lo = mixv(slo, _mm_unpacklo_epi8(dv, zero), alo);
    __m128i hi = mixv(shi, _mm_unpackhi_epi8(dv, zero), ahi);
    storev(d + x * 4, _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
  }
#endif
  for (; x < w; ++x) {
    uint32_t sp = load(s + x * 4);
    unsigned a = sp >> 24;
    if (!whole) a = faded(a, fade);
    // Only a transparent source pixel is skipped: with a fade of at least 1, the added 255 keeps a
    // nonzero alpha from fading to 0.
    if (a == 0) continue;
    // Here a is 255 only without a fade, since 255 at fade 254 gives 254. The shortcut equals mix
    // at weight 256 and saves reading the target.
    store(d + x * 4, a == 255 ? (sp | OPAQUE) : mix(sp, load(d + x * 4), weightOf(a)));
  }
}

}  // namespace

// Nothing is clipped: w x h must already lie inside both blocks. Pitch may exceed w * 4, and the
// bytes after a row's last pixel are left alone.
void copy(Pixels dst, Source src, int w, int h) {
  for (int y = 0; y < h; ++y) copyRow(dst.px + y * dst.pitch, src.px + y * src.pitch, w);
}

void fade(Pixels dst, Source src, int w, int h, unsigned fade) {
  if (fade == 0) return;
  if (fade >= 255) return copy(dst, src, w, h);
  // Fades of 1..254 remain, giving weights of 1..255: 127 stays 127, 128 becomes 129 and 254
  // becomes 255.
  const unsigned weight = weightOf(fade);
  for (int y = 0; y < h; ++y) fadeRow(dst.px + y * dst.pitch, src.px + y * src.pitch, w, weight);
}

void blend(Pixels dst, Source src, int w, int h, unsigned fade) {
  if (fade == 0) return;
  // Full opacity cannot turn into a copy as in fade, because the source's own alpha still counts.
  for (int y = 0; y < h; ++y) blendRow(dst.px + y * dst.pitch, src.px + y * src.pitch, w, fade > 255 ? 255 : fade);
}

}  // namespace eng::sdl::blit
