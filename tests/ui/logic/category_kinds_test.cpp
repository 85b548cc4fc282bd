// Code under test: the kind rows of both sides, the model's
// (src/model/solution/xcategory_factory.cpp) and the user interface's
// (src/ui/logic/category_kinds.cpp).
#include "ui/logic/category_kinds.h"
#include "ui/logic/doc_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "demo_solution.h"
#include "libcommon/comm_paths.h"
#include "model/core/vkt_command_words.h"
#include "model/core/xcontext_folder.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xitemlistcate.h"
#include "model/solution/xproject.h"
#include "platform/fs.h"
#include "support/build_context.h"
#include "support/ui_messages.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_client.h"
#include "ui/logic/workspace_tree.h"
#include "ui/logic/ws_popup.h"

namespace {

// A kind added to VKT_CATE_* without its row on one side would load as an
// unknown type or show an empty tree name; both tables must hold exactly one
// row per kind.
TEST(CategoryKinds, EveryKindHasExactlyOneRowOnEachSide) {
  std::set<std::uint32_t> modelTypes, uiTypes;
  for (const XCateKind& kind : XCateKinds()) EXPECT_TRUE(modelTypes.insert(kind.type).second) << kind.type;
  for (const vkt::ui::CategoryUi& kind : vkt::ui::categoryKinds())
    EXPECT_TRUE(uiTypes.insert(kind.type).second) << kind.type;
  for (std::uint32_t type = VKT_CATE_FIRST; type <= VKT_CATE_LAST; ++type) {
    const XCateKind* model = XCateKindOf(type);
    ASSERT_NE(model, nullptr) << "no model row for kind " << type;
    EXPECT_EQ(model->type, type);
    ASSERT_NE(model->name, nullptr) << type;
    EXPECT_NE(std::wstring(model->name), L"") << type;
    EXPECT_NE(model->create, nullptr) << "no creator for kind " << type;
    const vkt::ui::CategoryUi* ui = vkt::ui::categoryUiOf(type);
    ASSERT_NE(ui, nullptr) << "no UI row for kind " << type;
    EXPECT_EQ(ui->type, type);
    ASSERT_NE(ui->templateName, nullptr) << type;
    EXPECT_EQ(ui->shownInTree, std::wstring(ui->treeName) != L"") << type;
  }
  EXPECT_EQ(modelTypes.size(), VKT_CATE_LAST - VKT_CATE_FIRST + 1);
  EXPECT_EQ(uiTypes.size(), VKT_CATE_LAST - VKT_CATE_FIRST + 1);
  EXPECT_EQ(XCateKindOf(VKT_CATE_NONE), nullptr);
  EXPECT_EQ(vkt::ui::categoryUiOf(VKT_CATE_LAST + 1), nullptr);
}

// What the kinds were before their facts moved into rows: the project file's
// type names, the kinds the link writes no block for, and the tree's names
// and images.
TEST(CategoryKinds, RowsKeepTheNamesBlocksAndImagesOfEachKind) {
  struct Case {
    std::uint32_t type;
    const wchar_t* name;
    bool linkBlock;
    const wchar_t* treeName;
    int image;
    const char* templateName;
  } cases[] = {
      {VKT_CATE_PLMN, L"plmn", true, L"PLMN Table", 4, "PLMN Table"},
      {VKT_CATE_LANG, L"lang", true, L"String Table", 5, "String Table"},
      {VKT_CATE_IMAGE, L"image", false, L"Image", 6, "Image"},
      {VKT_CATE_MELODY, L"melody", true, L"Melody", 7, "Melody"},
      {VKT_CATE_FONT, L"font", true, L"Font", 8, "Font"},
      {VKT_CATE_MENU, L"menu", false, L"Menu", 11, "Menu"},
      {VKT_CATE_VDD, L"vdd", true, L"VDF", 9, "VDF"},
      {VKT_CATE_SETTING, L"setting", false, L"Setting", 10, "Setting"},
      {VKT_CATE_IME, L"ime", true, L"IME", 12, "IME"},
      {VKT_CATE_HANDWRITING, L"handwriting", true, L"Handwriting", 13, "Handwriting"},
      {VKT_CATE_THEME, L"theme", true, L"RS", 14, "RS"},
      {VKT_CATE_BOOT, L"boot", true, L"", 0, "Boot"},
      {VKT_CATE_3RD, L"3rd", true, L"Third Party", 16, "Third Party"},
      {VKT_CATE_DRUFONT, L"drufont", false, L"DRU Font", 8, "DRU Font"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(XCateTypeName(c.type), c.name) << c.type;
    EXPECT_EQ(XCateTypeFromName(c.name), c.type) << c.type;
    EXPECT_EQ(XCateKindOf(c.type)->link.block != 0, c.linkBlock) << c.type;
    EXPECT_EQ(vkt::ui::categoryDisplayName(c.type), c.treeName) << c.type;
    _VKT_NODE_INFO info{};
    info.level = VKT_LEVEL_CATEGORY;
    info.cateType = c.type;
    EXPECT_EQ(vkt::ui::nodeImage(info, 1), c.image) << c.type;
    EXPECT_STREQ(vkt::ui::categoryUiOf(c.type)->templateName, c.templateName) << c.type;
  }
}

// The project build runs the kinds in the rows' order, the project header
// between the view definitions and the theme.
TEST(CategoryKinds, BuildAndLinkColumnsOrderTheKinds) {
  std::vector<std::uint32_t> built;
  bool headerSeen = false;
  for (const XCateKind* kind : XCateBuildOrder()) {
    if (!headerSeen && kind->build.order > kHeaderBuildOrder) {
      headerSeen = true;
      built.push_back(0);
    }
    built.push_back(kind->type);
  }
  EXPECT_EQ(built, (std::vector<std::uint32_t>{VKT_CATE_LANG, VKT_CATE_FONT, VKT_CATE_IME, VKT_CATE_HANDWRITING,
                                               VKT_CATE_BOOT, VKT_CATE_PLMN, VKT_CATE_IMAGE, VKT_CATE_MELODY,
                                               VKT_CATE_SETTING, VKT_CATE_MENU, VKT_CATE_VDD, 0, VKT_CATE_THEME,
                                               VKT_CATE_3RD}));
  std::set<int> blocks;
  for (const XCateKind* kind : XCateLinkOrder()) {
    EXPECT_TRUE(blocks.insert(kind->link.block).second) << kind->type;
    EXPECT_NE(kind->cus.field, nullptr) << kind->type;
  }
}

// What the user may add to a project, and which kinds a customer project
// overlays with customize files (and takes from its default project).
TEST(CategoryKinds, CreatableAndCustomizeColumns) {
  std::set<std::uint32_t> creatable, customize;
  for (const XCateKind& kind : XCateKinds()) {
    if (kind.creatable.allowed) creatable.insert(kind.type);
    if (XCateHasCustomize(kind.type)) customize.insert(kind.type);
  }
  EXPECT_EQ(creatable, (std::set<std::uint32_t>{VKT_CATE_LANG, VKT_CATE_IMAGE, VKT_CATE_MELODY, VKT_CATE_THEME,
                                                VKT_CATE_3RD}));
  EXPECT_EQ(customize, (std::set<std::uint32_t>{VKT_CATE_LANG, VKT_CATE_IMAGE, VKT_CATE_MELODY, VKT_CATE_MENU,
                                                VKT_CATE_VDD, VKT_CATE_THEME, VKT_CATE_BOOT}));
}

// The workspace's answers for a kind come from its row: the popups of its
// nodes, its resource finder key, its rename rule, dragging, and the
// single-category build.
TEST(CategoryKinds, WorkspaceAnswersComeFromTheUiRows) {
  using namespace vkt::ui;
  for (const CategoryUi& kind : categoryKinds()) {
    SCOPED_TRACE(kind.type);
    WSNodeRecord node;
    node.cateType = kind.type;
    node.nodePath = L"\\Solution\\default\\Phone\\x\\y";
    for (std::uint32_t state : {1u, 2u}) {
      node.state = state;
      node.level = VKT_LEVEL_CATEGORY;
      EXPECT_EQ(popupIdOf(node), state == 1 ? kind.popups.baseCategory : kind.popups.deltaCategory);
      node.level = VKT_LEVEL_ITEM;
      EXPECT_EQ(popupIdOf(node), state == 1 ? kind.popups.baseItem : kind.popups.deltaItem);
    }
    EXPECT_EQ(resourceFinderKey(L"N", kind.type).has_value(), kind.finderName != nullptr);
    const auto rule = renameRuleOf(kind.type);
    EXPECT_EQ(rule.has_value(), kind.renameRefusal != nullptr || kind.renameCaption != nullptr);
    if (rule && kind.renameCaption != nullptr) {
      EXPECT_EQ(rule->dialogCaption, kind.renameCaption);
    }
    EXPECT_EQ(isDraggableItem(kind.type, false), kind.ops.draggable);
    EXPECT_EQ(client::hasCategoryBuild(kind.type), kind.buildWord != 0);
    // The studio offers a kind's single-category build only where the model
    // row answers that word.
    if (kind.buildWord != 0) {
      EXPECT_EQ(XCateKindOf(kind.type)->build.word, kind.buildWord);
      EXPECT_EQ(XCateKindOfBuildWord(kind.buildWord), XCateKindOf(kind.type));
    }
  }
}

// ----- a kind made of its two rows and a category class ----------------------------------------

constexpr std::uint32_t kFakeType = 0x30;
constexpr std::uint32_t kFakeBuildWord = vktProjectWord(0x0070);
constexpr std::uint8_t kFakeBlock = 0x30;
// What the fake category writes as its data; 16 bytes, so no padding follows.
const std::string kFakeData = "FAKE-KIND-DATA!!";
// What the project asked of the fake category, in order.
std::vector<std::string> gFakeCalls;

// A kind on the item-list frame whose build writes a fixed data file where
// the link looks for the kind's .cus (the context's image name: no image
// .cus is written in-process), and that logs its clean, reports and
// translation export.
class CXFakeCate : public CXItemListCate {
 public:
  CXFakeCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
      : CXItemListCate(kFakeType, kList, fullName, ownerContext) {}
  Layout FileLayout() const override { return Layout::kIndented; }
  CXItemListItem* _CreateItemObject(const std::wstring&, const std::wstring&) override { return nullptr; }
  using CXItemListCate::BuildAll;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override {
    return GenCus(context, names);
  }
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>*) override {
    gFakeCalls.push_back("build");
    const std::wstring folder = XContextFolder(context->projectCusFolder);
    commCreateDirectoryW(folder + L"/");
    const std::wstring file = commJoinBuildName(folder, plat::fromField(context->imageCusName, 512));
    return plat::writeFileAtomic(file, kFakeData) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  }
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT*) override {
    gFakeCalls.push_back("clean");
    return VKT_SUCCESS;
  }
  VKT_RESULT GenReport(std::wstring& outFile) override {
    gFakeCalls.push_back("report");
    outFile = L"/fake.html";
    return VKT_SUCCESS;
  }
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring&) override {
    gFakeCalls.push_back("cus size");
    stream << "fake,,,,16\n";
    return VKT_SUCCESS;
  }
  VKT_RESULT ExportTranlationVersion(const std::wstring&, const std::wstring&) override {
    gFakeCalls.push_back("translation");
    return VKT_SUCCESS;
  }
  VKT_RESULT ExportTW3Delta(const std::wstring&) override { return VKT_SUCCESS; }

 private:
  static constexpr XListKind kList{L"fake", L"CXFakeCate"};
};

