/*
 * Tells whether a non-empty needle occurs in a byte range. The main loop tests sixteen candidate
 * starts per step by matching the needle's first byte at each start and its last byte m - 1 bytes
 * later. Only the starts where both bytes match get a memcmp of the remaining bytes. A
 * byte-by-byte loop checks the starts that are left.
 */
#include "shell/search/substring_finder.h"

#include <bit>
#include <cstring>

#include "shell/search/byte_vectors.h"

namespace velmora {

bool SubstringFinder::In(const char* begin, const char* end) const {
  using byte_vectors::Bytes16;
  using byte_vectors::LaneBits;
  using byte_vectors::Load;
  const size_t m = needle_.size();
  if (static_cast<size_t>(end - begin) < m) return false;
  const char* const last_start = end - m;
  const char* const rest = needle_.data() + 1;
  const auto first = static_cast<uint8_t>(needle_.front());
  const auto last = static_cast<uint8_t>(needle_.back());
  const char* p = begin;
  // Sixteen starts at once: only where the needle's first and last bytes both stand is the rest
  // compared.
  for (; last_start - p >= 15; p += 16) {
    unsigned candidates = LaneBits((Bytes16)((Load(p) == first) & (Load(p + m - 1) == last)));
    // Each pass clears the lowest set bit, so candidates are checked from the lowest start upward.
    for (; candidates != 0; candidates &= candidates - 1) {
      // The compare skips the already-matched first byte. For a one-byte needle, m - 1 is 0, so
      // memcmp always reports equality.
      if (std::memcmp(p + std::countr_zero(candidates) + 1, rest, m - 1) == 0) return true;
    }
  }
  for (; p <= last_start; ++p) {
    if (static_cast<uint8_t>(*p) == first && std::memcmp(p + 1, rest, m - 1) == 0) return true;
  }
  return false;
}

}  // namespace velmora
