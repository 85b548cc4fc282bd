// The theme and view-definition editors refuse, at the edit, a record value
// that the item would refuse when it opens the record again: an ID that is
// not one name, a picked file or header stored as a name that leads out of
// its folder. Nothing of the record changes then.
#include <gtest/gtest.h>

#include "demo_solution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/forwarding_root.h"
#include "support/temp_dir.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/source_record_doc.h"

namespace {

using namespace vkt::ui;

TEST(SourceRecordLeaving, ValuesTheItemWouldRefuseAreRefusedAtTheEdit) {
  struct Case {
    int kind;
    std::wstring value;
    bool refused;
  };
  const std::wstring folder = L"/s/prj";
  const std::vector<Case> cases = {
      {SRC_CHANGE_RENAME, L"RS_MAIN", false},
      {SRC_CHANGE_RENAME, L"..", true},
      {SRC_CHANGE_RENAME, L"..\\..\\outside\\victim", true},
      {SRC_CHANGE_RENAME, L"../victim", true},
      {SRC_CHANGE_RENAME, L"C:victim", true},
      {SRC_CHANGE_FILE, L"/s/prj/theme/a.rs", false},
      // Stored as written (".\theme\..\b.rs"), which the item refuses.
      {SRC_CHANGE_FILE, L"/s/prj/theme/../b.rs", true},
      {SRC_CHANGE_FILE, L"/s/other/a.rs", true},
      {SRC_CHANGE_FILE, L"/s/prj/../../outside/victim.rs", true},
      {SRC_CHANGE_FILE, L"\\s\\outside\\victim.rs", true},
      {SRC_CHANGE_FILE, L"C:/s/prj/a.rs", true},
      {SRC_CHANGE_HEADER, L"/s/prj/inc/a.h", false},
      {SRC_CHANGE_HEADER, L"/victim.h", true},
  };
  for (const SourceDocKind kind : {SourceDocKind::Theme, SourceDocKind::Vdd}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.kind << " " << std::string(c.value.begin(), c.value.end()));
      CSourceRecordDoc doc(kind);
      doc.SetValueFolders(Side::Base, folder, folder);
      SourceDocRecord r;
      r.id = L"R";
      r.baseFile = L"/s/prj/r.rs";
      r.baseHeader = L"/s/prj/r.h";
      ASSERT_TRUE(doc.AddRecord({}, Side::Base, r));
      doc.ClearChanges();

      const std::wstring fault = doc.ValueFault(c.kind, Side::Base, c.value);
      EXPECT_EQ(!fault.empty(), c.refused);
      std::wstring error;
      EXPECT_EQ(doc.ChangeRecord(L"R", Side::Base, c.kind, c.value, false, &error), !c.refused);
      if (!c.refused) continue;
      // The message names the value (and for a file the folder it must stay in).
      EXPECT_EQ(error, fault);
      EXPECT_NE(error.find(c.value), std::wstring::npos);
      if (c.kind != SRC_CHANGE_RENAME) {
        EXPECT_NE(error.find(folder), std::wstring::npos);
      }
      EXPECT_TRUE(doc.Changes().empty());
      const SourceDocRecord* kept = doc.Find(L"R");
      ASSERT_NE(kept, nullptr);
      EXPECT_EQ(kept->baseFile, r.baseFile);
      EXPECT_EQ(kept->baseHeader, r.baseHeader);

      // A new record with the value is refused the same way.
      SourceDocRecord added = r;
      added.id = L"N";
      (c.kind == SRC_CHANGE_RENAME ? added.id
       : c.kind == SRC_CHANGE_FILE ? added.baseFile
                                   : added.baseHeader) = c.value;
      error.clear();
      EXPECT_FALSE(doc.AddRecord({}, Side::Base, added, &error));
      EXPECT_EQ(error, fault);
      EXPECT_EQ(doc.Records().size(), 1u);
      EXPECT_TRUE(doc.Changes().empty());
    }
  }
}