CXCategory* makeFake(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext) {
  return new CXFakeCate(fullName, ownerContext);
}

// The tree's side of a fill: every node it is offered.
class TakeAll : public vkt::ui::IWorkspaceTreeSink {
 public:
  bool insertNode(const _VKT_NODE_INFO& info, std::uint32_t) override {
    nodes.push_back(info);
    return vkt::ui::isShownNode(info);
  }
  std::vector<_VKT_NODE_INFO> nodes;
};

// The linked project files under the copy that hold the fake data, with the
// block kind each wrote in front of it (16 bytes of block header; the kind
// at +6).
std::vector<int> fakeBlockKinds(const std::wstring& solutionFile) {
  namespace fs = std::filesystem;
  std::vector<int> kinds;
  const fs::path folder = fs::path(plat::toUtf8(solutionFile)).parent_path();
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".CUS") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    const std::size_t at = data.find(kFakeData);
    if (at == std::string::npos || at < 16 || data.compare(0, 2, "WC") != 0) continue;
    kinds.push_back(static_cast<std::uint8_t>(data[at - 10]));
  }
  return kinds;
}

std::string fileText(const std::filesystem::path& file) {
  std::string text;
  plat::readFile(plat::fromUtf8(file.string()), text);
  return text;
}

// A kind is its two rows and its category class: with them, and no other
// file changed, the project loads it, the workspace tree shows it with its
// popup, the project build and its own single-category build run it, the
// link writes its block, the reports and the translation export take it in
// and the clean cleans it. The rows go with the scopes, so the process's
// tables are as they were for the next test.
TEST(CategoryKinds, AFakeKindOfTwoRowsIsBuiltLinkedReportedExportedAndCleaned) {
  using C = _VKT_BUILD_CONTEXT;
  const XCateKind model{
      .type = kFakeType,
      .name = L"fake",
      .create = &makeFake,
      .roots = {L"xfake_cate", nullptr, L"xfake", nullptr},
      .cus = {&C::imageCusName, L"IMAGE_NAME"},
      .link = {kFakeBlock, 30},
      .build = {30, XCateBuildStep::Plain, L"Call Fake Category BuildAll. Ret=%d", kFakeBuildWord,
                XCateSingleBuild::Alone, L"Fake"},
      .clean = 30,
      .report = {.page = 30, .pageLabel = "Fake", .cusSize = 30},
      .exports = {.translation = true}};
  vkt::ui::CategoryUi ui{
      kFakeType,
      L"Fake",
      4,
      true,
      true,
      "Fake",
      {vkt::ui::PopupId::CateThird, vkt::ui::PopupId::Item, vkt::ui::PopupId::CateThird, vkt::ui::PopupId::Item},
      nullptr,
      nullptr,
      nullptr,
      kFakeBuildWord,
      {},
      {.order = 30, .colour = 0x123456, .full = true},
      {}};
  XCateKindScope modelRow(model);
  vkt::ui::CategoryUiScope uiRow(ui);
  gFakeCalls.clear();

  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope program{dir.path()};
  vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
  LangCode_load();
  struct ClearCodes {
    ~ClearCodes() { LangCode_clear(); }
  } clearCodes;
  const std::wstring file = vkt_ui_test::copyDemo(dir);
  namespace fs = std::filesystem;
  const fs::path system = fs::path(plat::toUtf8(file)).parent_path() / "system";
  {
    std::string project = fileText(system / "global" / "global.xml");
    const std::size_t end = project.find("</xdata>");
    ASSERT_NE(end, std::string::npos);
    project.insert(end, "\t<category type=\"fake\">..\\global_Res\\fake</category>\n");
    std::ofstream(system / "global" / "global.xml", std::ios::binary) << project;
    std::ofstream(system / "global_Res" / "fake.xml", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"ascii\"?>\n<xfake_cate>\n<xheader>\n</xheader>\n<xdata>\n"
           "\t<item_list>\n\t</item_list>\n</xdata>\n</xfake_cate>\n";
  }
  ASSERT_EQ(Solution_open(vkt::ui::CreateSolutionHandle(), file), VKT_SUCCESS);
  struct Release {
    ~Release() { vkt::ui::ReleaseSolutionHandle(); }
  } release;
  CXSolutionRoot* root = vkt::ui::GetSolutionHandle();
  const std::wstring global = L"\\Solution\\system\\global";

  // The tree node and its popup.
  TakeAll tree;
  ASSERT_TRUE(vkt::ui::loadToTree(root, global, VKT_LEVEL_PROJECT, VKT_CATE_NONE, tree, 0));
  const _VKT_NODE_INFO* node = nullptr;
  for (const _VKT_NODE_INFO& info : tree.nodes)
    if (info.level == VKT_LEVEL_CATEGORY && info.cateType == kFakeType) node = &info;
  ASSERT_NE(node, nullptr) << "the project did not load the fake category";
  EXPECT_TRUE(vkt::ui::isShownNode(*node));
  EXPECT_EQ(vkt::ui::categoryDisplayName(kFakeType), L"Fake");
  EXPECT_EQ(vkt::ui::popupIdOf(vkt::ui::makeNodeRecord(*node, 0)), vkt::ui::PopupId::CateThird);

  // The project build runs it and the link writes its block.
  _VKT_BUILD_CONTEXT context = vkt_test::buildContext(global);
  vkt_test::UiMessages messages;
  ASSERT_TRUE(VKT_SUCCEEDED(vkt::ui::client::projectBuildAll(root, context)))
      << (messages.lines.empty() ? "" : plat::toUtf8(messages.lines.back()));
  // Every linked file (the project's, a language pack's) holds the block.
  const std::vector<int> blocks = fakeBlockKinds(file);
  EXPECT_FALSE(blocks.empty());
  for (int block : blocks) EXPECT_EQ(block, kFakeBlock);

  // Its own single-category build, by the word of its rows.
  EXPECT_TRUE(vkt::ui::client::hasCategoryBuild(kFakeType));
  context = vkt_test::buildContext(global);
  EXPECT_EQ(vkt::ui::client::projectBuildCategory(root, kFakeType, context), VKT_SUCCESS);

  // The report page links its report last, under the row's label; its rows
  // close the .cus size report.
  std::wstring summary;
  ASSERT_EQ(Solution_genReportSummary(Solution_rootNode(root), L"\\Solution", summary), VKT_SUCCESS);
  const std::string page = fileText(system / "global" / "index.html");
  EXPECT_NE(page.find(">VDF</a><p>\r\n<a href=\"file:///fake.html\">Fake</a><p>\r\n</body>"), std::string::npos)
      << page;
  auto* project = dynamic_cast<CXProject*>(Solution_rootNode(root)->FindNode(global));
  ASSERT_NE(project, nullptr);
  std::ostringstream sizes;
  EXPECT_EQ(project->GenReportCusSize(sizes, L"x"), VKT_SUCCESS);
  EXPECT_TRUE(sizes.str().ends_with("fake,,,,16\n")) << sizes.str();

  // The translation version carries it: its export runs and the exported
  // project file names it (the tool it copies is a stand-in).
  std::ofstream(fs::path(plat::toUtf8(dir.path())) / "Tolvaran", std::ios::binary) << "tool";
  ASSERT_EQ(Project_exportTranlationVersion(Solution_rootNode(root), L"FAKE"), VKT_SUCCESS)
      << (messages.lines.empty() ? "" : plat::toUtf8(messages.lines.back()));
  EXPECT_NE(fileText(fs::path(plat::toUtf8(dir.path())) / "Translation" / "FAKE" / "global" / "global.xml")
                .find("<category type=\"fake\">"),
            std::string::npos);

  // The clean cleans it.
  context = vkt_test::buildContext(global);
  EXPECT_EQ(Project_clean(Solution_rootNode(root), context), VKT_SUCCESS);

  // The File > New dialog lists it last, confirmed in the full offer only.
  const std::vector<vkt::ui::NewResEntry> entries = vkt::ui::NewResEntries();
  EXPECT_EQ(std::wstring(entries.back().name), L"Fake");
  EXPECT_EQ(entries.back().type, static_cast<int>(kFakeType));
  EXPECT_TRUE(vkt::ui::NewResEntryEnablesOk(static_cast<int>(entries.size()) - 1, true));
  EXPECT_FALSE(vkt::ui::NewResEntryEnablesOk(static_cast<int>(entries.size()) - 1, false));

  // What the project asked of it, in order (the full build cleans first).
  EXPECT_EQ(gFakeCalls, (std::vector<std::string>{"clean", "build", "build", "report", "cus size", "translation",
                                                  "clean"}));
}

// A row without a creator is never added: every kind is made by its class.
TEST(CategoryKinds, ARowWithoutACreatorIsNotAdded) {
  XCateKindScope row(XCateKind{.type = kFakeType, .name = L"fake"});
  EXPECT_EQ(XCateKindOf(kFakeType), nullptr);
  EXPECT_EQ(CXCategoryFactory::Create(kFakeType, L"\\P\\fake", nullptr), nullptr);
}

}  // namespace
