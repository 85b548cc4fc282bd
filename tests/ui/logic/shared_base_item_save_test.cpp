// A customer project without a category file of its own reads the base
// project's files into nodes of its own: in the example Gold\Common has no
// theme or view-definition category, so its items are second nodes of
// default\Common's files; images and melodies are so once Gold's category
// lines are taken out. The base project's edit, saved from its editor or by
// the studio's Save Solution, reaches the customer's node at once (what its
// group builds); the customer's editor never changes those base records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/client.h"
#include "demo_solution.h"
#include "platform/fs.h"
#include "support/build_context.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"
#include "ui/logic/media_doc_model.h"
#include "ui/logic/source_record_doc.h"
#include "ui/logic/ui_client.h"
#include "ui/logic/ui_callback.h"
#include "ui/logic/workers.h"

namespace {

using namespace vkt::ui;
namespace fs = std::filesystem;

CXResBase* root() { return Solution_rootNode(GetSolutionHandle()); }

// An editor's document of one item, as the editor holds it: opened on the
// node, changed in the document, saved by the document's own save.
class ItemEditor {
 public:
  virtual ~ItemEditor() = default;
  // The option added to the base side of the record in the document.
  virtual bool AddOption(const std::wstring& option) = 0;
  virtual bool RemoveOption(const std::wstring& option) = 0;
  virtual bool Save() = 0;
  // Whether the record as the document read it holds the option.
  virtual bool Holds(const std::wstring& option) const = 0;
};

class SourceEditor : public ItemEditor {
 public:
  SourceEditor(SourceDocKind kind, const std::wstring& path, const std::wstring& id) : doc_(kind), id_(id) {
    doc_.SetNodePath(path);
    doc_.ReadModes();
    loaded_ = doc_.LoadRecords(root());
  }
  bool AddOption(const std::wstring& option) override {
    return loaded_ && doc_.ChangeRecord(id_, Side::Base, SRC_CHANGE_ADD_OPTION, option);
  }
  bool RemoveOption(const std::wstring& option) override {
    return loaded_ && doc_.ChangeRecord(id_, Side::Base, SRC_CHANGE_REMOVE_OPTION, option);
  }
  bool Save() override {
    std::wstring error;
    return doc_.Save(root(), &error);
  }
  bool Holds(const std::wstring& option) const override {
    const SourceDocRecord* record = doc_.Find(id_);
    return record && std::count(record->baseOptions.begin(), record->baseOptions.end(), option) == 1;
  }

 private:
  CSourceRecordDoc doc_;
  std::wstring id_;
  bool loaded_ = false;
};

class MediaEditor : public ItemEditor {
 public:
  MediaEditor(MediaKind kind, const std::wstring& path, const std::wstring& id) : doc_(kind), id_(id) {
    doc_.Open(path);
    loaded_ = doc_.LoadRecords(GetSolutionHandle());
  }
  bool AddOption(const std::wstring& option) override {
    return loaded_ && doc_.UpdateRecord(id_, Side::Base, MEDIA_FIELD_ADD_OPTION, option);
  }
  bool RemoveOption(const std::wstring& option) override {
    return loaded_ && doc_.UpdateRecord(id_, Side::Base, MEDIA_FIELD_REMOVE_OPTION, option);
  }
  bool Save() override { return doc_.Save(GetSolutionHandle()); }
  bool Holds(const std::wstring& option) const override {
    const VKT_MEDIA_DOCRECORD* record = doc_.FindRecord(id_);
    return record && std::count(record->base.compileOptions.begin(), record->base.compileOptions.end(), option) == 1;
  }

