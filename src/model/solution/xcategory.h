// CXCategory: the one interface through which a project reaches its
// categories (level 4 of the tree). Every category kind (string table,
// image, melody, font, menu, theme, ...) derives from it and overrides what
// it supports; the project, its build, its link, its exports and its
// reports call only these operations, never a concrete category class.
//
// The project keeps at most one category per type. Categories are created by
// type through CXCategoryFactory (xcategory_factory.h).
//
// The build operations of the kinds that take more than the common
// (context, name list) arguments are overloads of BuildAll, so a concrete
// category overrides the one of its kind under the same name. A class that
// overrides one overload must say `using CXCategory::BuildAll;` so the others
// stay visible.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "libcommon/comm_paths.h"
#include "libcommon/vkt_result.h"
#include "model/core/layout_renderer.h"
#include "model/core/vkt_records.h"
#include "model/core/xresbase.h"

// The type name of a category type ("plmn" 1 ... "drufont" 14, from the kind
// table of xcategory_factory.h); null for any other type. The short name of a
// category in the tree is its type name.
const wchar_t* XCateTypeName(std::uint32_t type);
// The type of a type name, compared with case as the project file's loader
// does ("Lang" is unknown); 0 for a name outside the table.
std::uint32_t XCateTypeFromName(std::wstring_view name);
// The same without regard to case (category creation by command).
std::uint32_t XCateTypeFromNameNoCase(std::wstring_view name);

// The line an export posts when a kind cannot be exported:
// "[Error]: The <type name> category is not supported by this version; it
// cannot be exported."
std::wstring XCateUnexportableText(std::uint32_t type);

// XIsValidNodeName, the node-name rule, lives in the common library.

class CXCategory : public CXResBase {
 public:
  // `ownerContext` is the owning project's own file context.
  CXCategory(std::uint32_t cateType, const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);
  ~CXCategory() override;

  // ----- what the kind is ------------------------------------------------------------
  // Asked before a project's base export writes anything: a category whose
  // base export cannot succeed posts why and answers a failure.
  virtual VKT_RESULT RefuseBaseExport() { return VKT_SUCCESS; }
  // True when the project link writes a block for this category: its kind
  // row's link column names one (XCateKind::link).
  bool HasLinkBlock() const;
  // Saves the category file and every item; the first failure is the answer.
  VKT_RESULT SaveAll() override;

  // The texts of the item lines (base and customize file) whose item did not
  // load and that the category keeps for the next save; a build over them
  // would leave those items out, so the project refuses it.
  virtual std::vector<std::wstring> GetUnloadedItems() const { return {}; }
  // The category's own build command: VKT_SUCCESS when every item loaded;
  // else posts a build error naming the first item that did not and answers
  // VKT_ERR_UNSUCCESSFUL (nothing is built).
  VKT_RESULT RefuseBuildOverUnloaded();
  // After a customize load that failed: the file of an item whose failure
  // ended it, so the category's customize file is not blamed for it; empty
  // when none did.
  virtual std::wstring CustomizeLoadEndedAt() const { return {}; }

