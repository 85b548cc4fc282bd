// What a customer project's editors send, on copies of the example, through
// the client: a change is written by the item's save and there after a
// reopen, or refused by name with every file of the copy byte for byte.
// Gold takes its theme and view-definition categories from its base project
// without customize files of its own and has its own image and melody ones;
// Silver is made as the studio's Add Theme (Customization) and Add AP
// (Customization) make it. The string tables are made for the rows that
// need them. The base project's files never change.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "client/client.h"
#include "model/media/vkt_media_sync.h"
#include "support/example_solution.h"
#include "support/record_edits.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

using Contents = std::map<std::string, std::string>;

enum class Kind { Image, Melody, Theme, Vdd };

// The theme and view-definition change lists' actions used here.
constexpr std::uint32_t kAddAfter = 2, kDelete = 3, kEnable = 4, kDisable = 5, kHeader = 8, kAddOption = 10;

const wchar_t* itemOf(Kind kind) {
  switch (kind) {
    case Kind::Image: return L"image\\image_list";
    case Kind::Melody: return L"melody\\melody_list";
    case Kind::Theme: return L"theme\\rs_list";
    case Kind::Vdd: return L"vdd\\vdf_list";
  }
  return L"";
}

// One entry of `kind`'s change list: `action` (the media or the source
// numbering) on record `id` with `value`, on `side`.
VKT_RESULT send(CXSolutionRoot* solution, Kind kind, const std::wstring& path, std::uint32_t action,
                const wchar_t* id, const wchar_t* value, Side side) {
  if (kind == Kind::Theme || kind == Kind::Vdd)
    return vkt_test::syncSourceRecord(solution, path, action, id, value, side);
  return vkt_test::syncMediaRecord(solution, path, action, id, value, side);
}

VKT_RESULT save(CXSolutionRoot* solution, Kind kind, const std::wstring& path) {
  switch (kind) {
    case Kind::Image: return ImageItem_save(solution, path);
    case Kind::Melody: return MelodyItem_save(solution, path);
    case Kind::Theme: return ThemeItem_save(solution, path);
    case Kind::Vdd: return VDDItem_save(solution, path);
  }
  return VKT_ERR_UNSUCCESSFUL;
}

std::vector<std::wstring> recordsOf(CXSolutionRoot* solution, Kind kind, const std::wstring& path) {
  std::vector<std::wstring> ids;
  if (kind == Kind::Image) ImageItem_getRecordList(solution, path, ids);
  if (kind == Kind::Melody) MelodyItem_getRecordList(solution, path, ids);
  if (kind == Kind::Theme) ThemeItem_getRecordList(solution, path, L"default", ids);
  if (kind == Kind::Vdd) VDDItem_getList(solution, path, ids);
  return ids;
}

// What record `id` (one the item lists) holds on the customize side: its
// options and whether it is switched off (false when the item cannot answer).
struct CustomizeSide {
  std::deque<std::wstring> options;
  bool disabled = false;
};
bool customizeSide(CXSolutionRoot* solution, Kind kind, const std::wstring& path, const std::wstring& id,
                   CustomizeSide& out) {
  if (kind == Kind::Image || kind == Kind::Melody) {
    // The active side; a record switched off has none.
    CVKTImageRecord image;
    CVKTMelodyRecord melody;
    out.disabled = VKT_FAILED(kind == Kind::Image ? ImageItem_getRecord(solution, path, id, Side::Active, &image)
                                                  : MelodyItem_getRecord(solution, path, id, Side::Active, &melody));
    out.options = kind == Kind::Image ? image.compileOptions : melody.compileOptions;
    return true;
  }
  if (kind == Kind::Theme)
    return !VKT_FAILED(ThemeItem_getRecordCO(solution, path, Side::Delta, L"default", id, out.options));
  _VKT_VDD_RECORD record{};
  plat::copyToField(record.id, 256, id);
  if (VKT_FAILED(VDDItem_getRecord(solution, path, record))) return false;
  out.disabled = record.disabled != 0;
  return !VKT_FAILED(VDDItem_getRecordCO(solution, path, Side::Delta, id, out.options));
}

