// CXListCate: the one frame of the twelve category kinds whose file is a list
// of items, each item an XML file of its own in the item folder beside the
// category file (melody, image, boot image, theme, VDD, PLMN, menu, font, DRU
// font, IME, handwriting, third party). A kind describes itself by a small
// XListKind; the three layouts of the file (CXItemListCate, CXMediaCate,
// CXSourceCate) add what their files carry besides the list.
//
// The frame holds the one rule every kind keeps: an item line is read, its
// item made and loaded, and a line whose item did not load (damaged,
// missing, foreign or badly named file, a second line of one item, a
// customize line without its base item) is kept and written back in its
// place by every save, so nothing that did not load is lost; the project
// refuses a build over it (GetUnloadedItems).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "libcommon/side.h"
#include "model/solution/xcategory.h"
#include "model/solution/xkeptentries.h"
#include "platform/text.h"

struct XmlNodeList;

// What a list kind says about itself.
struct XListKind {
  const wchar_t* itemFolder;  // "melody"
  const wchar_t* className;   // "CXMelodyCate" (log lines)
  // Load messages get a line end added (false: they end in their own CRLF).
  bool addLineEnd = true;
  // Customize lines are reported as error lines ("[Error]: Cannot find base
  // item X!") and the customize item file is not probed for its form first;
  // else as plain lines ("Cannot find base item X.") after the probe.
  bool errorCustomizeLines = false;
};

class CXListCate : public CXCategory {
 public:
  CXListCate(std::uint32_t cateType, const XListKind& kind, const wchar_t* fullName,
             _VKT_FILE_CONTEXT* ownerContext);
  ~CXListCate() override;

  const XListKind& GetListKind() const { return m_listKind; }
  // The category file's root element, from the kind table ("xmelody_cate").
  virtual const wchar_t* RootElement() const;
  const wchar_t* ItemFolder() const { return m_listKind.itemFolder; }
  // The kept lines of both files, the items whose customize file did not
  // load, then every item that kept parts of its own.
  std::vector<std::wstring> GetUnloadedItems() const override;
  std::wstring CustomizeLoadEndedAt() const override { return m_endedCustomizeLoad; }
  // The item files its lines name that did not load, either side: a line
  // kept as read (a damaged, missing, foreign item file, a customize line
  // without its base item, a second line naming another file), an item
  // whose customize file did not load. A line that names no file, or a
  // second line naming the file a loaded item holds, adds none.
  void ListUnread(XUnread& into) const override;
  // The map key of a child (its item line); empty when it is none of ours.
  std::wstring ChildKey(const CXResBase* child) const;

  // Base or customize form of a category file: VKT_SUCCESS_YES for a base
  // file, VKT_SUCCESS_NO for a customize file ("<xdelta>"), VKT_ERR_LOAD_FILE
  // (posted) for a file that does not parse or is of another kind.
  VKT_RESULT _CheckFileType(const std::wstring& file) override;
  // The base form of the category file to `file`, written always.
  virtual VKT_RESULT _SaveActive(const std::wstring& file) = 0;
  // The customize form to `file`, written always.
  virtual VKT_RESULT _SaveTW3Delta(const std::wstring& file) { return _SaveActive(file); }
  // Every item's customize file (its ExportDelta) in the item folder beside
  // `categoryFile`, under the line the category file gives it.
  VKT_RESULT ExportDeltaItems(const std::wstring& categoryFile) override;
  // Deletes the item the request names, unless RefuseItemDelete refuses it,
  // and with it the customer projects' items over it, which customize
  // nothing then (they go first, so a failure leaves the base item).
  VKT_RESULT _DeleteItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  // After the base item once named `oldName` took its new name (`renamed`):
  // the customer categories over this one that show it without a customize
  // file of their own show it under its new name, read from its renamed
  // file, in its place (one that no longer reads is shown no longer), as
  // the next open shows them.
  void RenameCustomerViews(const std::wstring& oldName, const CXResBase& renamed);

