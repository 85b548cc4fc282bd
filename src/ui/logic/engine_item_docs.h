// The documents of the IME, handwriting and DRU-font item editors without
// windows: the copy of the item taken from the model, the texts shown beside
// it, the save of the whole record; and the checks and records of the three
// new-item dialogs.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "client/client.h"
#include "client/client_calls_engine.h"
#include "client/client_calls_font_records.h"
#include "ui/logic/engine_source_doc.h"

class CXSolutionRoot;

namespace vkt::ui {

// The name of the first vendor whose code equals `code` ignoring case, else
// "(<kind> Vendor code is invalid [<code>]).".
std::wstring VendorNameOf(const std::vector<_VKT_VENDOR_INFO>& vendors, const std::wstring& code,
                          const std::wstring& kind);
// The code of the first vendor whose name equals `name` ignoring case; empty
// when none does.
std::wstring VendorCodeOf(const std::vector<_VKT_VENDOR_INFO>& vendors, const std::wstring& name);

// A vendor's new name taken when the shown vendor (any case) is the renamed one.
bool RenameShownVendor(std::wstring& shown, const std::wstring& oldName, const std::wstring& newName);

// What the three item documents share: the item's node and the record the
// model gave for it, the record's sources handed to the source list, and the
// save of the whole record with the document's sources (nothing when clean).
template <typename Info>
class EngineItemDocOf : public EngineSourceDoc {
 protected:
  void adopt(const std::wstring& node, Info&& info) {
    node_ = node;
    Reset(info.folder, info.sources, info.dataArrays);
    info_ = std::move(info);
  }
  template <typename SetData, typename SaveFile>
  bool saveRecord(CXSolutionRoot* root, SetData setData, SaveFile saveFile) {
    if (!IsModified()) return true;
    info_.sources = Sources();
    info_.dataArrays = DataArrays();
    if (setData(Solution_rootNode(root), node_, info_) != VKT_SUCCESS) return false;
    if (saveFile(Solution_rootNode(root), node_) != VKT_SUCCESS) return false;
    SetModified(false);
    return true;
  }

  std::wstring node_;
  Info info_;
};

// The IME and handwriting items beside: a description and the name of the
// record's vendor among its category's vendors.
template <typename Info>
class EngineVendorItemDocOf : public EngineItemDocOf<Info> {
 public:
  const std::wstring& VendorName() const { return vendorName_; }
  const std::wstring& Description() const { return this->info_.description; }
  void SetDescription(const std::wstring& text) {
    this->info_.description = text.substr(0, 1023);
    this->touch();
  }
  // The engine-vendor manager renamed a vendor: true when this item shows it.
  bool RenameVendor(const std::wstring& oldName, const std::wstring& newName) {
    return RenameShownVendor(vendorName_, oldName, newName);
  }

 protected:
  // The item's record and its category's vendors; false when either cannot be read.
  template <typename GetData, typename GetVendors>
  static bool readRecord(CXSolutionRoot* root, const std::wstring& node, GetData getData, GetVendors getVendors,
                         Info& info, std::vector<_VKT_VENDOR_INFO>& vendors) {
    if (getData(Solution_rootNode(root), node, info) != VKT_SUCCESS) return false;
    std::wstring category;
    if (Path_getParent(node, category) != VKT_SUCCESS) return false;
    return getVendors(Solution_rootNode(root), category, vendors) == VKT_SUCCESS;
  }
  void adoptWithVendor(const std::wstring& node, Info&& info, const std::vector<_VKT_VENDOR_INFO>& vendors,
                       const std::wstring& kind) {
    vendorName_ = VendorNameOf(vendors, info.vendor, kind);
    this->adopt(node, std::move(info));
  }

  std::wstring vendorName_;
};

class ImeItemDoc : public EngineVendorItemDocOf<_VKT_IME_ITEMINFO> {
 public:
  // False when the item, its category's vendors or its language cannot be read.
  bool Load(CXSolutionRoot* root, const std::wstring& node);
  // Sends the record and has the item write its file; nothing when clean.
  bool Save(CXSolutionRoot* root);

