// vkt_bench_ui: the studio's window-free work on large data, timed in a
// fresh process (the median of five runs each).
//
//   vkt_bench_ui tree SOLUTION.xml   the open of the solution, then the fill
//                                    of the workspace tree: the walk through
//                                    the client calls and the node records
//                                    the tree shows, as the tree control's
//                                    wrapper makes them, without a window
//   vkt_bench_ui strings [LABELS]    a string table of LABELS labels (20,000)
//                                    in the string editor's document model,
//                                    then the rows of its list
//
// Exit code 1 when the solution does not open or the table does not load.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "model/solution/xsolution.h"
#include "platform/heap.h"
#include "platform/text.h"
#include "ui/logic/lang_doc_model.h"
#include "ui/logic/ui_client.h"
#include "ui/logic/workspace_tree.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// What the tree control's wrapper keeps of each node, without the control:
// the node record by path (a node whose parent is not there is refused, a
// path seen twice is refused), the shown check and the image.
class RecordingSink : public vkt::ui::IWorkspaceTreeSink {
 public:
  bool insertNode(const _VKT_NODE_INFO& info, std::uint32_t colour) override {
    const std::wstring path = plat::fromField(info.fullName, 260);
    if (records_.count(path) != 0) return false;
    const std::wstring parent = vkt::ui::parentNodePath(path);
    if (!parent.empty() && records_.count(parent) == 0) return false;
    auto node = std::make_unique<vkt::ui::WSNodeRecord>(vkt::ui::makeNodeRecord(info, colour));
    if (!vkt::ui::isShownNode(info)) return true;
    images_ += vkt::ui::nodeImage(info, node->state) >= 0 ? 1 : 0;
    records_[path] = std::move(node);
    return true;
  }
  std::size_t shown() const { return records_.size(); }

 private:
  std::map<std::wstring, std::unique_ptr<vkt::ui::WSNodeRecord>> records_;
  std::size_t images_ = 0;
};

int treeFill(const std::filesystem::path& file) {
  std::vector<double> opens, fills;
  std::size_t shown = 0;
  for (int run = 0; run < kRuns; ++run) {
    auto start = Clock::now();
    std::string error;
    CXSolution* solution = vkt_bench::openSolution(file, &error);
    if (!solution) {
      std::fprintf(stderr, "vkt_bench_ui: %s\n", error.c_str());
      return 1;
    }
    opens.push_back(secondsSince(start));
    start = Clock::now();
    RecordingSink sink;
    _VKT_NODE_INFO root{};
    if (VKT_FAILED(vkt::ui::client::solutionGetInfo(solution, root)) || !sink.insertNode(root, 0)) {
      std::fprintf(stderr, "vkt_bench_ui: no root node\n");
      vkt_bench::closeSolution(solution);
      return 1;
    }
    if (!vkt::ui::loadToTree(solution, L"\\Solution", VKT_LEVEL_SOLUTION, VKT_CATE_NONE, sink, 0)) {
      std::fprintf(stderr, "vkt_bench_ui: the tree fill failed\n");
      vkt_bench::closeSolution(solution);
      return 1;
    }
    fills.push_back(secondsSince(start));
    shown = sink.shown();
    vkt_bench::closeSolution(solution);
  }
  const double open = median(opens), fill = median(fills);
  std::printf("open: median %.3f s\n", open);
  std::printf("tree fill (window-free): median %.3f s for %zu shown nodes, %.3f of the open (goal at most 0.25)\n", fill,
              shown, fill / open);
  return 0;
}

int stringEditor(int labels) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "vkt-bench-ui-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "vkt_bench_ui: cannot create a temporary folder\n");
    return 1;
  }
  const fs::path folder = pattern;
  struct Cleanup {
    fs::path folder;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(folder, ec);
    }
  } cleanup{folder};

  // One project whose native table holds every label (more than a table
  // that is built may number: the editor's load is what is measured).
  vkt_bench::SolutionSpec spec;
  spec.ids = labels;
  spec.languages = 2;
  spec.projects = 1;
  spec.groups = 1;
  spec.ntPercent = 0;
  spec.withinTableLimits = false;
  vkt_bench::GeneratedSolution generated;
  std::string error;
  if (!vkt_bench::generateSolution(spec, folder / "sol", generated, &error)) {
    std::fprintf(stderr, "vkt_bench_ui: %s\n", error.c_str());
    return 1;
  }
  CXSolution* solution = vkt_bench::openSolution(generated.solutionFile, &error);
  if (!solution) {
    std::fprintf(stderr, "vkt_bench_ui: %s\n", error.c_str());
    return 1;
  }
  const std::wstring table = generated.projects.front().nodePath + L"\\lang\\" + plat::fromUtf8(generated.languages.front());
  std::vector<double> loads, rows;
  std::size_t records = 0, shown = 0;
  for (int run = 0; run < kRuns; ++run) {
    auto start = Clock::now();
    vkt::ui::CXLangDocModel doc;
    doc.Load(solution, table);
    loads.push_back(secondsSince(start));
    start = Clock::now();
    const auto list = vkt::ui::BuildLangItemRows(doc, L"", vkt::ui::LANG_LIST_BASE);
    rows.push_back(secondsSince(start));
    records = doc.Ids().size();
    shown = list.size();
  }
  vkt_bench::closeSolution(solution);
  if (records != static_cast<std::size_t>(labels)) {
    std::fprintf(stderr, "vkt_bench_ui: the document holds %zu of %d labels\n", records, labels);
    return 1;
  }
  const double load = median(loads), list = median(rows);
  std::printf("string editor, %zu labels: document model median %.3f s, list rows (%zu) median %.3f s, "
              "together %.3f s (goal under 0.5 s)\n",
              records, load, shown, list, load + list);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  plat::restartWithHeapSettings(argv);
  plat::applyHeapSettings();
  const std::string_view mode = argc >= 2 ? argv[1] : "";
  if (mode == "tree" && argc == 3) return treeFill(argv[2]);
  if (mode == "strings" && argc <= 3) return stringEditor(argc == 3 ? std::atoi(argv[2]) : 20000);
  std::fputs("usage: vkt_bench_ui tree SOLUTION.xml | strings [LABELS]\n", stderr);
  return 2;
}
