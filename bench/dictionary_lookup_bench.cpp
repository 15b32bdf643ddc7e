// The dictionary lookup over 80,000 entries, as every keystroke in the query box runs it, and the
// memory the tables take.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/dictionary_corpus.h"
#include "common/cp1251.h"
#include "viewer/dictionary_tables.h"

namespace velmora::viewer {
namespace {

namespace fs = std::filesystem;

struct Loaded {
  DictionaryTables tables;
  size_t bytes = 0;  // heap taken by the loaded tables and their index
};

const Loaded& Dictionary() {
  static const Loaded* loaded = [] {
    const fs::path folder =
        fs::temp_directory_path() / ("dictionary_bench." + std::to_string(::getpid()));
    const bench::DictionaryFiles files = bench::WriteDictionaryCorpus(folder);
    auto* result = new Loaded;
    const size_t before = mallinfo2().uordblks;
    result->tables.LoadColumn(DictionaryTables::Column::kTerm, files.terms);
    result->tables.LoadColumn(DictionaryTables::Column::kName, files.names);
    result->bytes = mallinfo2().uordblks - before;
    fs::remove_all(folder);
    return result;
  }();
  return *loaded;
}

void BM_Lookup(benchmark::State& state, const std::string& utf8_query) {
  const Loaded& dictionary = Dictionary();
  const std::string query = Utf8ToCp1251(utf8_query);
  std::vector<int> entries;
  for (auto _ : state) {
    dictionary.tables.Lookup(query, entries);
    benchmark::DoNotOptimize(entries.data());
  }
  state.counters["matches"] = static_cast<double>(entries.size());
  state.counters["table_MB"] = static_cast<double>(dictionary.bytes) / (1 << 20);
}

// The most and least common first letters, then longer queries.
BENCHMARK_CAPTURE(BM_Lookup, one_letter_п, std::string("п"));
BENCHMARK_CAPTURE(BM_Lookup, one_letter_с, std::string("с"));
BENCHMARK_CAPTURE(BM_Lookup, one_letter_я, std::string("я"));
BENCHMARK_CAPTURE(BM_Lookup, two_letters_по, std::string("по"));
BENCHMARK_CAPTURE(BM_Lookup, two_letters_ка, std::string("ка"));
BENCHMARK_CAPTURE(BM_Lookup, four_letters_пров, std::string("пров"));
BENCHMARK_CAPTURE(BM_Lookup, four_letters_стан, std::string("стан"));
BENCHMARK_CAPTURE(BM_Lookup, six_letters_none, std::string("ъъъъъъ"));

}  // namespace
}  // namespace velmora::viewer

BENCHMARK_MAIN();