// What a row changes and what must hold after the reopen.
enum class Change { CustomizeOption, BaseOption, AddCustomerRecord, Disable, Enable, DeleteCustomization, DeleteBase };

struct Row {
  const char* name;
  Kind kind;
  const wchar_t* group;  // Gold or Silver
  Change change;
  const wchar_t* record;  // the base record it touches
  bool written;           // false: refused by name, nothing changes
};

constexpr const wchar_t* kOption = L"CUSTOMER_OPTION";
constexpr const wchar_t* kNewRecord = L"CUSTOMER_RECORD";

// clang-format off
const Row kRows[] = {
    {"Image_Gold_CustomizeOption", Kind::Image, L"Gold", Change::CustomizeOption, L"IMG_SETUP", true},
    {"Image_Gold_BaseOption", Kind::Image, L"Gold", Change::BaseOption, L"IMG_SETUP", false},
    {"Image_Gold_AddCustomerRecord", Kind::Image, L"Gold", Change::AddCustomerRecord, L"IMG_LOGO", true},
    {"Image_Gold_Disable", Kind::Image, L"Gold", Change::Disable, L"IMG_SETUP", true},
    {"Image_Gold_Enable", Kind::Image, L"Gold", Change::Enable, L"IMG_BUSY", true},
    {"Image_Gold_DeleteCustomization", Kind::Image, L"Gold", Change::DeleteCustomization, L"IMG_LOGO", true},
    {"Image_Gold_DeleteBase", Kind::Image, L"Gold", Change::DeleteBase, L"IMG_SETUP", false},
    {"Image_Silver_CustomizeOption", Kind::Image, L"Silver", Change::CustomizeOption, L"IMG_LOGO", true},
    {"Image_Silver_BaseOption", Kind::Image, L"Silver", Change::BaseOption, L"IMG_LOGO", false},
    {"Melody_Gold_CustomizeOption", Kind::Melody, L"Gold", Change::CustomizeOption, L"MELODY_CHIME", true},
    {"Melody_Gold_BaseOption", Kind::Melody, L"Gold", Change::BaseOption, L"MELODY_CHIME", false},
    {"Melody_Gold_Disable", Kind::Melody, L"Gold", Change::Disable, L"MELODY_CHIME", true},
    {"Melody_Gold_DeleteBase", Kind::Melody, L"Gold", Change::DeleteBase, L"MELODY_CHIME", false},
    {"Melody_Silver_CustomizeOption", Kind::Melody, L"Silver", Change::CustomizeOption, L"MELODY_HELLO", true},
    {"Melody_Silver_BaseOption", Kind::Melody, L"Silver", Change::BaseOption, L"MELODY_HELLO", false},
    {"Theme_Gold_CustomizeOption", Kind::Theme, L"Gold", Change::CustomizeOption, L"RS_DEMO_MAIN", true},
    {"Theme_Gold_BaseOption", Kind::Theme, L"Gold", Change::BaseOption, L"RS_DEMO_MAIN", false},
    {"Theme_Gold_AddCustomerRecord", Kind::Theme, L"Gold", Change::AddCustomerRecord, L"RS_DEMO_MAIN", false},
    {"Theme_Gold_DeleteBase", Kind::Theme, L"Gold", Change::DeleteBase, L"RS_DEMO_MAIN", false},
    {"Theme_Silver_CustomizeOption", Kind::Theme, L"Silver", Change::CustomizeOption, L"RS_DEMO_MAIN", true},
    {"Theme_Silver_BaseOption", Kind::Theme, L"Silver", Change::BaseOption, L"RS_DEMO_MAIN", false},
    {"Vdd_Gold_CustomizeOption", Kind::Vdd, L"Gold", Change::CustomizeOption, L"VDD_DEMO_MAIN", true},
    {"Vdd_Gold_BaseOption", Kind::Vdd, L"Gold", Change::BaseOption, L"VDD_DEMO_MAIN", false},
    {"Vdd_Gold_AddCustomerRecord", Kind::Vdd, L"Gold", Change::AddCustomerRecord, L"VDD_DEMO_MAIN", true},
    {"Vdd_Gold_Disable", Kind::Vdd, L"Gold", Change::Disable, L"VDD_DEMO_MAIN", true},
    {"Vdd_Gold_DeleteBase", Kind::Vdd, L"Gold", Change::DeleteBase, L"VDD_DEMO_MAIN", false},
    {"Vdd_Silver_CustomizeOption", Kind::Vdd, L"Silver", Change::CustomizeOption, L"VDD_DEMO_MAIN", true},
    {"Vdd_Silver_BaseOption", Kind::Vdd, L"Silver", Change::BaseOption, L"VDD_DEMO_MAIN", false},
    {"Vdd_Silver_Disable", Kind::Vdd, L"Silver", Change::Disable, L"VDD_DEMO_MAIN", true},
};
// clang-format on

