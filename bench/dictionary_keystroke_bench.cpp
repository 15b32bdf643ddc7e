// One keystroke in the dictionary's query box of the real window, 80,000 terms loaded: the
// lookup, refilling the term list and setting its extent.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <vector>

#include "bench/dictionary_corpus.h"
#include "browser/recording_browser.h"
#include "common/cp1251.h"
#include "platform/fixed_screen.h"
#include "platform/isolated_desktop.h"
#include "viewer/main_window.h"

namespace velmora::viewer {
namespace {

namespace fs = std::filesystem;

double ThreadCpu() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

class SilentBoxes : public MessageBoxes {
 public:
  MessageAnswer Show(const MessageRequest&) override { return MessageAnswer::kOk; }
};

// A viewer window on a disc whose dictionary is the benchmark corpus, shown on its
// dictionary tab.
class Viewer {
 public:
  explicit Viewer(const std::string& shared_start)
      : folder_(fs::temp_directory_path() / ("dictionary_keystroke." + std::to_string(getpid()) +
                                             "." + std::to_string(shared_start.size()))) {
    const bench::DictionaryFiles files =
        bench::WriteDictionaryCorpus(folder_ / "data" / "cfg", shared_start);
    fs::create_directories(folder_ / "data" / "shared");
    std::ofstream(folder_ / "data" / "shared" / "index.cfg") << "Book\r\n";
    form_ = std::make_unique<TForm1>(ViewerServices{NativePaths(folder_), boxes_, screen_, [] {
                                                      return std::make_unique<RecordingBrowser>();
                                                    }});
    form_->PageControl1.set_current_page(1);
    form_->show();
    while (form_->ListBoxEndB.get_allocated_width() <= 1) g_main_context_iteration(nullptr, TRUE);
  }
  ~Viewer() { fs::remove_all(folder_); }

  struct Seconds {
    double wall;
    double cpu;  // of this thread: the X server and other processes on the machine left out
  };

  // The time the window takes for the query box to become `utf8`, handlers included.
  Seconds Keystroke(const std::string& utf8) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = ThreadCpu();
    form_->Edit2.set_text(utf8);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ThreadCpu() - cpu_start};
  }
  int Listed() { return form_->ListBoxPage().Count(); }

 private:
  fs::path folder_;
  SilentBoxes boxes_;
  FixedScreen screen_{1280};
  std::unique_ptr<TForm1> form_;
};

Viewer& RealisticDictionary() {
  static Viewer viewer("");
  return viewer;
}

// Every term begins with А.
Viewer& OneLetterDictionary() {
  static Viewer viewer(Utf8ToCp1251("А"));
  return viewer;
}

// Each iteration types the query into an empty box (timed) and deletes it again (the time of
// emptying a long list shows as leave_ms).
void Keystrokes(benchmark::State& state, Viewer& viewer, const std::string& utf8_query) {
  viewer.Keystroke("");
  state.counters["first_ms"] = viewer.Keystroke(utf8_query).wall * 1e3;  // widths unmeasured
  state.counters["matches"] = viewer.Listed();
  std::vector<double> cpu, leave;
  for (auto _ : state) {
    leave.push_back(viewer.Keystroke("").wall);
    const Viewer::Seconds typed = viewer.Keystroke(utf8_query);
    cpu.push_back(typed.cpu);
    state.SetIterationTime(typed.wall);
  }
  state.counters["cpu_ms"] = Median(cpu) * 1e3;
  state.counters["leave_ms"] = Median(leave) * 1e3;
}

void BM_Keystroke(benchmark::State& state, const std::string& utf8_query) {
  Keystrokes(state, RealisticDictionary(), utf8_query);
}
void BM_KeystrokeAllMatch(benchmark::State& state, const std::string& utf8_query) {
  Keystrokes(state, OneLetterDictionary(), utf8_query);
}

BENCHMARK_CAPTURE(BM_Keystroke, few_кат, std::string("кат"))->UseManualTime();
BENCHMARK_CAPTURE(BM_Keystroke, about_1000_по, std::string("по"))->UseManualTime();
BENCHMARK_CAPTURE(BM_Keystroke, about_2800_б, std::string("б"))->UseManualTime();
BENCHMARK_CAPTURE(BM_Keystroke, most_п, std::string("п"))->UseManualTime();
BENCHMARK_CAPTURE(BM_KeystrokeAllMatch, all_80000_а, std::string("а"))->UseManualTime();

}  // namespace
}  // namespace velmora::viewer

int main(int argc, char** argv) {
  const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                     ("dictionary_keystroke_home." + std::to_string(getpid()));
  velmora::IsolateDesktopFolders(home);
  if (!gtk_init_check(&argc, &argv)) {
    std::fputs("no display: run under xvfb-run\n", stderr);
    return 1;
  }
  Gtk::Main::init_gtkmm_internals();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(home);
  return 0;
}
