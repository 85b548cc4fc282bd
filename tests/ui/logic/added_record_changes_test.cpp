// A record added in an editor and deleted again before the save leaves no
// entry in the document's change list, in every kind whose document keeps
// one (view definitions, theme, images, melodies). The save then sends only
// the other edits, which are there after a reopen, and the file the record
// was given stays where it lay (the model neither took the record nor let it
// go with its file). A theme item's customize side takes no record of its
// own: the document refuses it at the add, by name, so the option edited
// beside it is still saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/client.h"
#include "demo_solution.h"
#include "platform/fs.h"
#include "ui/logic/media_doc_model.h"
#include "ui/logic/source_record_doc.h"
#include "ui/logic/ui_client.h"

namespace {

using namespace vkt::ui;
namespace fs = std::filesystem;

CXResBase* root() { return Solution_rootNode(GetSolutionHandle()); }

// An editor's document of one item, as the editor holds it.
class Editor {
 public:
  virtual ~Editor() = default;
  virtual bool AddOption(const std::wstring& id, const std::wstring& option) = 0;
  // A new record on the editor's side with `file` (and, for the source
  // kinds, `header`); `error` receives a refusal's text.
  virtual bool Add(const std::wstring& id, const std::wstring& file, const std::wstring& header,
                   std::wstring& error) = 0;
  virtual bool Rename(const std::wstring& id, const std::wstring& to) = 0;
  virtual bool Delete(const std::wstring& id) = 0;
  virtual bool Save() = 0;
  virtual bool Has(const std::wstring& id) const = 0;
  virtual bool Holds(const std::wstring& id, const std::wstring& option) const = 0;
  // Every text of every entry of the change list, one line per entry.
  virtual std::vector<std::wstring> Entries() const = 0;
};

class SourceEditor : public Editor {
 public:
  SourceEditor(SourceDocKind kind, const std::wstring& path) : doc_(kind) {
    doc_.SetNodePath(path);
    doc_.ReadModes();
    loaded_ = doc_.LoadRecords(root());
  }
  Side side() const { return doc_.GetProjectMode(); }
  bool AddOption(const std::wstring& id, const std::wstring& option) override {
    return loaded_ && doc_.ChangeRecord(id, side(), SRC_CHANGE_ADD_OPTION, option);
  }
  bool Add(const std::wstring& id, const std::wstring& file, const std::wstring& header, std::wstring& error) override {
    SourceDocRecord r;
    r.id = id;
    (side() == Side::Base ? r.baseFile : r.deltaFile) = file;
    (side() == Side::Base ? r.baseHeader : r.deltaHeader) = header;
    const std::wstring anchor = doc_.Records().empty() ? std::wstring() : doc_.Records().back().id;
    return doc_.AddRecord(anchor, side(), r, &error);
  }
  bool Rename(const std::wstring& id, const std::wstring& to) override {
    return doc_.ChangeRecord(id, side(), SRC_CHANGE_RENAME, to);
  }
  bool Delete(const std::wstring& id) override { return doc_.DeleteRecord(id, side()); }
  bool Save() override {
    std::wstring error;
    return doc_.Save(root(), &error);
  }
  bool Has(const std::wstring& id) const override { return doc_.Find(id) != nullptr; }
  bool Holds(const std::wstring& id, const std::wstring& option) const override {
    const SourceDocRecord* r = doc_.Find(id);
    if (r == nullptr) return false;
    const auto& list = side() == Side::Base ? r->baseOptions : r->deltaOptions;
    return std::find(list.begin(), list.end(), option) != list.end();
  }
  std::vector<std::wstring> Entries() const override {
    std::vector<std::wstring> out;
    for (const SourceChange& c : doc_.Changes())
      out.push_back(std::to_wstring(c.action) + L" " + c.s1 + L" " + c.s2 + L" " + std::to_wstring(SideNumber(c.side)));
    return out;
  }

