// The categories whose loads read no other category's nodes load apart, on
// threads of their own, while the project's other lines load in turn (a
// string table reading its item files among them); the open must still say
// every line in its order, give every answer its effect and end with the
// same tree as when they load in their turn. The turn order is what an open
// inside a write boundary does (no category is loaded apart there).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_solution.h"
#include "libcommon/commlog.h"
#include "model/core/xresbase.h"
#include "model/solution/xcategory_factory.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "platform/workers.h"
#include "support/example_solution.h"
#include "support/ui_messages.h"

namespace {

std::vector<std::wstring> g_log;
int acceptAll(unsigned) { return 1; }
void collect(unsigned, const wchar_t*, const wchar_t*, int, const wchar_t*, unsigned, const wchar_t* message) {
  g_log.push_back(message ? message : L"");
}

void walk(const CXResBase* node, std::vector<std::wstring>& names) {
  names.push_back(node->GetFullName() + L" " + node->GetFilePath(Side::Base));
  for (const CXResBase* child : node->GetChildren()) walk(child, names);
}

struct Open {
  VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
  std::vector<vkt_test::UiMessages::Entry> lines;
  std::vector<std::wstring> tree;
  std::vector<std::wstring> loadedAhead;  // the log lines of categories taken as loaded apart
};

bool sameLines(const std::vector<vkt_test::UiMessages::Entry>& a, const std::vector<vkt_test::UiMessages::Entry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    // The open's two time lines carry the clock.
    const bool clock = x.text.find(L"Load time") != std::wstring::npos;
    return x.kind == y.kind && x.severity == y.severity && (clock || x.text == y.text);
  });
}

class CategoriesAhead : public vkt_test::ExampleCopyTest {
 protected:
  void SetUp() override {
    ExampleCopyTest::SetUp();
    commLog_setCallbacks(acceptAll, collect);
    commLog_setPrintEnabled(true);
  }
  void TearDown() override {
    commLog_setPrintEnabled(false);
    commLog_setCallbacks(nullptr, nullptr);
    ExampleCopyTest::TearDown();
  }
  Open openOnce(bool inTurn, std::size_t cancelFrom) {
    Open seen;
    g_log.clear();
    vkt_test::UiMessages messages;
    messages.cancelFrom = cancelFrom;
    {
      std::optional<plat::WriteBoundary> everywhere;
      if (inTurn) everywhere.emplace([] { return std::vector<plat::BoundaryFolder>{{L"/"}}; }, nullptr);
      CXSolutionRoot* solution = open(seen.answer);
      if (solution) {
        walk(Solution_rootNode(solution), seen.tree);
        Solution_close(&solution);
      }
    }
    seen.lines = messages.entries;
    for (const std::wstring& line : g_log)
      if (line.find(L" loaded apart, beside the lines before it") != std::wstring::npos)
        seen.loadedAhead.push_back(line);
    return seen;
  }
};

// Puts `text` after the first `anchor` of the file (or swaps one for the
// other with `replace`).
void edit(const std::wstring& file, const std::string& anchor, const std::string& text, bool replace = false) {
  std::ifstream in(plat::narrowPath(file), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = bytes.find(anchor);
  ASSERT_NE(at, std::string::npos) << anchor;
  if (replace)
    bytes.replace(at, anchor.size(), text);
  else
    bytes.insert(at + anchor.size(), text);
  ASSERT_TRUE(plat::writeFileAtomic(file, bytes));
}

TEST_F(CategoriesAhead, TheOpenSaysAndLoadsWhatItDoesInTurn) {
  const std::wstring global = L"system/global_Res/";
  struct Case {
    const char* what;
    void (*change)(const std::wstring& global);  // the global project's resource folder
  };
  const Case cases[] = {
      {"as shipped", [](const std::wstring&) {}},
      {"the PLMN table's item file is missing",
       [](const std::wstring& folder) { ASSERT_TRUE(plat::removeFile(folder + L"plmn/PLMN_00.xml")); }},
      {"the setting file is not UTF-8",
       [](const std::wstring& folder) { edit(folder + L"setting/demo.xml", "</xheader>", "<!-- caf\xE9 -->"); }},
      {"the menu item file is of another kind",
       [](const std::wstring& folder) {
         edit(folder + L"menu/main_menu.xml", "<xmenu>", "<ximage>", true);
         edit(folder + L"menu/main_menu.xml", "</xmenu>", "</ximage>", true);
       }},
      {"the view-definition category file is not UTF-8",
       [](const std::wstring& folder) { edit(folder + L"vdd.xml", "</xheader>", "<!-- caf\xE9 -->"); }},
  };
  const std::size_t never = static_cast<std::size_t>(-1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshCopy();
    c.change(at(global));
    const Open inTurn = openOnce(true, never);
    const Open ahead = openOnce(false, never);
    EXPECT_TRUE(inTurn.loadedAhead.empty());
    // Every kind that loads aside did (a machine of one processor loads
    // every line in turn).
    if (plat::processorCount() > 1 && std::string(c.what) == "as shipped") {
      for (const XCateKind& kind : XCateKinds()) {
        if (!kind.loadsAside) continue;
        const std::wstring name = std::wstring(L"\\") + kind.name + L" loaded apart";
        EXPECT_TRUE(std::any_of(ahead.loadedAhead.begin(), ahead.loadedAhead.end(),
                                [&](const std::wstring& line) { return line.find(name) != std::wstring::npos; }))
            << plat::toUtf8(kind.name);
      }
    }
    EXPECT_EQ(ahead.answer, inTurn.answer);
    EXPECT_TRUE(sameLines(ahead.lines, inTurn.lines));
    for (std::size_t i = 0; i < std::max(ahead.lines.size(), inTurn.lines.size()); ++i) {
      const std::wstring a = i < ahead.lines.size() ? ahead.lines[i].text : L"(none)";
      const std::wstring b = i < inTurn.lines.size() ? inTurn.lines[i].text : L"(none)";
      if (a != b && a.find(L"Load time") == std::wstring::npos) {
        ADD_FAILURE() << "line " << i << ": " << plat::toUtf8(a) << " / in turn: " << plat::toUtf8(b);
        break;
      }
    }
    EXPECT_EQ(ahead.tree, inTurn.tree);

    // A cancel answered to a line of a category loaded ahead ends the open
    // where it ends in turn.
    if (std::string(c.what) != "as shipped") continue;
    for (std::size_t i = 0; i < inTurn.lines.size(); ++i) {
      const std::wstring& text = inTurn.lines[i].text;
      // The progress lines of the categories loaded apart.
      const bool after = text.find(global) != std::wstring::npos || text.find(L"Common/project/") != std::wstring::npos;
      if (!after || text.find(L"/lang") != std::wstring::npos) continue;
      SCOPED_TRACE(plat::toUtf8(text));
      const Open cancelledInTurn = openOnce(true, i);
      const Open cancelledAhead = openOnce(false, i);
      EXPECT_NE(cancelledInTurn.answer, VKT_SUCCESS);
      EXPECT_EQ(cancelledAhead.answer, cancelledInTurn.answer);
      EXPECT_TRUE(sameLines(cancelledAhead.lines, cancelledInTurn.lines));
    }
  }
}

}  // namespace