// On a copy of the example, for both editors: the document learns the
// item's folders, the record's own files pass, a file or header picked beside
// the solution is refused, one inside is taken, and the saved item opens
// again with its record.
TEST(SourceRecordLeaving, FilesOutsideTheirFolderAreRefusedOnTheExample) {
  struct Item {
    SourceDocKind kind;
    std::wstring path;
  };
  for (const Item& item : {Item{SourceDocKind::Theme, L"\\Solution\\default\\Common\\theme\\rs_list"},
                           Item{SourceDocKind::Vdd, L"\\Solution\\system\\global\\vdd\\vdf_list"}}) {
    SCOPED_TRACE(std::string(item.path.begin(), item.path.end()));
    vkt_test::TempDir dir;
    const std::wstring solution = vkt_ui_test::copyDemo(dir);
    vkt_test::ForwardingRoot root{solution};
    ASSERT_TRUE(root.Opened());
    CSourceRecordDoc doc(item.kind);
    doc.SetNodePath(item.path);
    doc.ReadModes();
    ASSERT_TRUE(doc.LoadRecords(Solution_rootNode(&root)));
    ASSERT_EQ(doc.Records().size(), 1u);
    const SourceDocRecord before = doc.Records().front();
    std::wstring error;
    EXPECT_TRUE(doc.ValueFault(SRC_CHANGE_FILE, Side::Base, before.baseFile).empty());
    EXPECT_TRUE(doc.ValueFault(SRC_CHANGE_HEADER, Side::Base, before.baseHeader).empty());

    const std::wstring outside = plat::toNativeSeparators(dir.path()) + L"/victim";
    for (const int kind : {SRC_CHANGE_FILE, SRC_CHANGE_HEADER}) {
      EXPECT_FALSE(doc.ChangeRecord(before.id, Side::Base, kind, outside, false, &error));
      EXPECT_NE(error.find(outside), std::wstring::npos);
    }
    EXPECT_FALSE(doc.ChangeRecord(before.id, Side::Base, SRC_CHANGE_RENAME, L"..\\victim", false, &error));
    EXPECT_TRUE(doc.Changes().empty());
    EXPECT_EQ(doc.Records().front().id, before.id);
    EXPECT_EQ(doc.Records().front().baseFile, before.baseFile);
    EXPECT_EQ(doc.Records().front().baseHeader, before.baseHeader);

    const std::wstring folder = before.baseFile.substr(0, before.baseFile.find_last_of(L"/\\"));
    const std::wstring inside = folder + L"/other" + before.baseFile.substr(before.baseFile.rfind(L'.'));
    ASSERT_TRUE(doc.ChangeRecord(before.id, Side::Base, SRC_CHANGE_FILE, inside, false, &error));
    ASSERT_TRUE(doc.Save(Solution_rootNode(&root), &error));
    CSourceRecordDoc again(item.kind);
    again.SetNodePath(item.path);
    ASSERT_TRUE(again.LoadRecords(Solution_rootNode(&root)));
    ASSERT_EQ(again.Records().size(), 1u);
    EXPECT_EQ(plat::resolvePath(again.Records().front().baseFile), plat::resolvePath(inside));
  }
}

// A customer project's theme item searches its own folder first when it
// builds: a customization may take an RS file and header from the customer
// project's folder, which the save writes and a reopen reads back; a file
// outside both the base project's folder and the customer's is refused.
TEST(SourceRecordLeaving, ACustomizationMayTakeItsFilesFromTheCustomerProjectsFolder) {
  vkt_test::TempDir dir;
  const std::wstring solution = vkt_ui_test::copyDemo(dir);
  const std::wstring top = solution.substr(0, solution.find_last_of(L"/\\"));
  const std::wstring own = top + L"/Gold/Common/rs/gold_main.rs";
  const std::wstring header = top + L"/Gold/Common/rs/gold_main_rs.h";
  ASSERT_TRUE(plat::createDirectories(top + L"/Gold/Common/rs"));
  ASSERT_TRUE(plat::writeFileAtomic(own, "gold\n"));
  ASSERT_TRUE(plat::writeFileAtomic(header, "#define GOLD 1\n"));
  const std::wstring item = L"\\Solution\\Gold\\Common\\theme\\rs_list";
  {
    vkt_test::ForwardingRoot root{solution};
    ASSERT_TRUE(root.Opened());
    CSourceRecordDoc doc(SourceDocKind::Theme);
    doc.SetNodePath(item);
    doc.ReadModes();
    ASSERT_TRUE(doc.LoadRecords(Solution_rootNode(&root)));
    ASSERT_EQ(doc.GetProjectMode(), Side::Delta);
    // Outside both folders: refused, naming both.
    const std::wstring outside = plat::toNativeSeparators(dir.path()) + L"/victim.rs";
    const std::wstring fault = doc.ValueFault(SRC_CHANGE_FILE, Side::Delta, outside);
    EXPECT_NE(fault.find(top + L"/default/Common"), std::wstring::npos);
    EXPECT_NE(fault.find(top + L"/Gold/Common"), std::wstring::npos);
    // The base side keeps to the base project's folder.
    EXPECT_FALSE(doc.ValueFault(SRC_CHANGE_FILE, Side::Base, own).empty());

    SourceDocRecord customized;
    customized.id = L"RS_DEMO_MAIN";
    customized.deltaFile = own;
    customized.deltaHeader = header;
    std::wstring error;
    ASSERT_TRUE(doc.AddRecord(L"RS_DEMO_MAIN", Side::Delta, customized, &error)) << plat::toUtf8(error);
    ASSERT_TRUE(doc.Save(Solution_rootNode(&root), &error)) << plat::toUtf8(error);
  }
  vkt_test::ForwardingRoot root{solution};
  ASSERT_TRUE(root.Opened());
  CSourceRecordDoc again(SourceDocKind::Theme);
  again.SetNodePath(item);
  again.ReadModes();
  ASSERT_TRUE(again.LoadRecords(Solution_rootNode(&root)));
  const SourceDocRecord* read = again.Find(L"RS_DEMO_MAIN");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(plat::resolvePath(read->deltaFile), plat::resolvePath(own));
  EXPECT_EQ(plat::resolvePath(read->deltaHeader), plat::resolvePath(header));
  EXPECT_FALSE(read->baseFile.empty());
}

}  // namespace
