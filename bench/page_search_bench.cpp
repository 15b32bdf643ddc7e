// The shell's page search over a generated folder of 2,000 pages of about 50 KB, against
// `grep -r -l -i -F` over the same folder and against reading the files alone, in the same run.
// One thread; max_rss shows that memory does not grow with the pages.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/page_search_corpus.h"
#include "common/cp1251.h"
#include "platform/native_folder_listing.h"
#include "platform/native_paths.h"
#include "shell/search/page_search.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using velmora::bench::PageSearchCorpus;

uint64_t CorpusBytes() {
  uint64_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(PageSearchCorpus())) bytes += entry.file_size();
  return bytes;
}

void Report(benchmark::State& state, size_t pages_found) {
  state.SetBytesProcessed(state.iterations() * CorpusBytes());
  state.counters["pages_found"] = static_cast<double>(pages_found);
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  state.counters["max_rss_MiB"] = usage.ru_maxrss / 1024.0;
}

void BM_FindText(benchmark::State& state, const std::string& query, bool case_sensitive) {
  // The disc layout: the pages are the shell folder of a program folder.
  const velmora::NativePaths paths(PageSearchCorpus().parent_path());
  const velmora::NativeFolderListing listing(paths);
  const std::string folder = paths.ProgramFolder() + PageSearchCorpus().filename().string();
  size_t found = 0;
  for (auto _ : state) {
    found = velmora::SearchPages(listing, paths, folder, query, case_sensitive).size();
  }
  Report(state, found);
}
BENCHMARK_CAPTURE(BM_FindText, in_some_pages, velmora::bench::WordInSomePages(), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindText, in_no_page, velmora::bench::WordInNoPage(), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindText, in_some_pages_case_sensitive, velmora::bench::WordInSomePages(),
                  true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindText, in_no_page_case_sensitive, velmora::bench::WordInNoPage(), true)
    ->Unit(benchmark::kMillisecond);

// grep over the same folder, on bytes (LC_ALL=C), its list of files thrown away.
void BM_Grep(benchmark::State& state, const std::string& query) {
  const std::string folder = PageSearchCorpus().string();
  std::vector<std::string> args = {"grep", "-r", "-l", "-i", "-F", "--", query, folder};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_strings = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
  std::vector<char*> env = {env_strings[0].data(), env_strings[1].data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid;
    if (posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), env.data()) != 0) {
      state.SkipWithError("grep did not start");
      break;
    }
    int status;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
  Report(state, 0);
}
BENCHMARK_CAPTURE(BM_Grep, in_some_pages, velmora::bench::WordInSomePages())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Grep, in_no_page, velmora::bench::WordInNoPage())
    ->Unit(benchmark::kMillisecond);

// Reading every page into one buffer and nothing else: the floor.
void BM_ReadOnly(benchmark::State& state) {
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    for (const auto& entry : fs::directory_iterator(PageSearchCorpus())) {
      const int fd = ::open(entry.path().c_str(), O_RDONLY);
      while (::read(fd, buffer.data(), buffer.size()) > 0) {
      }
      ::close(fd);
    }
  }
  Report(state, 0);
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
