/*
 * Drives the naming rules and message texts of the export and new-delta dialogs as plain string
 * calls. Table rows pair a typed name with its outcome: a refusal text with an empty path, or a
 * path with an empty refusal. The last test builds the message shown after an export from two
 * flags and the hook files.
 */
#include "ui/logic/export_names.h"

#include <gtest/gtest.h>

namespace {

using namespace vkt::ui;

TEST(ExportNames, TheExportDialogRefusesNamesAndPlacesTheTargetBesideTheBase) {
  struct Case {
    std::wstring typed, refusal, path;
  } cases[] = {
      {L"", L"Please name your new project!", L""},
      {L"   ", L"Please name your new project!", L""},
      {L"a b", L"Project name only contains [A-Z,a-z,0-9,'_'].", L""},
      {L"x!", L"Project name only contains [A-Z,a-z,0-9,'_'].", L""},
      {L"caf\u00e9", L"Project name only contains [A-Z,a-z,0-9,'_'].", L""},
      {L"NewBase", L"", L"/w/p/NewBase"},
      {L"  New_1 ", L"", L"/w/p/New_1"},
  };
  // The target lies two levels above the base file: /w/p/Base/Base.xml with NewBase gives
  // /w/p/NewBase. Outer blanks are trimmed first, so three blanks count as no name.
  for (const Case& c : cases) {
    const NameCheck got = checkExportProjectName(L"/w/p/Base/Base.xml", c.typed);
    EXPECT_EQ(got.refusal, c.refusal) << c.typed.size();
    EXPECT_EQ(got.path, c.path);
  }
  EXPECT_EQ(exportLinkLine(L"/w/p/NewBase"), L"/w/p/NewBase/NewBase.xml\r\n");
}

TEST(ExportNames, TheNewDeltaDialogRefusesTheBaseNameAndNamesTheNewFile) {
  struct Case {
    std::wstring typed, refusal, path;
  } cases[] = {
      {L" base ", L"Same name as BASE project!", L""},
      {L"BASE", L"Same name as BASE project!", L""},
      {L"a b", L"Project name only contains [A-Z, a-z, 0-9, '_'].", L""},
      {L"", L"Please setup DELTA project name!", L""},
      {L"Cust1", L"", L"/w/p/Cust1/Cust1.xml"},
  };
  // The base comes as a folder here, and the name comparison ignores case.
  for (const Case& c : cases) {
    const NameCheck got = checkDeltaProjectName(L"/w/p/Base", L"Base", c.typed);
    EXPECT_EQ(got.refusal, c.refusal);
    EXPECT_EQ(got.path, c.path);
  }
  EXPECT_EQ(checkDeltaProjectName(L"", L"Base", L"Cust1").refusal, L"Please setup DELTA project name!");
}

TEST(ExportNames, TheHookMessageListsTheStagesEitherPartSets) {
  HookFiles hooks{};
  EXPECT_EQ(exportHookMessage(false, false, hooks), L"Export Base project success!\r\n");
  hooks[0] = L"/h/pre.sh";   // base preload
  hooks[7] = L"/h/post.sh";  // delta postbuild
  EXPECT_EQ(exportHookMessage(true, true, hooks),
            L"Export TW3 project success!\r\nPlease configure following customize process(es) for new Base:\r\n"
            L"Pre-load process\r\nPost-build process\r\n");
  // With only the second flag set there is no success line, and the heading appears even without a
  // stage.
  EXPECT_EQ(exportHookMessage(false, true, HookFiles{}),
            L"Please configure following customize process(es) for new Base:\r\n");
}

}  // namespace
