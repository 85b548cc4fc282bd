// New string tables and the export picker's names, on the recording root.
#include "ui/logic/lang_new_table.h"

#include <gtest/gtest.h>

#include <map>

#include "client/client.h"
#include "platform/text.h"
#include "support/recording_root.h"
#include "support/temp_dir.h"

namespace {

using namespace vkt::ui;

constexpr std::uint32_t kNewItem = 0x0402000E;

// A text of the request's array argument (the sender frees the array after the send).
std::wstring arrayText(const _VKT_CMD_REQUEST& r, std::size_t index) {
  const auto* array = static_cast<const WCHAR*>(vktGetArgPointer(r));
  // The array is a row of 1024-character slots, and argCount is the number of slots. With argCount
  // 2, index 1 reads from character 1024 and index 2 gives an empty text instead of reading past
  // the end.
  return index < r.argCount ? plat::fromField(array + index * 1024, 1024) : std::wstring();
}

// Takes no buffer size and checks none, so the lists given to it have to stay short enough for the
// caller's reply buffer.
VKT_RESULT texts(std::uint8_t* reply, const std::vector<std::wstring>& list) {
  reinterpret_cast<_VKT_CMD_REPLY*>(reply)->recordCount = list.size();
  for (std::size_t i = 0; i < list.size(); ++i)
    plat::copyToField(reinterpret_cast<WCHAR*>(vktReplyRecords(reply) + i * 2048), 1024, list[i]);
  return VKT_SUCCESS;
}

// Groups system (global), default (Common, Phone) and Gold (Common); the
// global category holds "english" and Gold/Common holds FRENCH already.
class NewLangTableTest : public ::testing::Test {
 protected:
  // The order counts: the old table is cleared first, then the INI is written, and only then is
  // the table loaded. scope_ is already in place, since members are constructed before SetUp runs.
  void SetUp() override {
    LangCode_clear();
    dir_.write(L"VKT_Language_Code.INI",
               "[ISO639]\r\nLANG_000=CHINESE:Chinese\r\nLANG_001=ENGLISH:English\r\nLANG_002=FRENCH:French\r\n");
    LangCode_load();
    root_.script = [this](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) {
      const std::wstring path = plat::fromField(r.nodePath, 260);
      switch (r.command) {
        case 0x04020014: return texts(reply, {L"english"});
        case 0x01000005: return texts(reply, {L"system", L"default", L"Gold"});
        // A path without an entry in projects_ gets an empty list through operator[], so the reply
        // is a success with zero records, not an error.
        case 0x02000005: return texts(reply, projects_[path]);
        case 0x05020007: return texts(reply, {L"/solution/FRENCH.xml"});
        case kNewItem:
          // Recorded before the result is chosen, so created() also lists the creates that are
          // refused below.
          created_.push_back(path + L":" + arrayText(r, 0) + L":" + arrayText(r, 1));
          // Gold's Common project always refuses, while the global category refuses only when a
          // test sets globalExists_.
          if (path == L"\\Solution\\Gold\\Common\\lang" || (globalExists_ && path == VKT_PATH_GLOBAL_LANG)) {
            return VKT_ERR_EXISTS;
          }
          return VKT_SUCCESS;
        default: return VKT_SUCCESS;
      }
    };
  }
  void TearDown() override { LangCode_clear(); }

  const std::vector<std::wstring>& created() const { return created_; }