 private:
  CXMediaDocModel doc_;
  std::wstring id_;
  bool loaded_ = false;
};

// A kind whose item default\Common and Gold\Common both hold on one file.
struct SharedKind {
  const char* what;
  const wchar_t* item;  // default's node
  const wchar_t* copy;  // Gold's node of the same file
  const char* file;     // the file, below the solution's folder
  // Gold's category line taken out of its project file; none when Gold has
  // no category of the kind anyway.
  const char* goldLine;
  std::function<std::unique_ptr<ItemEditor>(const std::wstring& path)> editor;
};

const std::vector<SharedKind>& sharedKinds() {
  static const std::vector<SharedKind> kinds = {
      {"theme", L"\\Solution\\default\\Common\\theme\\rs_list", L"\\Solution\\Gold\\Common\\theme\\rs_list",
       "default/Common/project/theme/rs_list.xml", nullptr,
       [](const std::wstring& path) {
         return std::make_unique<SourceEditor>(SourceDocKind::Theme, path, L"RS_DEMO_MAIN");
       }},
      {"view definitions", L"\\Solution\\default\\Common\\vdd\\vdf_list", L"\\Solution\\Gold\\Common\\vdd\\vdf_list",
       "default/Common/project/vdd/vdf_list.xml", nullptr,
       [](const std::wstring& path) {
         return std::make_unique<SourceEditor>(SourceDocKind::Vdd, path, L"VDD_DEMO_MAIN");
       }},
      {"images", L"\\Solution\\default\\Common\\image\\image_list", L"\\Solution\\Gold\\Common\\image\\image_list",
       "default/Common/project/image/image_list.xml", "\t<category type=\"image\">.\\project\\Images</category>\r\n",
       [](const std::wstring& path) { return std::make_unique<MediaEditor>(MediaKind::Image, path, L"IMG_SETUP"); }},
      {"melodies", L"\\Solution\\default\\Common\\melody\\melody_list",
       L"\\Solution\\Gold\\Common\\melody\\melody_list", "default/Common/project/melody/melody_list.xml",
       "\t<category type=\"melody\">.\\project\\Melodies</category>\r\n",
       [](const std::wstring& path) {
         return std::make_unique<MediaEditor>(MediaKind::Melody, path, L"MELODY_HELLO");
       }},
  };
  return kinds;
}

class SharedItemFile : public vkt_ui_test::ProgramDemo {
 protected:
  // A fresh copy of the example for the kind, open.
  void fresh(const SharedKind& kind) {
    vkt::ui::ReleaseSolutionHandle();
    fs::remove_all(demo());
    vkt_test::copyExampleSolution(demo());
    if (kind.goldLine) {
      const fs::path project = demo() / "Gold/Common/Common.xml";
      std::string text = readFile(project);
      const std::size_t at = text.find(kind.goldLine);
      ASSERT_NE(at, std::string::npos);
      text.erase(at, std::string(kind.goldLine).size());
      ASSERT_TRUE(plat::writeFileAtomic(plat::fromUtf8(project.string()), text));
    }
    reopen();
  }
  // Whether the node's record holds the option, as an editor opened on it now reads it.
  static bool holds(const SharedKind& kind, const std::wstring& path, const std::wstring& option) {
    return kind.editor(path)->Holds(option);
  }
  // Save Solution as the studio runs it: every open document saves, then
  // the solution (the worker's answer: 0 saved, -1 failed).
  static int saveSolution(const std::vector<ItemEditor*>& documents, std::vector<std::wstring>* pane = nullptr) {
    for (ItemEditor* document : documents) EXPECT_TRUE(document->Save());
    SetUICallbackPauseMs(0);
    struct Pane : IMessageTarget {
      std::vector<std::wstring>* lines;
      void postClear() override {}
      void postAppend(const std::wstring& text, bool) override {
        if (lines) lines->push_back(text);
      }
    } target;
    target.lines = pane;
    ProgressThreadParam param;
    param.message = &target;
    return SaveSolutionWorker(&param);
  }
};

TEST_F(SharedItemFile, TheBaseProjectsEditIsKeptAndTheCustomerNodeNeverChangesItsBaseRecords) {
  for (const SharedKind& kind : sharedKinds()) {
    for (const bool bySaveSolution : {false, true}) {
      SCOPED_TRACE(std::string(kind.what) + (bySaveSolution ? ", Save Solution" : ", the editor's save"));
      fresh(kind);
      // Both editors are open before either saves.
      std::unique_ptr<ItemEditor> base = kind.editor(kind.item), customer = kind.editor(kind.copy);
      // The customer's editor does not take a change of its base project's
      // record, or its save is refused by name.
      vkt_test::UiMessages messages;
      EXPECT_FALSE(customer->AddOption(L"OPT_CUSTOMER") && customer->Save());
      ASSERT_TRUE(base->AddOption(L"OPT_BASE"));
      if (bySaveSolution) {
        ASSERT_EQ(saveSolution({base.get()}), 0);
      } else {
        ASSERT_TRUE(base->Save());
        // The other node took the save: what its group builds now.
        EXPECT_TRUE(holds(kind, kind.copy, L"OPT_BASE"));
      }
      const std::string file = readFile(demo() / kind.file);
      EXPECT_NE(file.find("<option>OPT_BASE</option>"), std::string::npos) << file;
      EXPECT_EQ(file.find("<option>OPT_CUSTOMER</option>"), std::string::npos) << file;
      reopen();
      for (const wchar_t* node : {kind.item, kind.copy}) {
        EXPECT_TRUE(holds(kind, node, L"OPT_BASE")) << plat::toUtf8(node);
        EXPECT_FALSE(holds(kind, node, L"OPT_CUSTOMER")) << plat::toUtf8(node);
      }
    }
  }
}

// The example's view definition is built only with an option the solution
// does not define: once default's editor takes the option off, the build of
// Gold, right after and without an open in between, builds the record too.
TEST_F(SharedItemFile, ABuildOfTheOtherGroupRightAfterASaveUsesWhatWasSaved) {
  const SharedKind& vdd = sharedKinds()[1];
  fresh(vdd);
  std::unique_ptr<ItemEditor> editor = vdd.editor(vdd.item);
  ASSERT_TRUE(editor->RemoveOption(L"VKT_DEMO_VDF_PARSER"));
  ASSERT_TRUE(editor->Save());
  _VKT_BUILD_CONTEXT context = vkt_test::buildContext(L"\\Solution\\Gold\\Common");
  vkt_test::UiMessages messages;
  vkt::ui::client::projectBuildAll(GetSolutionHandle(), context);
  EXPECT_TRUE(messages.Has(L"[VDD_DEMO_MAIN]"));
  EXPECT_FALSE(messages.Has(L"[VDD_DEMO_MAIN]: : Skip Generate cus file. Compile option not match."));
}

}  // namespace