// The row's change list as the customer project's editor sends it.
VKT_RESULT sendChange(CXSolutionRoot* solution, const Row& row, const std::wstring& path,
                      const std::wstring& picture, const std::wstring& header) {
  const bool media = row.kind == Kind::Image || row.kind == Kind::Melody;
  switch (row.change) {
    case Change::CustomizeOption:
    case Change::BaseOption:
      return send(solution, row.kind, path, media ? SYNC_ADD_OPTION : kAddOption, row.record, kOption,
                  row.change == Change::BaseOption ? Side::Base : Side::Delta);
    case Change::AddCustomerRecord: {
      const VKT_RESULT added =
          send(solution, row.kind, path, media ? SYNC_ADD_AFTER : kAddAfter, row.record, kNewRecord, Side::Delta);
      // A customer record needs values of its own: a picture of the
      // customer's, a view definition's header.
      if (VKT_FAILED(added)) return added;
      if (row.kind == Kind::Image)
        return send(solution, row.kind, path, SYNC_SET_FILE, kNewRecord, picture.c_str(), Side::Delta);
      if (row.kind == Kind::Vdd)
        return send(solution, row.kind, path, kHeader, kNewRecord, header.c_str(), Side::Delta);
      return added;
    }
    case Change::Disable:
      return send(solution, row.kind, path, media ? SYNC_DISABLE : kDisable, row.record, L"", Side::Delta);
    case Change::Enable:
      return send(solution, row.kind, path, media ? SYNC_ENABLE : kEnable, row.record, L"", Side::Delta);
    case Change::DeleteCustomization:
    case Change::DeleteBase:
      return send(solution, row.kind, path, media ? SYNC_REMOVE : kDelete, row.record, L"",
                  row.change == Change::DeleteBase ? Side::Base : Side::Delta);
  }
  return VKT_ERR_UNSUCCESSFUL;
}

// The row's change is there in the item as it reads now.
void expectThere(CXSolutionRoot* solution, const Row& row, const std::wstring& path) {
  const std::vector<std::wstring> ids = recordsOf(solution, row.kind, path);
  if (row.change == Change::AddCustomerRecord) {
    EXPECT_NE(std::find(ids.begin(), ids.end(), kNewRecord), ids.end());
    return;
  }
  ASSERT_NE(std::find(ids.begin(), ids.end(), row.record), ids.end());
  CustomizeSide side;
  ASSERT_TRUE(customizeSide(solution, row.kind, path, row.record, side));
  switch (row.change) {
    case Change::CustomizeOption:
      EXPECT_NE(std::find(side.options.begin(), side.options.end(), kOption), side.options.end());
      break;
    case Change::Disable: EXPECT_TRUE(side.disabled); break;
    case Change::Enable: EXPECT_FALSE(side.disabled); break;
    case Change::DeleteCustomization: {
      // Gold's own logo goes: the record reads its base file again.
      CVKTImageRecord record;
      ASSERT_FALSE(VKT_FAILED(ImageItem_getRecord(solution, path, row.record, Side::Active, &record)));
      EXPECT_EQ(record.file.find(L"gold_logo"), std::wstring::npos) << plat::toUtf8(record.file);
      break;
    }
    default: break;
  }
}

