// A deleted string table leaves the example's language packs: every pack
// that lists it (regular and DRU font) loses it, a pack whose default it was
// takes its first remaining table, a pack without it is not written, and a
// pack that cannot be written is named and stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "demo_solution.h"
#include "libcommon/xlangpack.h"
#include "client/client.h"
#include "platform/fs.h"
#include "support/solution_dir.h"
#include "ui/logic/lang_pack_logic.h"

namespace {

using namespace vkt_ui_test;
namespace fs = std::filesystem;

class PackTableRemovalTest : public OpenDemo {
 protected:
  std::wstring packs() const {
    return plat::fromUtf8((fs::path(plat::toUtf8(file)).parent_path() / "lang_pack" / "demo").string());
  }
  void writePack(const std::wstring& path, const std::vector<std::wstring>& tables, const std::wstring& defaultTable) {
    plat::createDirectories(path.substr(0, path.rfind(L'/')));
    CXLangPack pack;
    pack.Load(path);
    pack.SetCusFile(L"X");
    pack.SetStringTableList(tables);
    pack.SetDefaultStringTable(defaultTable);
    ASSERT_TRUE(pack.Save(path.c_str()));
  }
  static std::pair<std::vector<std::wstring>, std::wstring> tablesOf(const std::wstring& path) {
    CXLangPack pack;
    EXPECT_TRUE(pack.Load(path));
    std::vector<std::wstring> tables;
    pack.GetStringTableList(tables);
    return {tables, pack.GetDefaultStringTable()};
  }
};

TEST_F(PackTableRemovalTest, EveryPackThatListsTheTableLosesItAndOnlyThoseAreWritten) {
  const std::wstring shipped = packs() + L"/LP_Default.ini";
  const std::wstring other = packs() + L"/LP_Other.ini";
  const std::wstring dru = packs() + L"/dru/LP_Dru.ini";
  writePack(other, {L"CHINESE"}, L"CHINESE");
  writePack(dru, {L"ENGLISH", L"CHINESE"}, L"CHINESE");
  const auto before = vkt_test::snapshot(packs());

  // Names are matched without regard to case; the shipped pack's default
  // ENGLISH goes, CHINESE takes its place.
  EXPECT_TRUE(vkt::ui::RemoveStringTableFromPacks(Solution_rootNode(vkt::ui::GetSolutionHandle()), L"english").empty());
  EXPECT_EQ(tablesOf(shipped), std::make_pair(std::vector<std::wstring>{L"CHINESE"}, std::wstring(L"CHINESE")));
  EXPECT_EQ(tablesOf(dru), std::make_pair(std::vector<std::wstring>{L"CHINESE"}, std::wstring(L"CHINESE")));
  EXPECT_EQ(tablesOf(other), std::make_pair(std::vector<std::wstring>{L"CHINESE"}, std::wstring(L"CHINESE")));
  std::vector<std::string> written = vkt_test::changedFiles(before, vkt_test::snapshot(packs()));
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{plat::toUtf8(shipped), plat::toUtf8(dru)}));

  // The last table leaves a pack with no default; a pack that cannot be
  // written is named and keeps its text.
  std::string kept;
  ASSERT_TRUE(plat::readFile(other, kept));
  plat::setWriteFaultForTesting(
      [&](std::wstring_view path) { return path.find(L"LP_Other") != std::wstring_view::npos; });
  const std::vector<std::wstring> failed =
      vkt::ui::RemoveStringTableFromPacks(Solution_rootNode(vkt::ui::GetSolutionHandle()), L"CHINESE");
  plat::setWriteFaultForTesting({});
  EXPECT_EQ(failed, std::vector<std::wstring>{other});
  EXPECT_EQ(tablesOf(shipped), std::make_pair(std::vector<std::wstring>{}, std::wstring()));
  std::string now;
  ASSERT_TRUE(plat::readFile(other, now));
  EXPECT_EQ(now, kept);
}

}  // namespace