  // True when this customize category carries a line of the item `entry`:
  // loaded (the item has its customize file), or kept because it did not.
  bool CustomizesItem(const std::wstring& entry) const;
  // The customer projects whose category of this kind customizes the item
  // `entry` of this base category, in the solution's group order, with the
  // customize category file that names it.
  std::vector<Customization> CustomizingProjects(const std::wstring& entry) const;
  // The customer projects whose customize category of this kind, or whose
  // customize file of the item `entry`, did not load (or was kept as read),
  // each with that file: what they customize of the item cannot be told.
  std::vector<Customization> UnreadCustomizers(const std::wstring& entry) const;
  // Asked before the item `entry` is renamed or deleted, before anything
  // changes: true (with an error line naming why) when it must not happen.
  // A base item that customer projects customize would leave their
  // customize lines without a base item, so those projects would no longer
  // load it nor build. A delete is refused only where a customer item
  // changes something of it (or cannot be told not to): a customer item
  // that customizes nothing goes with it (_DeleteItemCMD). A customize
  // category's items have their base file and line in the base project:
  // they are not renamed here (deleting one takes back the customer
  // project's customization, and may go).
  bool RefuseItemRename(const std::wstring& entry);
  bool RefuseItemDelete(const std::wstring& entry);
  // Asked before a change list of the item `entry` deletes (or renames) its
  // base records `ids` (of `list`, see CXResBase::CustomizesRecord), before
  // anything changes: true (with an error line naming the records, the
  // customer projects and their customize files) when a customer project
  // customizes one of them, whose customize record would be left without
  // its base record. Every record kind's change list asks here, through
  // RefuseBaseDeletes and RefuseRenames.
  bool RefuseRecordDelete(const std::wstring& entry, const std::wstring& list, const std::vector<std::wstring>& ids);
  bool RefuseRecordRename(const std::wstring& entry, const std::wstring& list, const std::vector<std::wstring>& ids);
  // The same for an item of a list category (false for any other node).
  static bool RefuseRecordDelete(const CXResBase& item, const std::wstring& list, const std::vector<std::wstring>& ids);
  static bool RefuseRecordRename(const CXResBase& item, const std::wstring& list, const std::vector<std::wstring>& ids);
  // The same for the `count` entries of an item's change list: the records
  // of the entries whose action is `deleteAction` and whose side, as
  // `sideOf(entry)` reads it, is the base side ...
  template <class Entry, class SideOf>
  static bool RefuseBaseDeletes(const CXResBase& item, const std::wstring& list, const Entry* entries,
                                std::size_t count, std::uint32_t deleteAction, SideOf sideOf) {
    return RefuseRecordDelete(item, list, _IdsOf(entries, count, [&](const Entry& entry) {
                                return entry.action == deleteAction && sideOf(entry) == Side::Base;
                              }));
  }
  // ... and the records of the entries whose action is `renameAction`
  // (an ID change names no side: every record of a base item is a base
  // record, and a customize item's customizers are none).
  template <class Entry>
  static bool RefuseRenames(const CXResBase& item, const std::wstring& list, const Entry* entries, std::size_t count,
                            std::uint32_t renameAction) {
    return RefuseRecordRename(item, list,
                              _IdsOf(entries, count, [&](const Entry& entry) { return entry.action == renameAction; }));
  }
  // The item loaded again from its files, in its place.
  CXResBase* _ReloadChild(CXResBase* child, const XReadTexts* texts) override;

  // A customer project's category: see CXCategory.
  std::wstring UnreadCustomizeFile(const CXResBase* item) const override;
  CXResBase* MakeCustomizeItem(CXResBase& item, plat::CreationJournal& made, VKT_RESULT& answer) override;
  bool ListCustomizeItem(const CXResBase& item) override;

 protected:
  enum EntrySide { kBaseSide = 0, kCustomizeSide = 1 };

  // The kind's item object for a line (its node path and line), not loaded
  // yet; null when the kind makes none.
  virtual CXResBase* _MakeItem(const std::wstring& fullName, const std::wstring& entry) = 0;
  // The node name of a line (the whole line; the media kinds cut its last
  // "." part).
  virtual std::wstring _NodeNameOf(const std::wstring& entry) const { return entry; }
  // The line a loaded child writes (its map key by default).
  virtual std::wstring _EntryOf(const CXResBase& child) const { return ChildKey(&child); }