class CustomerCopy : public vkt_test::ExampleCopyTest {
 protected:
  void TearDown() override {
    if (solution) Solution_close(&solution);
    vkt_test::ExampleCopyTest::TearDown();
  }
  void reopen() {
    if (solution) Solution_close(&solution);
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    solution = open(answer);
    ASSERT_EQ(answer, VKT_SUCCESS);
  }
  // Silver made and saved as the studio makes it, the copy opened again.
  void addSilver() {
    ASSERT_EQ(Solution_newItem(solution, L"Silver"), VKT_SUCCESS);
    ASSERT_EQ(ResGroup_NewCustomizationAP(solution, L"\\Solution\\Silver", L"Common"), VKT_SUCCESS);
    ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    reopen();
  }
  // The files of the base groups, which no customer edit writes.
  Contents baseFiles() const {
    Contents files = vkt_test::treeContents(root);
    std::erase_if(files, [](const auto& file) {
      return file.first.find("default/") == std::string::npos && file.first.find("system/") == std::string::npos;
    });
    return files;
  }

  CXSolutionRoot* solution = nullptr;
};

class CustomerEdits : public CustomerCopy, public ::testing::WithParamInterface<Row> {};

TEST_P(CustomerEdits, IsWrittenByTheItemsSaveOrRefusedByName) {
  const Row& row = GetParam();
  freshCopy();
  reopen();
  if (std::wstring(row.group) == L"Silver") addSilver();
  const std::wstring path = std::wstring(L"\\Solution\\") + row.group + L"\\Common\\" + itemOf(row.kind);
  const Contents before = vkt_test::treeContents(root);
  const Contents base = baseFiles();

  vkt_test::UiMessages messages;
  const VKT_RESULT sent = sendChange(solution, row, path, at(L"Gold/Common_Res/image/gold_logo.png"),
                                    at(std::wstring(row.group) + L"/Common/vdd/customer_vdf.h"));
  if (!row.written) {
    EXPECT_TRUE(VKT_FAILED(sent));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].severity, 3u);
    const wchar_t* named = row.change == Change::AddCustomerRecord ? kNewRecord : row.record;
    EXPECT_NE(messages.entries[0].text.find(named), std::wstring::npos) << plat::toUtf8(messages.entries[0].text);
    EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(root)), std::vector<std::string>{});
    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(root)), std::vector<std::string>{});
    return;
  }
  ASSERT_EQ(sent, VKT_SUCCESS);
  // The editor's Ctrl+S saves the item alone.
  ASSERT_EQ(save(solution, row.kind, path), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedContents(base, baseFiles()), std::vector<std::string>{});
  reopen();
  expectThere(solution, row, path);
  EXPECT_EQ(vkt_test::changedContents(base, baseFiles()), std::vector<std::string>{});
}

// The customize files a first customization made go again when the
// solution closes without the save that would list them: the next open
// finds the customer project as it was, the category still its base's.
TEST_F(CustomerCopy, AFirstCustomizationNotSavedIsTakenBackAtTheClose) {
  for (const Kind kind : {Kind::Theme, Kind::Vdd}) {
    SCOPED_TRACE(kind == Kind::Theme ? "theme" : "view definitions");
    freshCopy();
    reopen();
    const Contents before = vkt_test::treeContents(root);
    const std::wstring path = std::wstring(L"\\Solution\\Gold\\Common\\") + itemOf(kind);
    const wchar_t* record = kind == Kind::Theme ? L"RS_DEMO_MAIN" : L"VDD_DEMO_MAIN";
    ASSERT_EQ(send(solution, kind, path, kAddOption, record, kOption, Side::Delta), VKT_SUCCESS);
    EXPECT_NE(vkt_test::changedContents(before, vkt_test::treeContents(root)), std::vector<std::string>{});
    Solution_close(&solution);
    EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(root)), std::vector<std::string>{});
    reopen();
    EXPECT_FALSE(Solution_rootNode(solution)->FindNode(path)->HasDeltaFile());
  }
}

