// A solution folder damaged in several files at once answers a message for
// each damage and leaves every file of the folder as it was: a load
// reads, it never repairs, rewrites or creates anything, even where a file
// names a path that leaves its folder.
#include <gtest/gtest.h>

#include <string>

#include "client/client.h"
#include "client/client_solution.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"
#include "support/temp_dir.h"

namespace {

std::string malformedReplaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(MalformedSolutionFolder, OpenReportsEachDamageAndChangesNoFile) {
  vkt_test::SolutionDir dir;
  const std::wstring root = dir.file(L"demo");
  vkt_test::copyExampleSolution(plat::toUtf8(root));
  const std::wstring project = L"demo/default/Phone/Phone.xml";
  const std::wstring item = L"demo/system/global_Res/lang/ENGLISH.xml";
  const std::wstring category = L"demo/system/global_Res/lang.xml";
  const std::string projectText = dir.read(project);
  dir.write(project, projectText.substr(0, projectText.size() / 3));
  dir.write(item, malformedReplaced(dir.read(item), "\\x90\\x00\\x02\\x00\\x4F\\x00\\x4B", "<b>\\x90\\x00\\x00</b>"));
  dir.write(category, malformedReplaced(dir.read(category), "<item type=\"common\" native=\"false\">CHINESE</item>",
                               "<item type=\"common\" native=\"false\">..\\..\\x</item>"));
  const auto before = vkt_test::treeContents(dir.dir().path());

  vkt_test::UiMessages messages;
  CXSolutionRoot* solution = Solution_create();
  const VKT_RESULT answer = Solution_open(solution, root + L"/demo.xml");
  Solution_close(&solution);

  // The cut project file fails the open; the damages read before it are
  // reported all the same.
  EXPECT_NE(answer, VKT_SUCCESS);
  EXPECT_TRUE(messages.Has(L"Load item ..\\..\\x fail! Invalid item name!"));
  EXPECT_TRUE(messages.Has(L"Phone.xml fail!"));
  EXPECT_TRUE(messages.Has(L"The label holds markup where text belongs; only its text is read. Item file"));
  EXPECT_EQ(vkt_test::treeContents(dir.dir().path()), before);
}

}  // namespace
