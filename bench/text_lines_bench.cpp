// Reading an 80,000-line Windows-1251 file with the line reader, against copying the same file
// to /dev/null as cat does (read and write in 128 KiB blocks).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/text_lines.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 80000;

// Dictionary-like lines: capital Cyrillic terms of varying length, CR LF line ends.
const fs::path& CorpusFile() {
  static const fs::path file = [] {
    const fs::path path = fs::temp_directory_path() / "velmora_bench_terms.bs";
    std::ofstream out(path, std::ios::binary);
    unsigned seed = 12345;
    for (int i = 0; i < kLines; ++i) {
      seed = seed * 1103515245u + 12345u;
      const int length = 4 + static_cast<int>((seed >> 16) % 40);
      std::string line;
      for (int k = 0; k < length; ++k) {
        line += static_cast<char>(0xC0 + (seed >> (k % 16)) % 32);
      }
      out << line << "\r\n";
    }
    return path;
  }();
  return file;
}

void BM_TextLineReader(benchmark::State& state) {
  const fs::path& file = CorpusFile();
  std::string line;
  for (auto _ : state) {
    velmora::TextLineReader reader(file);
    int lines = 0;
    while (reader.Next(line)) ++lines;
    if (lines != kLines) state.SkipWithError("wrong line count");
  }
  state.SetBytesProcessed(state.iterations() * fs::file_size(file));
}
BENCHMARK(BM_TextLineReader)->Unit(benchmark::kMillisecond);

void BM_CatToDevNull(benchmark::State& state) {
  const fs::path& file = CorpusFile();
  std::string buffer(128 * 1024, '\0');
  const int sink = ::open("/dev/null", O_WRONLY);
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    ssize_t n;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) {
      benchmark::DoNotOptimize(::write(sink, buffer.data(), static_cast<size_t>(n)));
    }
    ::close(fd);
  }
  ::close(sink);
  state.SetBytesProcessed(state.iterations() * fs::file_size(file));
}
BENCHMARK(BM_CatToDevNull)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
