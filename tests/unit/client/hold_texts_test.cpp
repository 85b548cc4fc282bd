// A node given texts to hold reads every file below it from those texts,
// never from disk, whatever its kind and level and on whatever thread its
// load reads a file: walked over every node of the example, with each file
// the node's saves write made unreadable on disk while it reads again.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "client/client_calls_unsaved.h"
#include "model/core/xresbase.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/example_solution.h"

namespace {

class HoldTexts : public vkt_test::ExampleSolutionTest {
 protected:
  CXResBase* root() const { return Solution_rootNode(solution); }
};

// Every node below `node` at the three levels a document or manager saves
// at, by path.
void collect(const CXResBase& node, std::vector<std::wstring>& paths) {
  const std::uint32_t level = node.GetLevel();
  if (level == VKT_LEVEL_PROJECT || level == VKT_LEVEL_CATEGORY || level == VKT_LEVEL_ITEM)
    paths.push_back(node.GetFullName());
  for (const CXResBase* child : node.GetChildren()) collect(*child, paths);
}

// Each file of the texts as one line: node, file and text.
std::vector<std::string> lines(const NodeTexts& texts) {
  std::vector<std::string> out;
  for (const NodeTexts::File& file : texts.files)
    out.push_back(plat::toUtf8(file.node) + " " + plat::toUtf8(file.file) + "\n" + file.text);
  return out;
}

TEST_F(HoldTexts, AReloadReadsEveryFileOfItsTextsFromTheTextsAtEveryLevelAndKind) {
  std::vector<std::wstring> paths;
  collect(*root(), paths);
  for (const std::wstring& path : paths) {
    SCOPED_TRACE(plat::toUtf8(path));
    NodeTexts texts;
    ASSERT_TRUE(Node_texts(root(), path, texts));
    const CXResBase* node = root()->FindNode(path);
    ASSERT_NE(node, nullptr);
    const std::uint32_t level = node->GetLevel();
    // A category reads itself and its items again in its project, an item
    // in its category; a project is not read again in place.
    const bool readsAgain = level == VKT_LEVEL_CATEGORY || level == VKT_LEVEL_ITEM;
    // What the files hold now, each replaced by bytes no reader takes.
    std::map<std::wstring, std::string> onDisk;
    for (const NodeTexts::File& file : texts.files) {
      if (onDisk.count(file.file)) continue;
      ASSERT_TRUE(plat::readFile(file.file, onDisk[file.file])) << plat::toUtf8(file.file);
      ASSERT_TRUE(plat::writeFileAtomic(file.file, "not a model file"));
    }
    const VKT_RESULT held = Node_holdTexts(root(), path, texts);
    for (const auto& [file, bytes] : onDisk) ASSERT_TRUE(plat::writeFileAtomic(file, bytes));
    NodeTexts now;
    ASSERT_TRUE(Node_texts(root(), path, now));
    EXPECT_EQ(held == VKT_SUCCESS, readsAgain);
    // Read again or left as it was, the node holds what it was given.
    EXPECT_EQ(lines(now), lines(texts));
  }
}

}  // namespace