 private:
  CSourceRecordDoc doc_;
  bool loaded_ = false;
};

class MediaEditor : public Editor {
 public:
  MediaEditor(MediaKind kind, const std::wstring& path) : doc_(kind) {
    doc_.Open(path);
    loaded_ = doc_.LoadRecords(GetSolutionHandle());
  }
  bool AddOption(const std::wstring& id, const std::wstring& option) override {
    return loaded_ && doc_.UpdateRecord(id, doc_.EditSide(), MEDIA_FIELD_ADD_OPTION, option);
  }
  bool Add(const std::wstring& id, const std::wstring& file, const std::wstring&, std::wstring&) override {
    MediaRecordData d;
    d.id = id;
    d.file = file;
    d.type = MEDIA_TYPE_SYSTEM;
    d.typeName = L"common";
    d.description = L"about " + id;
    return doc_.AddRecord(doc_.EditSide(), d);
  }
  bool Rename(const std::wstring& id, const std::wstring& to) override {
    return doc_.UpdateRecord(id, doc_.EditSide(), MEDIA_FIELD_ID, to);
  }
  bool Delete(const std::wstring& id) override { return doc_.RemoveRecord(id, doc_.EditSide()); }
  bool Save() override { return doc_.Save(GetSolutionHandle()); }
  bool Has(const std::wstring& id) const override { return doc_.FindRecord(id) != nullptr; }
  bool Holds(const std::wstring& id, const std::wstring& option) const override {
    const VKT_MEDIA_DOCRECORD* r = doc_.FindRecord(id);
    if (r == nullptr) return false;
    const auto& list = doc_.EditSide() == Side::Base ? r->base.compileOptions : r->delta.compileOptions;
    return std::find(list.begin(), list.end(), option) != list.end();
  }
  std::vector<std::wstring> Entries() const override {
    std::vector<std::wstring> out;
    for (const MediaChange& c : doc_.Changes())
      out.push_back(std::to_wstring(c.action) + L" " + c.t1 + L" " + c.t2 + L" " + c.t4);
    return out;
  }

