// What the saves of the whole example would write is unsaved only while the
// model holds a change no save wrote: not after the open (the boot items,
// which no save writes, included), not after a delete that wrote its own
// files, but after a project's value is set, until Save Solution.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/client.h"
#include "support/example_solution.h"

namespace {

class HoldsUnsaved : public vkt_test::ExampleSolutionTest {
 protected:
  CXResBase* root() const { return Solution_rootNode(solution); }
};

TEST_F(HoldsUnsaved, OnlyAChangeNoSaveWroteIsUnsaved) {
  struct Step {
    const char* what;
    std::function<void(CXResBase*)> run;
    bool unsaved;
  };
  const Step steps[] = {
      {"opened", [](CXResBase*) {}, false},
      {"Gold\\Common deleted",
       [](CXResBase* root) { ASSERT_EQ(Base_deleteItem(root, L"\\Solution\\Gold\\Common"), VKT_SUCCESS); }, false},
      {"a preload argument of default\\Common set",
       [](CXResBase* root) {
         ASSERT_EQ(Base_setPreloadArgs(root, L"\\Solution\\default\\Common", L"-v"), VKT_SUCCESS);
       },
       true},
      {"Save Solution", [](CXResBase* root) { ASSERT_EQ(Solution_saveAll(root), VKT_SUCCESS); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run(root());
    EXPECT_EQ(Node_holdsUnsaved(root(), L"\\Solution"), step.unsaved);
  }
}

}  // namespace
