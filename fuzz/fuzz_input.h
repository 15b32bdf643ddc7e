// What every fuzz target shares: the input split into fields, a check that stops the run, and the
// input as a file that code under test opens by its path.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

// A failed property is a finding like a crash: the fuzzer keeps the input that caused it.
#define FUZZ_CHECK(condition) \
  ((condition) ? (void)0 : velmora::fuzz::CheckFailed(#condition, __FILE__, __LINE__))

namespace velmora::fuzz {

[[noreturn]] inline void CheckFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::abort();
}

// Fields run to the next NUL byte; the rest of the input is the last field, NUL bytes and all.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  std::string_view Field() {
    const std::size_t nul = rest_.find('\0');
    const std::string_view field = rest_.substr(0, nul);
    rest_ = nul == rest_.npos ? std::string_view() : rest_.substr(nul + 1);
    return field;
  }
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }
  // Up to `count` bytes, fewer where the input ends.
  std::string_view Bytes(std::size_t count) {
    const std::string_view bytes = rest_.substr(0, count);
    rest_.remove_prefix(bytes.size());
    return bytes;
  }
  std::string_view Rest() { return std::exchange(rest_, std::string_view()); }

 private:
  std::string_view rest_;
};

// Bytes in an anonymous file in memory, opened by path through /proc: no disc traffic per run.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view bytes) : fd_(memfd_create("fuzz", MFD_CLOEXEC)) {
    FUZZ_CHECK(fd_ >= 0);
    while (!bytes.empty()) {
      const ssize_t count = write(fd_, bytes.data(), bytes.size());
      FUZZ_CHECK(count > 0);
      bytes.remove_prefix(static_cast<std::size_t>(count));
    }
  }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::filesystem::path path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

}  // namespace velmora::fuzz