 private:
  CXMediaDocModel doc_;
  bool loaded_ = false;
};

struct KindRow {
  const char* what;
  const wchar_t* record;  // an existing record the option goes to
  // The new records' files (made before the editor opens) and header, below
  // the solution's folder; the kinds without one leave it empty.
  const char* fileA;
  const char* fileB;
  const char* header;
  std::function<std::unique_ptr<Editor>()> open;
};

std::vector<KindRow> kindRows() {
  const std::wstring vdf = L"\\Solution\\system\\global\\vdd\\vdf_list";
  const std::wstring rs = L"\\Solution\\default\\Common\\theme\\rs_list";
  const std::wstring goldImage = L"\\Solution\\Gold\\Common\\image\\image_list";
  const std::wstring melody = L"\\Solution\\default\\Common\\melody\\melody_list";
  return {
      {"view definitions", L"VDD_DEMO_MAIN", "system/global_Res/vdf/main/spare_a.vdf",
       "system/global_Res/vdf/main/spare_b.vdf", "system/global/vdd/demo_main_vdf.h",
       [vdf] { return std::make_unique<SourceEditor>(SourceDocKind::Vdd, vdf); }},
      {"theme", L"RS_DEMO_MAIN", "default/Common/rs/spare_a.rs", "default/Common/rs/spare_b.rs",
       "default/Common/rs/demo_main_rs.h", [rs] { return std::make_unique<SourceEditor>(SourceDocKind::Theme, rs); }},
      {"images of a customer project", L"IMG_LOGO", "Gold/Common_Res/image/spare_a.png",
       "Gold/Common_Res/image/spare_b.png", "",
       [goldImage] { return std::make_unique<MediaEditor>(MediaKind::Image, goldImage); }},
      {"melodies", L"MELODY_HELLO", "default/Common_Res/melody/spare_a.mid", "default/Common_Res/melody/spare_b.mid",
       "", [melody] { return std::make_unique<MediaEditor>(MediaKind::Melody, melody); }},
  };
}

class AddedRecordChanges : public vkt_ui_test::ProgramDemo {
 protected:
  void fresh() {
    vkt::ui::ReleaseSolutionHandle();
    fs::remove_all(demo());
    vkt_test::copyExampleSolution(demo());
    reopen();
  }
  std::wstring full(const std::string& relative) const {
    return relative.empty() ? std::wstring() : plat::fromUtf8((demo() / relative).string());
  }
};

// An option on an existing record; then two new records, the second placed
// beside the first; the first renamed and deleted: its entries go, the
// second is placed where the first stood, and the save keeps the option,
// the second record and both files.
TEST_F(AddedRecordChanges, ARecordAddedAndDeletedAgainLeavesNoEntryAndTheOtherEditsAreSaved) {
  for (const KindRow& kind : kindRows()) {
    SCOPED_TRACE(kind.what);
    fresh();
    for (const char* file : {kind.fileA, kind.fileB})
      ASSERT_TRUE(plat::writeFileAtomic(full(file), std::string("spare ") + file));
    std::unique_ptr<Editor> editor = kind.open();
    ASSERT_TRUE(editor->AddOption(kind.record, L"OPT_KEPT"));
    const std::vector<std::wstring> before = editor->Entries();
    std::wstring error;
    ASSERT_TRUE(editor->Add(L"ZZ_NEW_A", full(kind.fileA), full(kind.header), error)) << plat::toUtf8(error);
    ASSERT_TRUE(editor->Add(L"ZZ_NEW_B", full(kind.fileB), full(kind.header), error)) << plat::toUtf8(error);
    ASSERT_TRUE(editor->Rename(L"ZZ_NEW_A", L"ZZ_NEW_C"));
    ASSERT_TRUE(editor->Delete(L"ZZ_NEW_C"));
    const std::vector<std::wstring> after = editor->Entries();
    ASSERT_GE(after.size(), before.size());
    EXPECT_EQ(std::vector<std::wstring>(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(before.size())),
              before);
    for (const std::wstring& entry : after) {
      EXPECT_EQ(entry.find(L"ZZ_NEW_A"), std::wstring::npos) << plat::toUtf8(entry);
      EXPECT_EQ(entry.find(L"ZZ_NEW_C"), std::wstring::npos) << plat::toUtf8(entry);
    }
    if (!editor->Save()) {
      ADD_FAILURE() << "the save was refused";
      continue;
    }
    editor.reset();
    reopen();
    std::unique_ptr<Editor> again = kind.open();
    EXPECT_TRUE(again->Holds(kind.record, L"OPT_KEPT"));
    EXPECT_TRUE(again->Has(L"ZZ_NEW_B"));
    EXPECT_FALSE(again->Has(L"ZZ_NEW_A"));
    EXPECT_FALSE(again->Has(L"ZZ_NEW_C"));
    for (const char* file : {kind.fileA, kind.fileB}) {
      std::string bytes;
      EXPECT_TRUE(plat::readFile(full(file), bytes)) << file;
      EXPECT_EQ(bytes, std::string("spare ") + file);
    }
  }
}

// Silver's theme item over default's: an option on the customize side of
// the base record is kept; a record of Silver's own is refused at the add,
// naming it, and leaves nothing to delete; the save writes the option, there
// after a reopen.
TEST_F(AddedRecordChanges, AThemeCustomizeSideRefusesARecordOfItsOwnAtTheAdd) {
  ASSERT_EQ(Solution_newItem(root(), L"Silver"), VKT_SUCCESS);
  ASSERT_EQ(ResGroup_NewCustomizationAP(root(), L"\\Solution\\Silver", L"Common"), VKT_SUCCESS);
  ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
  const std::wstring silver = L"\\Solution\\Silver\\Common\\theme\\rs_list";
  auto open = [&] { return std::make_unique<SourceEditor>(SourceDocKind::Theme, silver); };
  std::unique_ptr<SourceEditor> editor = open();
  ASSERT_EQ(editor->side(), Side::Delta);
  ASSERT_TRUE(editor->AddOption(L"RS_DEMO_MAIN", L"SILVER_OPT"));
  const std::vector<std::wstring> before = editor->Entries();
  std::wstring error;
  EXPECT_FALSE(editor->Add(L"RS_SILVER_OWN", full("default/Common/rs/demo_main.rs"),
                           full("default/Common/rs/demo_main_rs.h"), error));
  EXPECT_NE(error.find(L"RS_SILVER_OWN"), std::wstring::npos) << plat::toUtf8(error);
  EXPECT_NE(error.find(L"a theme customize file can only change records of its base file"), std::wstring::npos)
      << plat::toUtf8(error);
  EXPECT_FALSE(editor->Has(L"RS_SILVER_OWN"));
  EXPECT_FALSE(editor->Delete(L"RS_SILVER_OWN"));
  EXPECT_EQ(editor->Entries(), before);
  ASSERT_TRUE(editor->Save());
  ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
  editor.reset();
  reopen();
  EXPECT_TRUE(open()->Holds(L"RS_DEMO_MAIN", L"SILVER_OPT"));
}

}  // namespace
