// Where an export may write: never onto or around what the solution holds,
// never into what the export reads, never into a folder already in use; a
// new folder beside a project's folder is fine.
#include <gtest/gtest.h>

#include "model/solution/export_target_rule.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

// Lays out a small solution on disk and asks XExportTargetRefusal about one target after another.
// An empty answer means the target is accepted; otherwise the text gives the reason, and each case
// checks only a part of it.
TEST(ExportTargetRule, RefusesOnlyOverlapsAndFoldersInUse) {
  vkt_test::TempDir dir;
  const std::wstring sol = dir.file(L"sol");
  dir.write(L"sol/demo.xml", "<xsolution/>");
  dir.write(L"sol/default/default.xml", "<xgroup/>");
  dir.write(L"sol/default/Common/Common.xml", "<xproject/>");
  dir.write(L"sol/default/Common_Res/image/a.bmp", "BM");
  dir.write(L"full/keep.txt", "kept");
  dir.write(L"plain.txt", "a file");
  plat::createDirectories(dir.file(L"empty"));
  // The first list holds the solution's own files and folders, which a target may neither equal
  // nor contain. The second holds the folders the export reads, and a target may not lie inside
  // those either. That is why sol/Cust1 passes although sol is in the first list, while
  // sol/default/Common/New is refused.
  const XExportSources sources{
      {sol + L"/demo.xml", sol, sol + L"/default", sol + L"/default/default.xml"},
      {sol + L"/default/Common", sol + L"/default/Common_Res/image"}};

  struct Case {
    const char* name;
    std::wstring target;
    // When true, the target must be absent or an empty folder. False lifts only that demand: the
    // folder holding the solution is still refused.
    bool mustBeNew;
    const wchar_t* refusal;  // a part of the refusal; null when accepted
  };
  // Paths are compared without regard to case and after resolving "..":
  // default/x/../Common_Res/image/New counts as inside the image folder although x does not exist.
  const std::vector<Case> cases = {
      {"a new folder beside the project's folder", sol + L"/default/Cust1", true, nullptr},
      {"a new folder beside the groups", sol + L"/Cust1", true, nullptr},
      {"a new folder outside the solution", dir.file(L"out/Cust1"), true, nullptr},
      {"an existing empty folder", dir.file(L"empty"), true, nullptr},
      {"a full folder where the export may add", dir.file(L"full"), false, nullptr},
      {"the solution's folder", sol, true, L"it is the solution's"},
      {"the solution's file", sol + L"/demo.xml", true, L"it is the solution's"},
      {"a group's file", sol + L"/default/default.xml", true, L"it is the solution's"},
      {"the project's folder, in another case", dir.file(L"SOL/Default/COMMON"), true, L"it is the solution's"},
      {"a folder holding the solution", dir.path(), false, L"it holds the solution's"},
      {"inside the project's folder", sol + L"/default/Common/New", true, L"lies inside"},
      {"inside a resource folder, through ..", sol + L"/default/x/../Common_Res/image/New", true, L"lies inside"},
      {"a full folder", dir.file(L"full"), true, L"is not an empty folder"},
      {"an existing file", dir.file(L"plain.txt"), true, L"is not an empty folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring refusal = XExportTargetRefusal(c.target, sources, c.mustBeNew);
    if (c.refusal == nullptr) {
      EXPECT_EQ(refusal, L"") << plat::toUtf8(refusal);
    } else {
      EXPECT_NE(refusal.find(c.refusal), std::wstring::npos) << plat::toUtf8(refusal);
    }
  }
}

}  // namespace
