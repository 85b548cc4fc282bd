// A customer project's "Add <group> (On Default)" on a melody record with a
// tune from outside its melody folder, as the melody editor's document sends
// it: the save copies the tune into the customer's melody folder and the
// record names the copy, there after a reopen, and default's files stay byte
// for byte. Gold with its own customize file, Gold after "Delete Gold" on a
// customized record, Gold after its melody_list was deleted (its first
// customization makes the customize file), and a group made by Add AP
// (Customization).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "client/client.h"
#include "demo_solution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"
#include "ui/logic/media_doc_model.h"
#include "ui/logic/ui_client.h"

namespace media_customization_copy {

using namespace vkt::ui;
namespace fs = std::filesystem;

CXResBase* root() { return Solution_rootNode(GetSolutionHandle()); }

// "Add <group> (On Default)" on the record `id` with the file `chosen`: the
// dialog's values over the base record's, as the editor adds them.
bool addOnDefault(CXMediaDocModel& doc, const std::wstring& id, const std::wstring& chosen) {
  VKT_MEDIA_DOCRECORD base;
  if (!doc.GetRecord(id, base)) return false;
  MediaRecordData data;
  data.id = id;
  data.file = chosen;
  data.type = base.base.type;
  data.textId = base.base.textId;
  data.description = base.base.description;
  data.clientMode = base.base.clientMode;
  return doc.AddRecord(Side::Delta, data);
}

class MediaCustomizationCopy : public vkt_ui_test::ProgramDemo {
 protected:
  std::wstring full(const std::string& relative) const { return plat::fromUtf8((demo() / relative).string()); }
};

TEST_F(MediaCustomizationCopy, ATuneFromOutsideIsCopiedIntoTheCustomersMelodyFolder) {
  struct State {
    const char* name;
    std::wstring group;
    std::wstring id;
    // Made before the editor opens; true when it took.
    std::function<bool()> before;
    // What the editor does on the record before "Add <group> (On Default)".
    std::function<bool(CXMediaDocModel&)> first;
  };
  const std::vector<State> states = {
      {"Gold's own customize file", L"Gold", L"MELODY_CHIME", [] { return true; },
       [](CXMediaDocModel&) { return true; }},
      {"after Delete Gold", L"Gold", L"MELODY_HELLO", [] { return true; },
       [](CXMediaDocModel& doc) { return doc.RemoveRecord(L"MELODY_HELLO", Side::Delta); }},
      {"after Gold's melody_list was deleted", L"Gold", L"MELODY_CHIME",
       [] { return MelodyCate_deleteItem(root(), L"\\Solution\\Gold\\Common\\melody\\melody_list"); },
       [](CXMediaDocModel&) { return true; }},
      {"a group made by Add AP (Customization)", L"Copper", L"MELODY_CHIME",
       [] {
         return Solution_newItem(root(), L"Copper") == VKT_SUCCESS &&
                ResGroup_NewCustomizationAP(root(), L"\\Solution\\Copper", L"Common") == VKT_SUCCESS &&
                Solution_saveAll(root()) == VKT_SUCCESS;
       },
       [](CXMediaDocModel&) { return true; }},
  };
  struct Tune {
    const char* name;
    bool outside;          // below the test's folder, not the solution's
    std::string relative;  // below that folder
  };
  const std::vector<Tune> tunes = {
      {"a tune outside the solution", true, "elsewhere/outside_tune.mid"},
      {"default's extra.mid", false, "default/Common_Res/melody/extra.mid"},
  };
  const fs::path elsewhere = fs::path(plat::toUtf8(dir.path())) / "elsewhere";
  const auto customize = [&](const State& state, const Tune& tune) {
    vkt::ui::ReleaseSolutionHandle();
    fs::remove_all(demo());
    fs::remove_all(elsewhere);
    vkt_test::copyExampleSolution(demo());
    fs::create_directories(elsewhere);
    ASSERT_TRUE(plat::writeFileAtomic(plat::fromUtf8((elsewhere / "outside_tune.mid").string()), "MThd outside"));
    reopen();
    ASSERT_TRUE(state.before());
    const std::wstring chosen = tune.outside
                                    ? plat::fromUtf8((fs::path(plat::toUtf8(dir.path())) / tune.relative).string())
                                    : full(tune.relative);
    std::string chosenBytes;
    ASSERT_TRUE(plat::readFile(chosen, chosenBytes));
    const auto defaults = vkt_test::treeContents(full("default"));

    const std::wstring item = L"\\Solution\\" + state.group + L"\\Common\\melody\\melody_list";
    {
      CXMediaDocModel doc(MediaKind::Melody);
      doc.Open(item);
      ASSERT_TRUE(doc.LoadRecords(GetSolutionHandle()));
      ASSERT_TRUE(state.first(doc));
      ASSERT_TRUE(addOnDefault(doc, state.id, chosen));
      EXPECT_TRUE(doc.Save(GetSolutionHandle()));
    }

    reopen();
    const std::wstring name = plat::fromUtf8(fs::path(tune.relative).filename().string());
    const std::wstring copy = full(plat::toUtf8(state.group) + "/Common_Res/melody/" + plat::toUtf8(name));
    CVKTMelodyRecord record;
    ASSERT_EQ(MelodyItem_getRecord(root(), item, state.id, Side::Delta, &record), VKT_SUCCESS);
    EXPECT_TRUE(plat::isSamePath(record.file, copy)) << plat::toUtf8(record.file);
    std::string copied;
    EXPECT_TRUE(plat::readFile(copy, copied));
    EXPECT_EQ(copied, chosenBytes);
    EXPECT_EQ(vkt_test::changedContents(defaults, vkt_test::treeContents(full("default"))), std::vector<std::string>{});
  };
  for (const State& state : states) {
    for (const Tune& tune : tunes) {
      SCOPED_TRACE(std::string(state.name) + ", " + tune.name);
      customize(state, tune);
    }
  }
  fs::remove_all(elsewhere);
}

// A tune chosen from elsewhere whose name a file in the customer's melody
// folder has already: that file may be another record's, so it is never
// written over. Other bytes refuse the save by name, every file as it was;
// the same bytes need no copy, and the record names that file.
TEST_F(MediaCustomizationCopy, AFileOfTheChosenNameInTheCustomersFolderIsNeverWrittenOver) {
  struct Row {
    const char* name;
    std::string kept;  // the bytes of Gold's clash.mid before the change
    bool takes;
  };
  const std::vector<Row> rows = {{"other bytes", "MThd kept", false}, {"the same bytes", "MThd chosen", true}};
  const fs::path elsewhere = fs::path(plat::toUtf8(dir.path())) / "elsewhere";
  const std::wstring item = L"\\Solution\\Gold\\Common\\melody\\melody_list";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vkt::ui::ReleaseSolutionHandle();
    fs::remove_all(demo());
    fs::remove_all(elsewhere);
    vkt_test::copyExampleSolution(demo());
    fs::create_directories(elsewhere);
    const std::wstring chosen = plat::fromUtf8((elsewhere / "clash.mid").string());
    const std::wstring kept = full("Gold/Common_Res/melody/clash.mid");
    ASSERT_TRUE(plat::writeFileAtomic(chosen, "MThd chosen"));
    ASSERT_TRUE(plat::writeFileAtomic(kept, row.kept));
    reopen();
    const auto before = vkt_test::treeContents(plat::fromUtf8(demo().string()));
    bool saved = false;
    vkt_test::UiMessages messages;
    {
      CXMediaDocModel doc(MediaKind::Melody);
      doc.Open(item);
      ASSERT_TRUE(doc.LoadRecords(GetSolutionHandle()));
      ASSERT_TRUE(addOnDefault(doc, L"MELODY_CHIME", chosen));
      saved = doc.Save(GetSolutionHandle());
    }
    EXPECT_EQ(saved, row.takes);
    std::string bytes;
    EXPECT_TRUE(plat::readFile(kept, bytes));
    EXPECT_EQ(bytes, row.kept);
    if (!row.takes) {
      EXPECT_TRUE(messages.Has(L"holds another file named clash.mid already, which is not written over"));
      EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(plat::fromUtf8(demo().string()))),
                std::vector<std::string>{});
      continue;
    }
    reopen();
    CVKTMelodyRecord record;
    ASSERT_EQ(MelodyItem_getRecord(root(), item, L"MELODY_CHIME", Side::Delta, &record), VKT_SUCCESS);
    EXPECT_TRUE(plat::isSamePath(record.file, kept)) << plat::toUtf8(record.file);
  }
  fs::remove_all(elsewhere);
}

}  // namespace media_customization_copy
