// The other direction of the gate's walk: the base project's own roads as
// the studio takes them (the String ID Manager's OK, the image and theme
// editors' Save: their document models over the real model), with customer
// groups over the base project in each of their states. Each road answers
// as it does with no customer group over the base (the control), writes the
// base project's files as it does then, and after Save Solution and a
// reopen the base project and every customer group show the change (a
// customer group shows its base's records). Over a customer's customize
// file that did not load, a road may be refused: then every file is byte
// for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "client/client.h"
#include "demo_solution.h"
#include "libcommon/client_state.h"
#include "libcommon/langcode.h"
#include "model/core/xresbase.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"
#include "ui/logic/category_kinds.h"
#include "ui/logic/lang_cate_doc_model.h"
#include "ui/logic/lang_doc_model.h"
#include "ui/logic/lang_new_table.h"
#include "ui/logic/media_doc_model.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/source_record_doc.h"

namespace base_roads_walk_test {

using namespace vkt::ui;
using Files = std::map<std::string, std::string>;

// The customer groups over default\Common.
enum class Over {
  kNone,           // the control: Gold out of the solution
  kGold,           // Gold as the example has it (its own image and melody customize files; the rest taken)
  kSilverByAddAP,  // Gold, and Silver made by Add AP (Customization), saved and read again
  kSilverCut,      // as kSilverByAddAP, Silver's customize file of the road's item cut in half
  // As kSilverByAddAP, then Silver's item of the road deleted as the tree
  // deletes a customer item, saved and read again.
  kSilverItemDeleted,
};
// Silver is there and every file of it loaded: it shows the base's change.
bool showsSilver(Over over) { return over == Over::kSilverByAddAP || over == Over::kSilverItemDeleted; }
const char* OverName(Over over) {
  switch (over) {
    case Over::kNone: return "None";
    case Over::kGold: return "Gold";
    case Over::kSilverByAddAP: return "SilverByAddAP";
    case Over::kSilverCut: return "SilverCutInHalf";
    case Over::kSilverItemDeleted: return "SilverItemDeleted";
  }
  return "";
}

constexpr const wchar_t* kLang = L"\\Solution\\default\\Common\\lang";
constexpr const wchar_t* kId = L"TXT_LIL_N_COMMON_WALKED";
constexpr const wchar_t* kRenamed = L"TXT_LIL_N_COMMON_RENAMED";
constexpr const wchar_t* kOption = L"WALK_OPTION";
constexpr const wchar_t* kText = L"Walked anew";

bool hasLabel(CXResBase* root, const std::wstring& category, const std::wstring& id) {
  std::vector<CVKTLangLabel> labels;
  if (VKT_FAILED(LangCate_getLabelRecordsCommon(root, category, labels))) return false;
  return std::any_of(labels.begin(), labels.end(), [&](const CVKTLangLabel& label) { return label.id == id; });
}

// The String ID Manager over default\Common\lang: its document loaded, one
// edit, its OK (the document's save).
bool stringIdManager(CXSolutionRoot* handle, const std::function<bool(CXLangCateDocModel&)>& edit) {
  CXLangCateDocModel doc(false);
  if (!doc.Load(handle, kLang) || !edit(doc)) return false;
  return doc.Save(handle);
}
bool addId(CXLangCateDocModel& doc, const std::wstring& id) {
  std::wstring after;
  doc.FindInsertAfter(id, after, LANGCATE_GROUP_COMMON);
  return doc.AddRecord(after, Side::Base, LangCateLabel{id, {}, L"walked", {}}, LANGCATE_GROUP_COMMON, true);
}

// One road of the base project.
struct Road {
  const char* name;
  const wchar_t* item;  // the item whose customer counterpart the cut state damages
  bool strings;         // needs default's string category (and one in Gold)
  // Readies the road on the base (an ID to delete or rename), saved.
  std::function<bool(CXSolutionRoot* handle)> before = {};
  std::function<bool(CXSolutionRoot* handle)> act;
  // After the reopen, for `category` (default's or a customer group's).
  std::function<void(CXResBase* root, const std::wstring& group)> check;
  // The change shows at once, before the reopen, too.
  bool atOnce = false;
};

const wchar_t* kNewTable = L"WALKED";

// The image and melody editors' Save: a compile option of a base record.
template <class Record>
Road mediaRoad(const char* name, MediaKind kind, const wchar_t* item, const wchar_t* record,
               VKT_RESULT (*read)(CXResBase*, std::wstring_view, std::wstring_view, Side, Record*)) {
  return {
      name,
      item,
      false,
      {},
      [=](CXSolutionRoot* h) {
        CXMediaDocModel doc(kind);
        doc.Open(std::wstring(L"\\Solution\\default\\Common\\") + item);
        return doc.LoadRecords(h) && doc.UpdateRecord(record, Side::Base, MEDIA_FIELD_ADD_OPTION, kOption) &&
               doc.Save(h);
      },
      [=](CXResBase* root, const std::wstring& group) {
        Record got{};
        ASSERT_FALSE(VKT_FAILED(read(root, L"\\Solution\\" + group + L"\\Common\\" + item, record, Side::Base, &got)));
        EXPECT_NE(std::find(got.compileOptions.begin(), got.compileOptions.end(), kOption), got.compileOptions.end());
      }};
}

// The theme and VDF editors' Save: a compile option of a base record.
Road sourceRoad(const char* name, SourceDocKind kind, const wchar_t* item, const wchar_t* record) {
  return {name,
          item,
          false,
          {},
          [=](CXSolutionRoot* h) {
            CSourceRecordDoc doc(kind);
            doc.SetNodePath(std::wstring(L"\\Solution\\default\\Common\\") + item);
            if (kind == SourceDocKind::Theme)
              doc.ReadModeFromNodePath();
            else
              doc.ReadModes();
            std::wstring error;
            return doc.LoadRecords(Solution_rootNode(h)) &&
                   doc.ChangeRecord(record, Side::Base, SRC_CHANGE_ADD_OPTION, kOption) &&
                   doc.Save(Solution_rootNode(h), &error);
          },
          [=](CXResBase* root, const std::wstring& group) {
            const std::wstring path = L"\\Solution\\" + group + L"\\Common\\" + item;
            std::deque<std::wstring> options;
            if (kind == SourceDocKind::Theme)
              ThemeItem_getRecordCO(root, path, Side::Base, L"default", record, options);
            else
              VDDItem_getRecordCO(root, path, Side::Base, record, options);
            EXPECT_NE(std::find(options.begin(), options.end(), kOption), options.end());
          }};
}

const std::vector<Road>& roads() {
  static const std::vector<Road> all = {
      {"StringIdAdd",
       L"lang\\ENGLISH",
       true,
       {},
       [](CXSolutionRoot* h) { return stringIdManager(h, [](CXLangCateDocModel& d) { return addId(d, kId); }); },
       [](CXResBase* root, const std::wstring& group) {
         EXPECT_TRUE(hasLabel(root, L"\\Solution\\" + group + L"\\Common\\lang", kId));
       }},
      {"StringIdDelete", L"lang\\ENGLISH", true,
       [](CXSolutionRoot* h) { return stringIdManager(h, [](CXLangCateDocModel& d) { return addId(d, kId); }); },
       [](CXSolutionRoot* h) {
         return stringIdManager(
             h, [](CXLangCateDocModel& d) { return d.DeleteRecord(kId, Side::Base, LANGCATE_GROUP_COMMON); });
       },
       [](CXResBase* root, const std::wstring& group) {
         EXPECT_FALSE(hasLabel(root, L"\\Solution\\" + group + L"\\Common\\lang", kId));
       }},
      {"StringIdRename", L"lang\\ENGLISH", true,
       [](CXSolutionRoot* h) { return stringIdManager(h, [](CXLangCateDocModel& d) { return addId(d, kId); }); },
       [](CXSolutionRoot* h) {
         return stringIdManager(
             h, [](CXLangCateDocModel& d) { return d.ModifyRecord(kId, Side::Base, LANGCATE_FIELD_RENAME, kRenamed); });
       },
       [](CXResBase* root, const std::wstring& group) {
         const std::wstring category = L"\\Solution\\" + group + L"\\Common\\lang";
         EXPECT_FALSE(hasLabel(root, category, kId));
         EXPECT_TRUE(hasLabel(root, category, kRenamed));
       }},
      // The string editor's Save of default's ENGLISH: the text of one ID,
      // which no customer table customizes, so each shows the base's.
      {"StringTableEditorSave", L"lang\\ENGLISH", true,
       [](CXSolutionRoot* h) { return stringIdManager(h, [](CXLangCateDocModel& d) { return addId(d, kId); }); },
       [](CXSolutionRoot* h) {
         CXLangDocModel doc(false);
         return doc.Load(h, std::wstring(kLang) + L"\\ENGLISH") &&
                doc.ChangeRecord(kId, Side::Base, LANG_OP_SET_STRING, LangStoredForm(kText, LangEscapeMode()), false) &&
                doc.Save(h);
       },
       [](CXResBase* root, const std::wstring& group) {
         std::wstring base, delta;
         ASSERT_EQ(LangItem_getStringByID(root, L"\\Solution\\" + group + L"\\Common\\lang\\ENGLISH", kId, base, delta),
                   VKT_SUCCESS);
         EXPECT_EQ(LangReadable(base), kText) << "in " << plat::toUtf8(group);
         EXPECT_EQ(delta, L"") << "in " << plat::toUtf8(group);
       },
       true},
      // The workspace's New String Table: every project's string category
      // that has a file of its own takes the table at once.
      {"NewStringTable",
       L"lang\\ENGLISH",
       true,
       {},
       [](CXSolutionRoot* h) {
         const std::vector<std::wstring> codes = NewLangCodeChoices(h);
         if (codes.empty()) return false;
         const NewLangOutcome out = CreateNewLangTable(h, kNewTable, codes.front(), {}, {});
         return !out.stayOpen;
       },
       [](CXResBase* root, const std::wstring& group) {
         EXPECT_NE(root->FindNode(L"\\Solution\\" + group + L"\\Common\\lang\\" + kNewTable), nullptr)
             << "in " << plat::toUtf8(group);
       },
       true},
      mediaRoad<CVKTImageRecord>("ImageEditorSave", MediaKind::Image, L"image\\image_list", L"IMG_SETUP",
                                 &ImageItem_getRecord),
      mediaRoad<CVKTMelodyRecord>("MelodyEditorSave", MediaKind::Melody, L"melody\\melody_list", L"MELODY_CHIME",
                                  &MelodyItem_getRecord),
      sourceRoad("ThemeEditorSave", SourceDocKind::Theme, L"theme\\rs_list", L"RS_DEMO_MAIN"),
      sourceRoad("VdfEditorSave", SourceDocKind::Vdd, L"vdd\\vdf_list", L"VDD_DEMO_MAIN"),
  };
  return all;
}

struct Case {
  std::size_t road;
  Over over;
};
void PrintTo(const Case& c, std::ostream* out) { *out << roads()[c.road].name << " over " << OverName(c.over); }

class BaseRoads : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    vkt_test::copyProgramFiles(std::filesystem::path(plat::toUtf8(dir.path())));
    LangCode_load();
  }
  void TearDown() override {
    vkt::ui::ReleaseSolutionHandle();
    LangCode_clear();
  }
  CXSolutionRoot* handle() { return GetSolutionHandle(); }
  CXResBase* root() { return Solution_rootNode(handle()); }
  std::wstring folder() const { return solution.substr(0, solution.rfind(L'/')); }
  void reopen() {
    vkt::ui::ReleaseSolutionHandle();
    ASSERT_EQ(Solution_open(vkt::ui::CreateSolutionHandle(), solution), VKT_SUCCESS);
  }
  void saveAllAndReopen() {
    ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
    reopen();
  }
  Files files() const {
    Files all = vkt_test::treeContents(folder());
    std::erase_if(all, [](const auto& file) {
      return file.first.find("/out_cus/") != std::string::npos || file.first.find("/out_data/") != std::string::npos;
    });
    return all;
  }
  // A fresh copy with the customer groups of `over` over default\Common,
  // open, the road readied.
  void prepare(const Road& road, Over over) {
    vkt::ui::ReleaseSolutionHandle();
    std::filesystem::remove_all(std::filesystem::path(plat::toUtf8(dir.path())) / "demo");
    solution = vkt_ui_test::copyDemo(dir);
    if (over == Over::kNone) {
      std::string text;
      ASSERT_TRUE(plat::readFile(solution, text));
      const std::string gold = "\t\t\t<res_group name=\"Gold\">.\\Gold</res_group>\r\n";
      ASSERT_NE(text.find(gold), std::string::npos);
      text.erase(text.find(gold), gold.size());
      ASSERT_TRUE(plat::writeFileAtomic(solution, text));
    }
    reopen();
    if (HasFatalFailure()) return;
    _VKT_NODE_INFO info{};
    if (road.strings) {
      ASSERT_EQ(Project_CreateCate(root(), L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
      if (over != Over::kNone) {
        ASSERT_EQ(Project_CreateCate(root(), L"\\Solution\\Gold\\Common", L"lang", info), VKT_SUCCESS);
      }
      saveAllAndReopen();
    }
    if (hasSilver(over)) {
      ASSERT_EQ(Solution_newItem(root(), L"Silver"), VKT_SUCCESS);
      ASSERT_EQ(ResGroup_NewCustomizationAP(root(), L"\\Solution\\Silver", L"Common"), VKT_SUCCESS);
      saveAllAndReopen();
    }
    if (HasFatalFailure()) return;
    if (over == Over::kSilverItemDeleted) {
      const std::wstring item = std::wstring(L"\\Solution\\Silver\\Common\\") + road.item;
      deleteCustomerItem(item);
      if (HasFatalFailure()) return;
      saveAllAndReopen();
      if (HasFatalFailure()) return;
      // Its customizations gone, Silver shows the base's item (a string
      // table with the empty customize file the open gives every table of
      // a customer project).
      const CXResBase* shown = root()->FindNode(item);
      ASSERT_TRUE(shown != nullptr && !shown->CustomizesAnything()) << plat::toUtf8(item);
    }
    if (road.before) {
      ASSERT_TRUE(road.before(handle()));
      saveAllAndReopen();
    }
    if (over == Over::kSilverCut) {
      const CXResBase* item = root()->FindNode(std::wstring(L"\\Solution\\Silver\\Common\\") + road.item);
      ASSERT_TRUE(item != nullptr && item->HasDeltaFile());
      const std::wstring file = item->GetFilePath(Side::Delta);
      vkt::ui::ReleaseSolutionHandle();
      std::string text;
      ASSERT_TRUE(plat::readFile(file, text));
      ASSERT_TRUE(plat::writeFileAtomic(file, text.substr(0, text.size() / 2)));
      reopen();
    }
  }
  static bool hasSilver(Over over) { return showsSilver(over) || over == Over::kSilverCut; }
  // The tree's delete of a customer item: its kind's delete call with the
  // item's node path, said without a word of error.
  void deleteCustomerItem(const std::wstring& path) {
    const CXResBase* item = root()->FindNode(path);
    ASSERT_TRUE(item != nullptr && item->HasDeltaFile()) << plat::toUtf8(path);
    const CategoryUi* kind = categoryUiOf(item->GetCateType());
    ASSERT_TRUE(kind != nullptr && kind->ops.deleteItem != nullptr);
    vkt_test::UiMessages messages;
    ASSERT_TRUE(kind->ops.deleteItem(root(), path)) << plat::toUtf8(path);
    for (const auto& entry : messages.entries)
      if (entry.text.find(L"[Error]") != std::wstring::npos) ADD_FAILURE() << plat::toUtf8(entry.text);
    // The item's own customize file went with it: the model holds the
    // base's item in its place, or (a string table) no table until the
    // next open.
    const CXResBase* left = root()->FindNode(path);
    EXPECT_TRUE(left == nullptr || !left->HasDeltaFile()) << plat::toUtf8(path);
  }
  // The road's answer, the files it changed after Save Solution.
  struct Taken {
    bool answer = false;
    std::vector<std::wstring> errors;
    Files before, after;
  };
  Taken take(const Road& road) {
    Taken taken;
    taken.before = files();
    {
      vkt_test::UiMessages messages;
      taken.answer = road.act(handle());
      EXPECT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
      for (const auto& entry : messages.entries)
        if (entry.text.find(L"[Error]") != std::wstring::npos) taken.errors.push_back(entry.text);
    }
    taken.after = files();
    return taken;
  }
  static Files baseOf(const Files& all) {
    Files base;
    for (const auto& [name, bytes] : all)
      if (name.starts_with("default/")) base[name] = bytes;
    return base;
  }

  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope programDir{dir.path()};
  std::wstring solution;
};

TEST_P(BaseRoads, AnswersAsWithNoCustomerGroupAndEveryGroupShowsTheChange) {
  const Road& road = roads()[GetParam().road];
  const Over over = GetParam().over;
  prepare(road, Over::kNone);
  if (HasFatalFailure()) return;
  const Taken control = take(road);
  ASSERT_TRUE(control.answer) << "the control road answers success";
  const Files baseAlone = baseOf(control.after);

  prepare(road, over);
  if (HasFatalFailure()) return;
  const Taken taken = take(road);
  if (over == Over::kSilverCut && !taken.answer) {
    // A refusal over the customize file that did not load, said by naming
    // that file: nothing changed.
    ASSERT_FALSE(taken.errors.empty()) << "a refusal says why";
    for (const std::wstring& line : taken.errors)
      EXPECT_TRUE(line.find(L"/Silver/") != std::wstring::npos && line.find(L"did not load") != std::wstring::npos)
          << plat::toUtf8(line);
    EXPECT_EQ(vkt_test::changedContents(taken.before, taken.after), std::vector<std::string>{});
    return;
  }
  for (const std::wstring& line : taken.errors) ADD_FAILURE() << plat::toUtf8(line);
  EXPECT_TRUE(taken.answer) << "the road with customer groups over the base";
  // The base project's files as the control wrote them.
  const Files base = baseOf(taken.after);
  EXPECT_EQ(vkt_test::changedContents(baseAlone, base), std::vector<std::string>{});
  if (road.atOnce) {
    road.check(root(), L"default");
    if (over != Over::kNone) road.check(root(), L"Gold");
    if (showsSilver(over)) road.check(root(), L"Silver");
  }
  reopen();
  if (HasFatalFailure()) return;
  road.check(root(), L"default");
  if (over != Over::kNone) road.check(root(), L"Gold");
  if (showsSilver(over)) road.check(root(), L"Silver");
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (std::size_t road = 0; road < roads().size(); ++road)
    for (const Over over : {Over::kGold, Over::kSilverByAddAP, Over::kSilverCut, Over::kSilverItemDeleted})
      all.push_back({road, over});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Roads, BaseRoads, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(roads()[info.param.road].name) + "_" + OverName(info.param.over);
                         });

}  // namespace base_roads_walk_test