  // Reads the `count` lines of `list` of the base (or customize) file found
  // in `folder`. Lines whose item does not load are kept; a line that cannot
  // be read ends the load. VKT_SUCCESS when every line was read; a message
  // to post at the end (stop-on-error) in `pending`.
  VKT_RESULT _LoadEntries(EntrySide side, XmlNodeList* list, long count, const std::wstring& folder,
                          std::wstring& pending);
  // "<item>line</item>" lines of a side, each after `indent`, the kept ones
  // in their places; `leftOut` is not listed (the text the file held before
  // that item's line was written into it).
  void _AppendItemList(std::string& text, EntrySide side, const std::string& indent,
                       const CXResBase* leftOut = nullptr) const;
  // The text a save writes to the customize file (without `leftOut`'s
  // line); none for a kind whose customer projects have no customize file.
  virtual std::optional<std::string> _CustomizeFileText(const CXResBase* /*leftOut*/) const { return std::nullopt; }
  // The category file into "<folder>/project" (base form, or the customize
  // form with `tw3`), then every item's export; the first failure answers.
  VKT_RESULT _ExportWithItems(const std::wstring& folder, bool tw3);
  // True when an item's export answer ends the export.
  virtual bool _ItemExportFails(VKT_RESULT answer, bool /*tw3*/) const { return answer != VKT_SUCCESS; }
  // Posts a load message; false on a cancel answer.
  bool _PostLoadError(const std::wstring& text);
  // The file of a line's item below `folder` (case-insensitive when the
  // exact name is missing).
  std::wstring _ItemFileOf(const std::wstring& folder, const std::wstring& entry) const;
  // The file a new item named `name` is written to: the kind's item folder
  // below `folder` (the folder of the category file), created when missing,
  // so a category without items yet takes its first one. Every kind's item
  // creation asks here.
  std::wstring _NewItemFile(const std::wstring& folder, const std::wstring& name) const;
  // True when a kept line of either file is that text.
  bool _IsKept(const std::wstring& text) const {
    return m_kept[kBaseSide].HasKey(text) || m_kept[kCustomizeSide].HasKey(text);
  }

 private:
  // The record IDs of the `count` entries that `take` takes, in order.
  template <class Entry, class Take>
  static std::vector<std::wstring> _IdsOf(const Entry* entries, std::size_t count, Take take) {
    std::vector<std::wstring> ids;
    for (std::size_t i = 0; entries && i < count; ++i)
      if (take(entries[i])) ids.push_back(plat::fromField(entries[i].id, std::size(entries[i].id)));
    return ids;
  }
  // The customer project's item of the line `entry` in `cate`, with its
  // customize file; null when it has none.
  static const CXResBase* _CustomizeItemOf(const CXListCate& cate, const std::wstring& entry);
  // The customize item files of the line `entry` in the customer category
  // `cate` that did not load (XUnread).
  static std::vector<std::wstring> _UnreadItemFiles(const CXListCate& cate, const std::wstring& entry);
  // The customer projects whose item of the line `entry` (with its
  // customize file) `customizes` says yes to, each with that file.
  std::vector<Customization> _ItemCustomizers(const std::wstring& entry,
                                              const std::function<bool(const CXResBase&)>& customizes) const;
  // Posts the refusal of `verb` ("rename", "delete") of the item `entry`
  // that `projects` customize; true.
  bool _RefuseCustomizedItem(const wchar_t* verb, const std::wstring& entry,
                             const std::vector<Customization>& projects);
  // RefuseRecordDelete and RefuseRecordRename, by their `verb`.
  bool _RefuseRecordChange(const wchar_t* verb, const std::wstring& entry, const std::wstring& list,
                           const std::vector<std::wstring>& ids);
  // One line; VKT_SUCCESS goes on with the next, any other answer ends the
  // load. `message` is the line's report (posted here unless stop-on-error).
  VKT_RESULT _LoadBaseEntry(const std::wstring& folder, const std::wstring& entry, const std::wstring& after,
                            std::wstring& pending, bool& stop);
  VKT_RESULT _LoadCustomizeEntry(const std::wstring& folder, const std::wstring& entry, const std::wstring& after,
                                 std::wstring& pending, bool& stop);
  // Reports a line: stop-on-error keeps it as `pending` and stops with a
  // failure; else it is posted and `posted` answers (`cancelled` on a cancel).
  VKT_RESULT _Report(const std::wstring& text, VKT_RESULT posted, VKT_RESULT cancelled, std::wstring& pending,
                     bool& stop);

  XListKind m_listKind;
  XKeptEntries<std::wstring> m_kept[2];
  // The lines of items whose customize file did not load.
  std::vector<std::wstring> m_unloadedCustomize;
  // The item's customize file whose failure ended the customize load.
  std::wstring m_endedCustomizeLoad;
};
