// The viewer's loading at start: two 80,000-line dictionary files and a 5,000-line outline into
// the dictionary tables and the contents tree's model. Also reports the heap the tables hold.
#include <benchmark/benchmark.h>
#include <gtkmm.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "viewer/content_loader.h"
#include "viewer/contents_tree_model.h"

namespace {

namespace fs = std::filesystem;
using velmora::viewer::DictionaryTables;

constexpr int kOutlineLines = 5000;

// A capital Cyrillic word of 4 to 40 letters.
std::string Word(unsigned& seed) {
  seed = seed * 1103515245u + 12345u;
  const int length = 4 + static_cast<int>((seed >> 16) % 37);
  std::string word;
  for (int k = 0; k < length; ++k) word += static_cast<char>(0xC0 + (seed >> (k % 16)) % 32);
  return word;
}

// A content package of the largest dictionary and a deep outline, written once.
const fs::path& Package() {
  static const fs::path folder = [] {
    const fs::path root =
        fs::temp_directory_path() / ("viewer-loading-" + std::to_string(getpid()));
    fs::create_directories(root / "data/cfg");
    fs::create_directories(root / "data/shared");
    unsigned seed = 7;
    std::ofstream terms(root / "data/cfg/lb.bs", std::ios::binary);
    std::ofstream names(root / "data/cfg/lb_1.bs", std::ios::binary);
    for (int k = 0; k < DictionaryTables::kEntryCount; ++k) {
      terms << Word(seed) << "\r\n";
      names << "t" << k << "\r\n";
    }
    std::ofstream outline(root / "data/shared/index.cfg", std::ios::binary);
    outline << "Book\r\n";
    // Chapters of nine pages each.
    for (int i = 1; i < kOutlineLines; ++i) {
      const bool chapter = i % 10 == 1;
      outline << (chapter ? " " : "  ") << Word(seed)
              << (chapter ? "" : " <file=p" + std::to_string(i) + ".htm>") << "\r\n";
    }
    return root;
  }();
  return folder;
}

void BM_LoadTablesAndTree(benchmark::State& state) {
  const velmora::NativePaths paths(Package());
  size_t nodes = 0;
  for (auto _ : state) {
    DictionaryTables tables;
    velmora::viewer::LoadedContent content = velmora::viewer::LoadContentPackage(paths, tables);
    if (!content.complete) state.SkipWithError(content.error ? content.error->c_str() : "failed");
    velmora::viewer::ContentsTree tree;
    tree.Fill(content.nodes);
    nodes = tree.rows.size();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_LoadTablesAndTree)->Unit(benchmark::kMillisecond);

// The outline alone: reading, display texts, tree build and the model.
void BM_OutlineIntoTree(benchmark::State& state) {
  const velmora::NativePaths paths(Package());
  const fs::path file = paths.ToNative(paths.ProgramFolder() + velmora::viewer::kOutlineFile);
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::string> lines = velmora::viewer::SplitOutlineLines(text);
    std::vector<std::string> display;
    display.reserve(lines.size());
    for (const std::string& line : lines) display.push_back(velmora::viewer::DisplayText(line));
    velmora::viewer::OutlineTree outline = velmora::viewer::BuildOutlineTree(display);
    velmora::viewer::GivePictures(lines, outline.nodes);
    velmora::viewer::ContentsTree tree;
    tree.Fill(outline.nodes);
    if (tree.rows.size() != kOutlineLines) state.SkipWithError("wrong node count");
  }
}
BENCHMARK(BM_OutlineIntoTree)->Unit(benchmark::kMillisecond);

// Heap held by the loaded tables, in MB (as a counter; the time is of no interest).
void BM_DictionaryTablesHeap(benchmark::State& state) {
  const velmora::NativePaths paths(Package());
  double megabytes = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    auto tables = std::make_unique<DictionaryTables>();
    const std::string folder = paths.ProgramFolder();
    tables->LoadColumn(DictionaryTables::Column::kTerm,
                       paths.ToNative(folder + velmora::viewer::kTermFile));
    tables->LoadColumn(DictionaryTables::Column::kName,
                       paths.ToNative(folder + velmora::viewer::kNameFile));
    megabytes = static_cast<double>(mallinfo2().uordblks - before) / (1024 * 1024);
    benchmark::DoNotOptimize(tables);
  }
  state.counters["MB"] = megabytes;
}
BENCHMARK(BM_DictionaryTablesHeap)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  Gtk::Main::init_gtkmm_internals();  // the tree's model needs the toolkit's types, no display
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  fs::remove_all(Package());
  return 0;
}
