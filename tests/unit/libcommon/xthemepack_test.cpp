// CXThemePack: reading and writing theme-pack INI files.
#include <gtest/gtest.h>

#include "libcommon/xthemepack.h"
#include "platform/fs.h"
#include "support/temp_dir.h"

namespace {

using Names = std::vector<std::wstring>;

TEST(ThemePackFile, LoadsUntilTheFirstGapWithDefaultActive) {
  vkt_test::TempDir dir;
  // ACTIVE is empty, so the active theme falls back to default. The numbers go 00, 01, 03: reading
  // ends at the missing 02 and Blue is not loaded.
  const std::wstring file =
      dir.write(L"P.ini", "[ATTRI]\r\nACTIVE=\r\n[THM_LIST]\r\nTHM_00=default\r\nTHM_01=Gold\r\nTHM_03=Blue\r\n");
  CXThemePack pack;
  ASSERT_TRUE(pack.Load(file));
  EXPECT_EQ(pack.GetActive(), L"default");
  EXPECT_EQ(pack.GetThemes(), (Names{L"default", L"Gold"}));
  EXPECT_TRUE(pack.IsActive(L"default"));
  // Theme names are compared with their case.
  EXPECT_FALSE(pack.IsActive(L"DEFAULT"));
  EXPECT_EQ(pack.GetName(), L"P");

  // A file without a theme list loads successfully with no themes. The same object then tries a
  // missing file, which shows that a failed load keeps the earlier values.
  CXThemePack empty;
  ASSERT_TRUE(empty.Load(dir.write(L"E.ini", "[ATTRI]\r\nACTIVE=Gold\r\n")));
  EXPECT_TRUE(empty.GetThemes().empty());
  EXPECT_FALSE(empty.Load(dir.file(L"none.ini")));
  EXPECT_EQ(empty.GetActive(), L"Gold");  // a missing file changes nothing
}

TEST(ThemePackFile, SaveReplacesTheWholeList) {
  vkt_test::TempDir dir;
  // Five themes are stored and three are saved over them, so a left-over key would show. The name
  // ends at the first dot, which makes it Gold.
  const std::wstring file = dir.write(
      L"Gold.night.ini",
      "[ATTRI]\r\nACTIVE=A\r\n[THM_LIST]\r\nTHM_00=A\r\nTHM_01=B\r\nTHM_02=C\r\nTHM_03=D\r\nTHM_04=E\r\n");
  CXThemePack pack;
  ASSERT_TRUE(pack.Load(file));
  EXPECT_EQ(pack.GetName(), L"Gold");
  pack.SetThemes({L"default", L"Gold"});
  // Adding a name already in the list is allowed and gives a second entry.
  pack.AddTheme(L"Gold");
  pack.SetActive(L"Gold");
  ASSERT_TRUE(pack.Save());
  CXThemePack again;
  ASSERT_TRUE(again.Load(file));
  EXPECT_EQ(again.GetThemes(), (Names{L"default", L"Gold", L"Gold"}));
  EXPECT_EQ(again.GetActive(), L"Gold");
  EXPECT_EQ(dir.read(L"Gold.night.ini").find("THM_03"), std::string::npos);
  // Removes one of the two equal entries, not both.
  again.RemoveTheme(L"Gold");
  EXPECT_EQ(again.GetThemes(), (Names{L"default", L"Gold"}));
}

TEST(ThemePackFile, SaveFailuresLeaveTheFileAlone) {
  vkt_test::TempDir dir;
  const std::string old = "[ATTRI]\r\nACTIVE=A\r\n";
  const std::wstring file = dir.write(L"P.ini", old);
  CXThemePack pack;
  EXPECT_FALSE(pack.Save());  // never loaded: no file to write
  pack.SetActive(L"B");
  // Makes writes to whatever path fail. It is switched off straight after the save, so that later
  // writes are not hit.
  plat::setWriteFaultForTesting([](std::wstring_view) { return true; });
  EXPECT_FALSE(pack.Save(file.c_str()));
  plat::setWriteFaultForTesting(nullptr);
  EXPECT_EQ(dir.read(L"P.ini"), old);
}

}  // namespace