  void SetVendorName(const std::wstring& name) { vendorName_ = name; }
  const std::wstring& LanguageId() const { return languageId_; }
  const std::wstring& DisplayName() const { return displayName_; }

 private:
  std::wstring languageId_, displayName_;
};

class HandwritingItemDoc : public EngineVendorItemDocOf<_VKT_HANDWRITING_ITEMINFO> {
 public:
  bool Load(CXSolutionRoot* root, const std::wstring& node);
  bool Save(CXSolutionRoot* root);

  // Sorted by UTF-16 code units.
  std::deque<std::wstring> GetLanguageList();
  // Appends the codes not yet present (ignoring case); true when one was.
  bool AddLanguages(const std::vector<std::wstring>& codes);
  bool RemoveLanguage(const std::wstring& id);

 private:
  void sortLanguages();
};

class DruFontItemDoc : public EngineItemDocOf<_VKT_DRUFONT_ITEMINFO> {
 public:
  bool Load(CXSolutionRoot* root, const std::wstring& node);
  bool Save(CXSolutionRoot* root);
  const std::wstring& Language() const { return info_.language; }
  const std::wstring& Width() const { return info_.width; }
  const std::wstring& Height() const { return info_.height; }
};

// The "Add Language" offer: every language ID of the table, and those of
// them the item has (ignoring case), checked and locked in the dialog.
struct LanguageOffer {
  std::vector<std::wstring> candidates, present;
};
LanguageOffer OfferLanguages(const std::vector<std::wstring>& table, const std::deque<std::wstring>& have);
inline constexpr const wchar_t* kNoOtherLanguageText = L"No other supported language could be added!";
inline constexpr const wchar_t* kLastLanguageText = L"Can not remove last one language!";

// ----- new items -------------------------------------------------------------------------------------

// A refusal of a new-item dialog (the dialog stays open) with its message.
struct NewItemRefusal {
  bool refused = false;
  std::wstring text;     // empty: refused without a message
  std::wstring caption;
  bool owned = true;  // false: the box has no owner
  explicit operator bool() const { return refused; }
};

// The global project's folder followed by "/<word>"; empty when it cannot be read.
std::wstring GlobalEngineFolder(CXSolutionRoot* root, const std::wstring& word);

struct NewEngineItem {
  std::wstring id;
  std::wstring vendorName;   // IME and handwriting: the chosen or typed vendor
  std::wstring language;     // the chosen language ID
  std::wstring subFolder;    // the source folder below the engine folder
  std::wstring file;         // the source file name (DRU: the full path)
  bool fileChosen = false;
};

// The new-item dialogs' OK: when nothing is refused `node`
// and `file` name the created item. `vendors` are the records the dialog read.
NewItemRefusal CreateImeItem(CXSolutionRoot* root, const NewEngineItem& item,
                             const std::vector<_VKT_VENDOR_INFO>& vendors, std::wstring& node, std::wstring& file);
NewItemRefusal CreateHandwritingItem(CXSolutionRoot* root, const NewEngineItem& item,
                                     const std::vector<_VKT_VENDOR_INFO>& vendors, std::wstring& node,
                                     std::wstring& file);
// Whether an item of the global DRU-font category shows the ID (ignoring case).
bool DruFontIdExists(CXSolutionRoot* root, const std::wstring& id);
// `width`, `height`: the up-down positions.
NewItemRefusal CreateDruFontItem(CXSolutionRoot* root, const NewEngineItem& item, int width, int height,
                                 std::wstring& node, std::wstring& file);

// A font file chosen for a new DRU-font item must lie below the global
// DRU-font folder, the only place the model can record it from; else the
// folder warning.
NewItemRefusal CheckDruFontFile(CXSolutionRoot* root, const std::wstring& chosen);

// "0x%02x".
std::wstring HexByteText(int value);
// The file's name without its last extension; empty when the path holds no ".".
std::wstring IdOfFontFile(const std::wstring& path);
// The language preselected in a list: "ENGLISH" ignoring case, else the first.
int PreselectedLanguage(const std::vector<std::wstring>& languages);

}  // namespace vkt::ui
