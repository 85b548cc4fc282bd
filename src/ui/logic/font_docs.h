// The documents of the font editors without windows: the font item's copy
// (its data block, languages and font types) with the spacing rules of its
// format text, and the font types of the font category as the Font Type
// Manager edits them, with every check of its buttons.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/client_calls_font.h"
#include "libcommon/side.h"

class CXSolutionRoot;

namespace vkt::ui {

// Delta when the global project has a delta file (read-only), base when it
// has none, none when its file context cannot be read.
std::optional<Side> ReadFontEditMode(CXSolutionRoot* root);

// Per font, the types whose lists hold it.
using FontTypeMap = std::map<std::wstring, std::deque<std::wstring>>;

// ----- the font item ----------------------------------------------------------------------------

// The spacing radio buttons of a format text: 0x01 fixed, 0x11 proportional,
// one more with the auto-blank bit; anything else checks neither.
struct FontFormat {
  bool fixed = false, proportional = false, autoBlank = false;
};
FontFormat ParseFontFormat(const std::wstring& text);
// 0xf0 with neither checked; the auto-blank bit is carried otherwise.
std::wstring FontFormatText(bool fixed, bool proportional, bool autoBlank);

class FontItemDoc {
 public:
  std::function<void(bool)> onModified;

  // The data block, the languages and the font types; false at the first
  // that cannot be read.
  bool Load(CXSolutionRoot* root, const std::wstring& node);
  // Data block, languages, item file; nothing when clean. False leaves the
  // document modified.
  bool Save(CXSolutionRoot* root);
  void Clear();

  bool IsModified() const { return modified_; }
  void SetModified(bool modified);
  std::optional<Side> EditMode() const { return editMode_; }
  const std::wstring& Node() const { return node_; }

  const _VKT_FONT_DATABLOCK& DataBlock() const { return block_; }
  void SetDataBlock(const _VKT_FONT_DATABLOCK& block);
  std::wstring Field(const WCHAR* field, std::size_t units) const;
  // The edits of the properties: description, the spacing buttons and client
  // mode, the auto-blank bit read at opening carried into the format. With
  // neither spacing button checked the format is kept as it stands.
  void CollectProperties(const std::wstring& description, bool fixed, bool proportional, bool clientMode,
                         bool autoBlank);

  const std::deque<std::wstring>& Languages() const { return languages_; }
  // Appends the names not present (ignoring case); each marks modified.
  void AddLanguages(const std::vector<std::wstring>& names);
  // The refusal text when `count` (the shown entries) is one; else removes
  // the first language equal to `name` ignoring case.
  std::wstring RemoveLanguage(const std::wstring& name, std::size_t count);

  const std::deque<std::wstring>& FontTypes() const { return fontTypes_; }
  // The Font Type Manager's new types of this font; the modified state stays.
  // True when the list changed.
  bool RefreshFontTypes(const FontTypeMap& map);

  // The font's file with ".bdf" made ".bmp"; empty when the model does not answer.
  std::wstring FontBitmapPath(CXSolutionRoot* root) const;

 private:
  void modify();
  std::wstring node_;
  std::optional<Side> editMode_ = Side::Base;
  _VKT_FONT_DATABLOCK block_{};
  std::deque<std::wstring> languages_, fontTypes_;
  bool modified_ = false;
};

// ----- the font types of the category ------------------------------------------------------------

// One font as the "Font Available" list shows it.
struct FontDocInfo {
  std::wstring name, firstRow, lastRow, width, height;
  // Vector and TrueType fonts have neither width nor height.
  bool Unsized() const { return width.empty() && height.empty(); }
};

// A message box of the manager: text and caption; empty text for none.
struct FontTypeMessage {
  std::wstring text, caption;
  explicit operator bool() const { return !text.empty(); }
};

class FontCateDoc {
 public:
  // Reads the edit mode; `Load` reads the rest.
  explicit FontCateDoc(std::optional<Side> editMode = Side::Base) : editMode_(editMode) {}
  // The first failure ends the load, keeping what was read.
  bool Load(CXSolutionRoot* root, const std::wstring& category);
  // Type list, each type's fonts, then `refresh` with the types of every
  // font (the open font editors), then the category's file. Nothing when
  // clean; false at the first failure.
  bool Save(CXSolutionRoot* root, const std::function<void(const FontTypeMap&)>& refresh);
  void Close();

  std::optional<Side> GetEditMode() const { return editMode_; }
  // Only Base changes anything: a context that could not be read (no mode) is
  // treated as read-only too.
  bool Editable() const { return editMode_ == Side::Base; }
  bool IsModified() const { return modified_; }
  const std::wstring& Category() const { return category_; }
  const std::deque<std::wstring>& GetFontTypeList() const { return typeList_; }
  const std::map<std::wstring, FontDocInfo>& GetFontMap() const { return fonts_; }
  // The fonts of a type (empty for an unknown type).
  std::deque<std::wstring> FontsOf(const std::wstring& type) const;

  bool AddFontType(const std::wstring& type);
  bool RemoveFontType(const std::wstring& type);
  bool AssignFont(const std::wstring& type, const std::wstring& font);
  bool UnassignFont(const std::wstring& type, const std::wstring& font);
  bool MoveFontType(int from, int to);
  const FontDocInfo* FindFont(const std::wstring& font) const;
  bool HasFont(const std::wstring& font) const { return fonts_.count(font) != 0; }
  bool HasOtherFontType(const std::wstring& font) const;

  // The checks of the dialog's buttons; an empty message lets it act.
  // Add: `id` receives the trimmed text; an ID longer than
  // kVktFontTypeNameUnits is refused by its beginning and the limit.
  FontTypeMessage CheckNewType(const std::wstring& typed, std::wstring& id) const;
  FontTypeMessage CheckRemove(const std::wstring& type) const;
  FontTypeMessage CheckAssign(const std::wstring& type, const std::wstring& font) const;
  FontTypeMessage CheckUnassign(const std::wstring& type, const std::wstring& font) const;

  FontTypeMap BuildFontTypeMap() const;

 private:
  std::optional<Side> editMode_;
  std::wstring category_;
  std::deque<std::wstring> typeList_;
  std::map<std::wstring, FontDocInfo> fonts_;
  std::map<std::wstring, std::deque<std::wstring>> types_;
  bool modified_ = false;
};

inline constexpr const wchar_t* kSaveFontTypesFailText = L"Save font types fail!";

}  // namespace vkt::ui