INSTANTIATE_TEST_SUITE_P(KindStateChange, CustomerEdits, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A customer project's string tables: a base label's text customized
// through the string editor's call is written into the customer's
// customize file; a text sent for the base side, and a base label removed
// or renamed in a customer table (the label list its save never writes),
// are refused by name.
struct StringRow {
  const char* name;
  const wchar_t* group;
  enum class State { OwnCategory, MadeByAddAP, TakenFromBase } state;
  Side side;  // Base: the change is refused
  std::uint32_t action = VKT_LANG_ACT_SET_STRING;
};

class CustomerStringEdits : public CustomerCopy, public ::testing::WithParamInterface<StringRow> {};

TEST_P(CustomerStringEdits, AreWrittenOrRefusedByName) {
  const StringRow& row = GetParam();
  freshCopy();
  reopen();
  const std::wstring defaultLang = L"\\Solution\\default\\Common\\lang";
  _VKT_NODE_INFO info{};
  ASSERT_EQ(Project_CreateCate(solution, L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
  if (row.state == StringRow::State::OwnCategory) {
    ASSERT_EQ(Project_CreateCate(solution, L"\\Solution\\Gold\\Common", L"lang", info), VKT_SUCCESS);
  }
  vkt_test::addLabel(solution, defaultLang, L"TXT_DEMO_TITLE");
  ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  reopen();
  if (row.state == StringRow::State::MadeByAddAP) addSilver();

  const std::wstring table = std::wstring(L"\\Solution\\") + row.group + L"\\Common\\lang\\ENGLISH";
  const Contents before = vkt_test::treeContents(root);
  const Contents base = baseFiles();
  std::deque<_VKT_LANG_SYNCINFO> change(1);
  change[0].action = row.action;
  plat::copyToField(change[0].id, 256, L"TXT_DEMO_TITLE");
  // "C" as the editor sends a text, or the label's new ID.
  const std::wstring text =
      row.action == VKT_LANG_ACT_RENAME ? L"TXT_DEMO_RENAMED" : L"\\x90\\x00\\x01\\x00\\x43";
  plat::copyToField(change[0].text, VKT_LANG_TEXT_UNITS, text);
  change[0].labelSide[0] = static_cast<WCHAR>(SideNumber(row.side));
  vkt_test::UiMessages messages;
  const VKT_RESULT sent = LangItem_syncLangItem(solution, table, change);
  if (row.side == Side::Base) {
    EXPECT_TRUE(VKT_FAILED(sent));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find(L"TXT_DEMO_TITLE"), std::wstring::npos)
        << plat::toUtf8(messages.entries[0].text);
    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(root)), std::vector<std::string>{});
    return;
  }
  ASSERT_EQ(sent, VKT_SUCCESS);
  // The string editor's Ctrl+S saves the table alone.
  ASSERT_EQ(LangItem_save(solution, table), VKT_SUCCESS);
  reopen();
  std::wstring readBase, readText;
  ASSERT_EQ(LangItem_getStringByID(solution, table, L"TXT_DEMO_TITLE", readBase, readText), VKT_SUCCESS);
  EXPECT_EQ(readText, text);
  EXPECT_EQ(vkt_test::changedContents(base, baseFiles()), std::vector<std::string>{});
}

// clang-format off
const StringRow kStringRows[] = {
    {"Gold_OwnCategory_Customize", L"Gold", StringRow::State::OwnCategory, Side::Delta},
    {"Gold_OwnCategory_Base", L"Gold", StringRow::State::OwnCategory, Side::Base},
    {"Silver_Customize", L"Silver", StringRow::State::MadeByAddAP, Side::Delta},
    {"Silver_Base", L"Silver", StringRow::State::MadeByAddAP, Side::Base},
    {"Gold_TakenFromBase_Customize", L"Gold", StringRow::State::TakenFromBase, Side::Delta},
    {"Gold_TakenFromBase_Base", L"Gold", StringRow::State::TakenFromBase, Side::Base},
    {"Gold_OwnCategory_RemoveBaseLabel", L"Gold", StringRow::State::OwnCategory, Side::Base, VKT_LANG_ACT_REMOVE},
    {"Silver_RenameBaseLabel", L"Silver", StringRow::State::MadeByAddAP, Side::Base, VKT_LANG_ACT_RENAME},
    {"Gold_TakenFromBase_RemoveBaseLabel", L"Gold", StringRow::State::TakenFromBase, Side::Base, VKT_LANG_ACT_REMOVE},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(StringTables, CustomerStringEdits, ::testing::ValuesIn(kStringRows),
                         [](const ::testing::TestParamInfo<StringRow>& info) { return std::string(info.param.name); });

}  // namespace
