// dict-lookup TERMFILE NAMEFILE [--repeat N] QUERY...
// Loads the dictionary as the viewer does and prints, for each query (UTF-8), every matching
// entry as "term<TAB>name" in Windows-1251, in table order. With --repeat N each lookup runs N
// times and only its median time per lookup goes to standard error, as "query<TAB>nanoseconds".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp1251.h"
#include "viewer/dictionary_tables.h"

namespace {

using velmora::viewer::DictionaryTables;

int Usage() {
  std::fputs("usage: dict-lookup TERMFILE NAMEFILE [--repeat N] QUERY...\n", stderr);
  return 2;
}

void PrintMatches(const DictionaryTables& tables, const std::vector<int>& entries) {
  std::string out;
  for (int entry : entries) {
    out += tables.Term(entry);
    out += '\t';
    out += tables.Name(entry);
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
}

long long MedianNanoseconds(const DictionaryTables& tables, const std::string& query, int repeat,
                            std::vector<int>& entries) {
  std::vector<long long> times(repeat);
  for (long long& time : times) {
    const auto start = std::chrono::steady_clock::now();
    tables.Lookup(query, entries);
    time = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                start)
               .count();
  }
  std::nth_element(times.begin(), times.begin() + repeat / 2, times.end());
  return times[repeat / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() < 2) return Usage();
  int repeat = 0;
  auto queries = args.begin() + 2;
  if (queries != args.end() && *queries == "--repeat") {
    if (queries + 1 == args.end()) return Usage();
    repeat = std::atoi(std::string(queries[1]).c_str());
    if (repeat < 1) return Usage();
    queries += 2;
  }

  DictionaryTables tables;
  try {
    tables.LoadColumn(DictionaryTables::Column::kTerm, std::string(args[0]));
    tables.LoadColumn(DictionaryTables::Column::kName, std::string(args[1]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "dict-lookup: %s\n", error.what());
    return 1;
  }

  std::vector<int> entries;
  for (auto query = queries; query != args.end(); ++query) {
    const std::string cp1251 = velmora::Utf8ToCp1251(*query);
    if (repeat > 0) {
      std::fprintf(stderr, "%.*s\t%lld\n", static_cast<int>(query->size()), query->data(),
                   MedianNanoseconds(tables, cp1251, repeat, entries));
    } else {
      tables.Lookup(cp1251, entries);
      PrintMatches(tables, entries);
    }
  }
  return 0;
}