  // scope_ is initialised from dir_, so dir_ has to be declared before it. Destruction runs the
  // other way round and ends the scope before the directory object goes.
  vkt_test::TempDir dir_;
  vkt_test::ProgramDirScope scope_{dir_.path()};
  vkt_test::RecordingRoot root_;
  std::map<std::wstring, std::vector<std::wstring>> projects_{
      {L"\\Solution\\system", {L"global"}},
      {L"\\Solution\\default", {L"Common", L"Phone"}},
      {L"\\Solution\\Gold", {L"Common"}}};
  bool globalExists_ = false;
  std::vector<std::wstring> created_;  // "<path>:<name>:<language>" of each create
};

TEST_F(NewLangTableTest, TheCodeListLacksEveryTableTheGlobalCategoryHolds) {
  // ENGLISH drops out although the category holds it as "english", so the comparison ignores case.
  // The other two keep the order of the INI.
  EXPECT_EQ(NewLangCodeChoices(&root_),
            (std::vector<std::wstring>{L"CHINESE", L"FRENCH"}));
}

TEST_F(NewLangTableTest, OkCreatesTheGlobalTableThenOneInEveryProjectOutsideSystem) {
  std::vector<std::pair<std::wstring, std::wstring>> warnings;
  std::vector<std::wstring> notices;
  const NewLangOutcome out = CreateNewLangTable(
      &root_, L"FRENCH", L"FRENCH",
      [&](const std::wstring& t, const std::wstring& c) { warnings.emplace_back(t, c); },
      [&](const std::wstring& p) { notices.push_back(p); });
  // Gold's refusal does not hold the dialog open, because the global table was created. It only
  // costs one warning and leaves Gold out of the notices.
  EXPECT_FALSE(out.stayOpen);
  EXPECT_EQ(out.nodePath, L"\\Solution\\system\\global\\lang\\FRENCH");
  EXPECT_EQ(out.filePath, L"/solution/FRENCH.xml");
  // The last part, "French", is not passed in by the test. It comes from the language table's
  // entry "FRENCH:French". The group system has a project too, but its path appears only once, as
  // the global create.
  EXPECT_EQ(created(), (std::vector<std::wstring>{L"\\Solution\\system\\global\\lang:FRENCH:French",
                                                  L"\\Solution\\default\\Common\\lang:FRENCH:French",
                                                  L"\\Solution\\default\\Phone\\lang:FRENCH:French",
                                                  L"\\Solution\\Gold\\Common\\lang:FRENCH:French"}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].first, L"Existed String-Table FRENCH in Common project.");
  EXPECT_EQ(warnings[0].second, L"Warning");
  EXPECT_EQ(notices, (std::vector<std::wstring>{L"\\Solution\\default\\Common\\lang\\FRENCH",
                                                 L"\\Solution\\default\\Phone\\lang\\FRENCH"}));
}

TEST_F(NewLangTableTest, RefusedInputsKeepTheDialogOpen) {
  struct Case {
    const wchar_t* file;
    const wchar_t* code;
    bool exists;
    const wchar_t* message;
  };
  // The first three cases fail on the input itself. ENGLISH is a code of the table, so the last
  // case gets as far as the global create, which the script then refuses.
  for (const Case& c : {Case{L"", L"FRENCH", false, L"File name can not be empty!"},
                        Case{L"XX", L"", false, L"Please select a Language ID!"},
                        Case{L"XX", L"XX", false, L"Invalid Language ID!"},
                        Case{L"ENGLISH", L"ENGLISH", true, L"The string-table already exists!"}}) {
    globalExists_ = c.exists;
    created_.clear();
    // Both callbacks are empty here, as a refusal is reported through the outcome's message and
    // caption.
    const NewLangOutcome out = CreateNewLangTable(&root_, c.file, c.code, {}, {});
    EXPECT_TRUE(out.stayOpen) << c.message;
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(out.caption, L"Error");
    EXPECT_LE(created().size(), 1u);  // at most the refused global create
  }
}

TEST(LangExportPicker, CheckedNamesInListOrder) {
  // Names and flags are paired by index. The second name is checked but empty and is dropped, and
  // C is dropped because its flag is false.
  EXPECT_EQ(ExportChosenNames({L"A", L"", L"C", L"D"}, {true, true, false, true}),
            (std::deque<std::wstring>{L"A", L"D"}));
  EXPECT_TRUE(ExportChosenNames({L"A"}, {false}).empty());
  vkt_test::RecordingRoot root;
  root.script = [](const _VKT_CMD_REQUEST&, std::uint8_t*, std::uint32_t) { return VKT_ERR_UNSUCCESSFUL; };
  std::vector<std::wstring> names;
  // A failed query has to be told apart from a solution without languages, hence the false result
  // beside the empty list.
  EXPECT_FALSE(ExportLanguageNames(&root, names));
  EXPECT_TRUE(names.empty());
}

}  // namespace
