// The documents of the IME, handwriting and DRU-font item editors without
// windows: the copy of the item taken from the model, the texts shown beside
// it, the save of the whole record; and the checks and records of the three
// new-item dialogs.
#pragma once

#include <deque>
#include <string>
#include <vector>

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

class ImeItemDoc : public EngineSourceDoc {
 public:
  // False when the item, its category's vendors or its language cannot be read.
  bool Load(CXSolutionRoot* root, const std::wstring& node);
  // Sends the record and has the item write its file; nothing when clean.
  bool Save(CXSolutionRoot* root);

  const std::wstring& VendorName() const { return vendorName_; }
  void SetVendorName(const std::wstring& name) { vendorName_ = name; }
  const std::wstring& LanguageId() const { return languageId_; }
  const std::wstring& DisplayName() const { return displayName_; }
  const std::wstring& Description() const { return info_.description; }
  void SetDescription(const std::wstring& text);
  // The engine-vendor manager renamed a vendor: true when this item shows it.
  bool RenameVendor(const std::wstring& oldName, const std::wstring& newName);

 private:
  std::wstring node_;
  _VKT_IME_ITEMINFO info_;
  std::wstring vendorName_, languageId_, displayName_;
};

class HandwritingItemDoc : public EngineSourceDoc {
 public:
  bool Load(CXSolutionRoot* root, const std::wstring& node);
  bool Save(CXSolutionRoot* root);

  const std::wstring& VendorName() const { return vendorName_; }
  const std::wstring& Description() const { return info_.description; }
  void SetDescription(const std::wstring& text);
  bool RenameVendor(const std::wstring& oldName, const std::wstring& newName);
  // Sorted by UTF-16 code units.
  std::deque<std::wstring> GetLanguageList();
  // Appends the codes not yet present (ignoring case); true when one was.
  bool AddLanguages(const std::vector<std::wstring>& codes);
  bool RemoveLanguage(const std::wstring& id);

 private:
  void sortLanguages();
  std::wstring node_;
  _VKT_HANDWRITING_ITEMINFO info_;
  std::wstring vendorName_;
};

class DruFontItemDoc : public EngineSourceDoc {
 public:
  bool Load(CXSolutionRoot* root, const std::wstring& node);
  bool Save(CXSolutionRoot* root);
  const std::wstring& Language() const { return info_.language; }
  const std::wstring& Width() const { return info_.width; }
  const std::wstring& Height() const { return info_.height; }

 private:
  std::wstring node_;
  _VKT_DRUFONT_ITEMINFO info_;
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
