// The view-definition editor's Delete of VDD_DEMO_MAIN in default\Common,
// sent and saved by the editor's document: the record's VDF source is also
// the source of the global project's VDD_DEMO_MAIN, so it stays byte for
// byte and the message pane says which record keeps it. After a reopen the
// global project's editor finds its record and reads the whole text of its
// source (the code page and the preview show what it reads); the deleting
// item no longer lists the record. Gold\Common, whose category shows
// default's file, does not delete its base project's record at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "client/client.h"
#include "demo_solution.h"
#include "platform/fs.h"
#include "support/ui_messages.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/source_record_doc.h"

namespace {

using namespace vkt::ui;

const std::wstring kGlobalVdd = L"\\Solution\\system\\global\\vdd\\vdf_list";

CXResBase* modelRoot() { return Solution_rootNode(GetSolutionHandle()); }

// A view-definition editor's document opened on `path`, as the editor opens it.
struct VdfDocument {
  explicit VdfDocument(const std::wstring& path) {
    doc.SetNodePath(path);
    doc.ReadModes();
    loaded = doc.LoadRecords(modelRoot());
  }
  CSourceRecordDoc doc{SourceDocKind::Vdd};
  bool loaded = false;
};

class VdfDeleteKeepsSource : public vkt_ui_test::ProgramDemo {
 protected:
  // The example copied afresh and opened.
  void freshCopy() {
    ReleaseSolutionHandle();
    plat::removeTree(plat::fromUtf8(demo().string()));
    solution = vkt_ui_test::copyDemo(dir);
    ASSERT_EQ(Solution_open(CreateSolutionHandle(), solution), VKT_SUCCESS);
  }
};

TEST_F(VdfDeleteKeepsSource, TheGlobalProjectsRecordKeepsItsSourceAndItsText) {
  struct Road {
    const char* what;
    std::wstring editor;
    bool deletes;  // false: the base record is read-only there
  } roads[] = {{"default's editor", L"\\Solution\\default\\Common\\vdd\\vdf_list", true},
               {"Gold's editor", L"\\Solution\\Gold\\Common\\vdd\\vdf_list", false}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    freshCopy();
    const std::filesystem::path source = demo() / "system/global_Res/vdf/main/demo_main.vdf";
    const std::string bytes = readFile(source);
    ASSERT_FALSE(bytes.empty());
    {
      VdfDocument editor(road.editor);
      ASSERT_TRUE(editor.loaded);
      ASSERT_EQ(editor.doc.DeleteRecord(L"VDD_DEMO_MAIN", Side::Base), road.deletes);
      if (!road.deletes) {
        std::wstring error;
        EXPECT_TRUE(editor.doc.Save(modelRoot(), &error)) << plat::toUtf8(error);
        reopen();
        VdfDocument again(road.editor);
        ASSERT_TRUE(again.loaded);
        EXPECT_NE(again.doc.Find(L"VDD_DEMO_MAIN"), nullptr);
        EXPECT_EQ(readFile(source), bytes);
        continue;
      }
      vkt_test::UiMessages messages;
      std::wstring error;
      ASSERT_TRUE(editor.doc.Save(modelRoot(), &error)) << plat::toUtf8(error);
      EXPECT_TRUE(messages.Has(L"The file " + plat::fromUtf8(source.string()) +
                               L" stays: the record VDD_DEMO_MAIN of \\Solution\\system\\global\\vdd\\vdf_list still "
                               L"names it."))
          << plat::toUtf8(messages.lines.empty() ? L"" : messages.lines.back());
    }
    EXPECT_EQ(readFile(source), bytes);

    reopen();
    VdfDocument deleted(road.editor);
    ASSERT_TRUE(deleted.loaded);
    EXPECT_EQ(deleted.doc.Find(L"VDD_DEMO_MAIN"), nullptr);
    VdfDocument global(kGlobalVdd);
    ASSERT_TRUE(global.loaded);
    ASSERT_NE(global.doc.Find(L"VDD_DEMO_MAIN"), nullptr);
    std::string text;
    ASSERT_TRUE(global.doc.LoadText(L"VDD_DEMO_MAIN", Side::Base, text, true));
    EXPECT_EQ(text, bytes);
  }
}

}  // namespace
