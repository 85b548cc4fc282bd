// The example solution's melody category: it opens, builds its melody .cus
// files and header, rebuilds nothing the second time, answers the editor's
// and the resource group's calls, and saves back unchanged.
#include <gtest/gtest.h>

#include "client/client.h"
#include "client/client_calls_media.h"
#include "client/client_solution.h"
#include "libcommon/client_state.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "unit/media/media_demo_support.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

using MelodyDemo = media_test::DemoSolution;

// One long scenario over a single opened solution, so the order of its steps matters: the queries
// run on the freshly loaded tree, the build then creates the outputs, and the last two steps
// compare folder snapshots that are meaningful only once those outputs exist. ASSERT is used where
// a later line would index or dereference the result.
TEST_F(MelodyDemo, OpensBuildsAndAnswersItsMelodies) {
  vkt_test::UiMessages messages;
  root = Solution_create();
  ASSERT_EQ(Solution_open(root, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  const std::wstring item = L"\\Solution\\default\\Common\\melody\\melody_list";
  std::deque<std::unique_ptr<CVKTMelodyRecord>> records;
  ASSERT_EQ(MelodyItem_getRecordAll(root, item, Side::Active, records), VKT_SUCCESS);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]->id, L"MELODY_HELLO");
  EXPECT_EQ(records[0]->file, dir.file(L"demo/default/Common_Res/melody/hello.mid"));
  EXPECT_TRUE(ResGroup_existedMelody(root, L"MELODY_CHIME"));
  EXPECT_FALSE(ResGroup_existedMelody(root, L"MELODY_NONE"));
  std::deque<std::wstring> ids;
  // The Gold category answers three IDs although its item holds one delta record, as checked
  // below, so the ID list covers what the project takes over from the default one.
  ASSERT_EQ(MelodyCate_getRecordIDList(root, L"\\Solution\\Gold\\Common\\melody", ids), VKT_SUCCESS);
  EXPECT_EQ(ids.size(), 3u);
  // The deque is reused, so it is emptied first and the count of one can come from the next call
  // alone.
  records.clear();
  ASSERT_EQ(MelodyItem_getRecordAll(root, L"\\Solution\\Gold\\Common\\melody\\melody_list", Side::Delta, records),
            VKT_SUCCESS);
  ASSERT_EQ(records.size(), 1u);
  // The delta record resolves to the picture of Gold's own resource folder, not to the one below
  // default.
  EXPECT_EQ(records[0]->file, dir.file(L"demo/Gold/Common_Res/melody/gold_hello.mid"));

  std::wstring log;
  for (const wchar_t* project : {L"\\Solution\\default\\Common", L"\\Solution\\Gold\\Common"}) {
    const VKT_RESULT built = Build(project);
    for (const auto& line : messages.lines) log += line;
    // Both success codes pass here because this step needs just the outputs in place; the plain
    // VKT_SUCCESS of an up-to-date project is pinned by the second build below.
    ASSERT_TRUE(built == VKT_SUCCESS || built == VKT_SUCCESS_REBUILT) << plat::toUtf8(log);
  }
  auto* common = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\default\\Common"));
  auto* gold = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\Gold\\Common"));
  // A missing project, or a node of another type, gives a null pointer from the cast; stopping
  // here keeps the folder calls below from dereferencing it.
  ASSERT_TRUE(common && gold);
  const std::wstring commonCus = common->GetOutputFolders().projectCusFolder + L"/MELODY.CUS";
  const std::wstring goldCus = gold->GetOutputFolders().projectCusFolder + L"/MELODY.CUS";
  const std::wstring header = common->GetOutputFolders().dataFolder + L"/Common_melody_data.h";
  for (const std::wstring& file : {commonCus, goldCus, header}) EXPECT_TRUE(plat::isRegularFile(file)) << plat::toUtf8(file);
  std::string text;
  ASSERT_TRUE(plat::readFile(header, text));
  // The value is composed of three parts: the application ID from bit 16 up, the format from bit
  // 12 up, and the record number in the 12 bits below. The first record gets number 1, not 0.
  EXPECT_NE(text.find("MELODY_HELLO=(AP_ID_COMMON << 16) + (FORMAT_MELODY << 12) + 1, \r\n"), std::string::npos)
      << text;
  // A record's compile option appears as a commented-out condition on the line before its entry.
  EXPECT_NE(text.find("/* #if defined(DEMO_EXTRA_TUNES) */\r\nMELODY_EXTRA="), std::string::npos) << text;
  EXPECT_NE(text.find("#define MELODY_CHIME_PATH L\"ad:/SOUND/100.wav\"\n"), std::string::npos) << text;

  // Nothing changed: the second build answers VKT_SUCCESS and writes nothing.
  const auto before = vkt_test::snapshot(dir.file(L"demo"));
  // The snapshot was taken after both projects were built, so a file that is rewritten, added or
  // removed now would show up in the difference.
  EXPECT_EQ(Build(L"\\Solution\\default\\Common"), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo"))), std::vector<std::string>{});

  // Saving the unchanged solution rewrites none of the melody files.
  const auto beforeSave = vkt_test::snapshot(dir.file(L"demo"));
  ASSERT_EQ(MelodyCate_save(root, L"\\Solution\\default\\Common\\melody"), VKT_SUCCESS);
  ASSERT_EQ(MelodyItem_save(root, item), VKT_SUCCESS);
  ASSERT_EQ(MelodyItem_save(root, L"\\Solution\\Gold\\Common\\melody\\melody_list"), VKT_SUCCESS);
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // names of the changed files.
  EXPECT_EQ(vkt_test::changedFiles(beforeSave, vkt_test::snapshot(dir.file(L"demo"))), std::vector<std::string>{});
}

}  // namespace
