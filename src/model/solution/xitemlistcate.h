// CXItemListCate: the frame of the seven categories whose file is a list of
// items, each item an XML file of its own in the item folder beside the
// category file (PLMN, menu, font, DRU font, IME, handwriting, third party).
//
// The frame holds what they share: the category file in its three layouts,
// loading the items it lists, saving, the export of the category with its
// items, new items by command, the node-information list of the items, the
// answer to a command word nobody takes, and the operations that only answer
// a code. A kind says what differs through its XListKind (item folder) and
// the small virtual settings below (layout, extra content, item class,
// new-item record) and adds its own builds and commands. Reading the item
// lines and keeping those whose item did not load is the list frame's
// (CXListCate).
//
// Every text written into the category file goes through
// CXResBase::ToModelText, so names with "&", "<" or characters above 127 load
// back unchanged.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "model/solution/xitemlistitem.h"
#include "model/solution/xlistcate.h"
#include "model/solution/xlistframe_stages.h"

struct XmlDoc;

class CXItemListCate : public XListFrameStages<CXListCate> {
 public:
  enum class Layout {
    kFlatWithFirstLine,  // the first line, then the flat layout (PLMN)
    kFlat,               // no first line, no indent (menu)
    kIndented,           // no first line, tab-indented (the other five)
  };

  CXItemListCate(std::uint32_t cateType, const XListKind& kind, const wchar_t* fullName,
                 _VKT_FILE_CONTEXT* ownerContext);
  ~CXItemListCate() override;

  // ----- what a kind says about itself -------------------------------------------------
  virtual Layout FileLayout() const = 0;
  // Size of the new-item record at +544 (its first field the wide name); 0
  // when the kind makes no new items by command.
  virtual std::size_t NewItemRecordSize() const { return 0; }
  // The kind's step of Load before the item list; a failure ends the load
  // with a message naming the file and `reason`.
  virtual VKT_RESULT _LoadExtra(XmlDoc* doc, std::wstring& reason);
  // The kind's content before "<item_list>" (with its own indent and CRLFs).
  virtual VKT_RESULT _AppendExtra(std::string& text);
  // The item object of the kind for a full name (not loaded yet).
  virtual CXItemListItem* _CreateItemObject(const std::wstring& fullName, const std::wstring& shortName) = 0;
  // True for the kinds that post no message when the item list cannot be
  // selected (menu).
  virtual bool QuietItemListFailure() const { return false; }

  // ----- the frame ----------------------------------------------------------------------
  VKT_RESULT Load(const std::wstring& file) override;
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  // Writes the category file's text to another file; the base file stays.
  VKT_RESULT _SaveActive(const std::wstring& target) override;
  VKT_RESULT ExportBase(const std::wstring& exportFolder) override;
  // The whole category file text; false when the kind's extra content fails
  // (its answer in `result`).
  bool BuildFileText(std::string& text, VKT_RESULT& result);
  VKT_RESULT _NewItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _GetItemNodesCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  // BuildAll with the build context of the argument area (no name list);
  // the context is copied back, as the caller may read what the build filled.
  VKT_RESULT _BuildAllCMD(_VKT_CMD_REQUEST* request);
  // Folder of the category file (where the item folder lies).
  std::wstring CategoryFolder() const;
  // The file of an item listed as `text`: case-insensitive when the exact
  // name is missing.
  std::wstring ItemFile(const std::wstring& text) const;


 protected:
  // The short name of every child, in child order.
  std::vector<std::wstring> _ChildNames() const;
  // The category's file title, for build messages.
  std::wstring _Title() const;
  // The end of a generated header of the category: the version and time
  // fields are filled, the text is written to `work` and copied to `target`
  // when that is missing or differs (the copy is named in the build pane,
  // `wait` is the post's wait flag). VKT_SUCCESS_REBUILT when the user
  // stops at that line, else VKT_SUCCESS.
  VKT_RESULT _PublishHeader(std::string& text, const std::wstring& work, const std::wstring& target, bool wait);

 private:
  CXResBase* _MakeItem(const std::wstring& fullName, const std::wstring& entry) override {
    return _CreateItemObject(fullName, entry);
  }
};

// The frame for one item class: the category's items are `Item` objects.
// `Base` is the frame itself or a family base on it (the engine and font
// categories); the constructors are the base's.
template <class Item, class Base = CXItemListCate>
class CXItemListCateOf : public Base {
 public:
  using Base::Base;

  CXItemListItem* _CreateItemObject(const std::wstring& fullName, const std::wstring&) override {
    return new Item(fullName.c_str(), this->GetParentContext());
  }
};