  // ----- build ------------------------------------------------------------------------
  using CXResBase::BuildAll;
  // String table: the listed tables with the default one;
  // VKT_SUCCESS_REBUILT when it regenerated its output.
  virtual VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names,
                              const std::wstring& defaultStringTable);
  // IME: the listed IMEs for the writing language.
  virtual VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::wstring& languageCode,
                              const std::vector<std::wstring>* names);
  // Image and melody: with the project's string-table category, or null.
  virtual VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names,
                              CXCategory* languageCategory);
  // String table: rebuilds the label -> number map after a build.
  virtual VKT_RESULT _BuildTextIDMap();
  // Setting: the settings binary of every setting item.
  virtual VKT_RESULT BuildWPB(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names);
  // View definitions: the one item the context names.
  virtual VKT_RESULT BuildOneVDF(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names);
  // IME: the language code of the first item; false without items.
  virtual bool GetFirstItemLangCode(std::wstring& code) const;
  // Logs "Build time start" and "Build time end" (local hour, minute, second) at level 40.
  static void _LogBuildTimes(const wchar_t* function, std::time_t start, std::time_t end);

  // ----- records and items ------------------------------------------------------------
  // Writes the new item's empty base file and adds it as a child; null when
  // the kind creates no items this way, the name is not a valid node name or
  // exists already (nothing changes then). `languageName` is the string
  // table's language name; the other kinds ignore it.
  virtual CXResBase* CreateItem(const std::wstring& name, const std::wstring& languageName = {});
  // True when an item holds a record with that ID (image, melody).
  virtual bool HasRecord(const std::wstring& recordId) const;
  // Melody: the device path of a record and its length; 0 (out empty) else.
  virtual std::size_t GetMelodyURL(const std::wstring& id, std::wstring& out) const {
    (void)id;
    out.clear();
    return 0;
  }
  // String table: the label is in the common or the no-translation list.
  virtual bool HasLabel(const std::wstring& labelId) const;
  // String table: the label's number; -1 when it has none.
  virtual int GetTextIDNumber(const std::wstring& labelId) const;
  // String table: the first item flagged native, or null.
  virtual CXResBase* GetNativeItem() const;

  // ----- what customer projects customize --------------------------------------------
  // A customer project ("Gold\Common") whose category of this kind
  // customizes something of this base category, and the customize file that
  // holds it.
  struct Customization {
    std::wstring project;
    std::wstring file;
  };
  // What the delete of this base category takes with it: the customize
  // files of every customer project's category of its kind that has one of
  // its own (the category's customize file, then those of its items), in the
  // solution's group order. None for a category of a customer project.
  std::vector<Customization> CustomerFilesOver() const;

  // ----- a customer project's category -----------------------------------------------
  // The customize file of this customer category that did not load and may
  // hold what the item `item` (null: the category itself) customizes: the
  // item's own customize file, a line of it kept as read, or the file whose
  // failure ended the category's customize load. Empty when everything the
  // customer project keeps for it loaded.
  virtual std::wstring UnreadCustomizeFile(const CXResBase* item) const {
    (void)item;
    return CustomizeLoadEndedAt();
  }
  // The first customize file of this customer category, or of any of its
  // items, that did not load: what it holds is not known, so a change of
  // the category as a whole (its setting lists, its delete) would write a
  // category file that leaves it out. Empty when every one loaded.
  std::wstring UnreadCustomizeFileBelow() const;
  // The first customization of `item`, an item of this customize category
  // with no customize file of its own (a base item the customer project
  // never customized, or whose customer item was deleted): its empty
  // customize file written beside the category's, as Add AP
  // (Customization) writes one, and a new item loaded from its base file
  // and that file, not yet in the tree; null, with the failure posted and
  // in `answer`, when that cannot be done (nothing is left then). `made`
  // notes what was written. A kind without customize items answers null.
  virtual CXResBase* MakeCustomizeItem(CXResBase& item, plat::CreationJournal& made, VKT_RESULT& answer) {
    (void)item;
    (void)made;
    answer = VKT_ERR_NOT_SUPPORTED;
    return nullptr;
  }
  // The customize category file as it lies on disk lists `item` (which has
  // a customize file of its own): its line is written into the file in
  // place when it is not there, every other byte as it lies. False, in a
  // line naming the file, when it could not be.
  virtual bool ListCustomizeItem(const CXResBase& item) {
    (void)item;
    return true;
  }

  // ----- exports and reports (beyond those of CXResBase) ------------------------------
  virtual VKT_RESULT ExportTranlationVersion(const std::wstring& folder, const std::wstring& exportName);
  // After ExportDelta wrote the customize category file `categoryFile`:
  // writes the customize file of every item that file names, where the
  // loader looks for it, so the exported project opens. A kind whose
  // customize file names no item files answers VKT_SUCCESS.
  virtual VKT_RESULT ExportDeltaItems(const std::wstring& categoryFile) {
    (void)categoryFile;
    return VKT_SUCCESS;
  }
  // The layout renderer's font questions, which a font category answers (the
  // other kinds answer false): the fonts of a type, an item's metrics and its
  // font file.
  virtual bool GetFontsOfType(const std::wstring& type, std::vector<std::wstring>& fonts);
  virtual bool GetFontBlock(const std::wstring& item, VktFontBlockTexts& block);
  virtual bool GetFontFile(const std::wstring& item, std::wstring& file);
  // Setting: copies the generated headers into target + "\include\".
  virtual VKT_RESULT ExportTW3HFile(const std::wstring& target);
  virtual VKT_RESULT GenReportVerifyStringTable(std::wstring& outFile);
  virtual VKT_RESULT GenReportVerifyStringLength(std::wstring& outFile);

  // ----- CXResBase operations every category answers the same way unless it
  // overrides them -------------------------------------------------------------------
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;

 protected:
  // The customer projects whose category of this kind (of the class `Cate`,
  // with a customize file of its own) `customizes` something of this base
  // category, each with the customize file `fileOf` names, in the
  // solution's group order. None for a customize category: what it
  // customizes is the base project's.
  template <class Cate>
  std::vector<Customization> _Customizers(const std::function<bool(const Cate&)>& customizes,
                                          const std::function<std::wstring(const Cate&)>& fileOf) const {
    std::vector<Customization> projects;
    for (const auto& [project, category] : _CustomerCategories())
      if (const auto* cate = dynamic_cast<const Cate*>(category); cate != nullptr && customizes(*cate))
        projects.push_back({project, fileOf(*cate)});
    return projects;
  }
  // Posts the one error line of a change refused because the customer
  // projects `projects` customize what it changes: "[Error]: Cannot <what>:
  // the customer project(s) <their names> customize <object>, and would no
  // longer find <lost>. Remove those customizations first: <way>, or delete
  // those customer projects in the workspace tree (with all of their
  // customizations)."; `way` is given their customize files ("a, b"), each
  // project and file named once; true.
  bool _RefuseCustomized(const std::wstring& what, const std::vector<Customization>& projects, const wchar_t* object,
                         const wchar_t* lost, const std::function<std::wstring(const std::wstring& files)>& way);
  // The customer projects of this base category whose customize category
  // of its kind did not load (damaged, cut short, empty or missing), each
  // with that file: the category shows only its base content, so nothing
  // tells what they customize.
  std::vector<Customization> _UnreadCustomizers() const;
  // Posts the one error line of a change refused because what `unread`
  // customize cannot be told: "[Error]: Cannot <what>: cannot tell whether
  // <project> customizes <object>: <file> did not load. ..."; true.
  bool _RefuseUnread(const std::wstring& what, const std::vector<Customization>& unread, const wchar_t* object = L"it");
  // Before a base item goes: the customer projects' items of its node name
  // `name` with a customize file of their own, which `customizes` tells
  // nothing of, go first, each through its category's delete (its
  // customize file and line), so that no customize item is left without
  // its base item. The first failure ends it (posted by that delete).
  VKT_RESULT _DeleteCustomerCounterparts(const _VKT_CMD_REQUEST& request, const std::wstring& name);
  // After the base item `name` went: the customer categories over this one
  // that show it without a customize file of theirs (a base item their
  // customer item's delete showed again) show it no longer.
  void _DropCustomerViews(const std::wstring& name);
  // Set while this (customer) category's item goes with its base item
  // (_DeleteCustomerCounterparts): no base item is left to show in its place.
  bool m_baseItemGoes = false;
  // "a, b, c", each text once.
  static std::wstring _JoinedOnce(const std::vector<std::wstring>& texts);
  // The same-named categories with a customize file of their own of the
  // projects _DerivedProjects answers.
  std::vector<std::pair<std::wstring, CXCategory*>> _CustomerCategories() const;

 private:
  // The projects that derive from this base category's project (the
  // project of its name in every other group), each with its name
  // ("Gold\Common"); none for a customize category.
  std::vector<std::pair<std::wstring, const CXResBase*>> _DerivedProjects() const;
};
