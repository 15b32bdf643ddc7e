// Sixteen bytes at a time, for the loops that every byte of every page goes through.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora::byte_vectors {

using Bytes16 = uint8_t __attribute__((vector_size(16)));
static_assert(std::endian::native == std::endian::little);

inline Bytes16 Load(const char* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Lanes of a comparison (each 0 or 0xFF) as 16 bits, lane i in bit i.
inline unsigned LaneBits(Bytes16 lanes) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_epi8((__m128i)lanes));
#else
  uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  unsigned bits = 0;
  for (int h = 0; h < 2; ++h) {
    // One bit of each byte, gathered into the top byte by the multiplication.
    const uint64_t ones = halves[h] & 0x8080808080808080ull;
    bits |= static_cast<unsigned>((ones * 0x0002040810204081ull) >> 56) << (8 * h);
  }
  return bits;
#endif
}

// The first a or b in [p, end), or end.
inline const char* FindEither(const char* p, const char* end, char a, char b) {
  for (; end - p >= 16; p += 16) {
    const Bytes16 v = Load(p);
    if (const unsigned bits =
            LaneBits((Bytes16)((v == static_cast<uint8_t>(a)) | (v == static_cast<uint8_t>(b))))) {
      return p + std::countr_zero(bits);
    }
  }
  for (; p < end; ++p) {
    if (*p == a || *p == b) return p;
  }
  return end;
}

inline const char* FindByte(const char* p, const char* end, char c) {
  return FindEither(p, end, c, c);
}

}  // namespace velmora::byte_vectors
