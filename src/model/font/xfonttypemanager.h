// CXFontTypeManager: the font types of a font (or DRU font) category: an
// ordered list of type names and, per type, the ordered names of its fonts
// (font item short names). A font may be in several types, a type may be
// empty, and names compare exactly (Small and small are two types). The
// category keeps it in its category file as the "<type_list>" block before
// "<item_list>" (Load and Append below) and edits it through its commands.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcommon/vkt_result.h"

struct XmlDoc;

class CXFontTypeManager {
 public:
  CXFontTypeManager();
  virtual ~CXFontTypeManager();

  // Appends every type name in table order; the list's size afterwards.
  std::size_t GetFontTypeList(std::vector<std::wstring>& out) const;
  // False for a null name or a type of that name (the list then stays the
  // caller's); else the table takes the list.
  bool AddFontType(const wchar_t* type, std::unique_ptr<std::vector<std::wstring>>& fonts);
  bool RemoveFontType(const wchar_t* type);
  bool RemoveAllFontTypes();
  // Null name: 0, `out` untouched; else `out` becomes the type's fonts (none
  // for an unknown type); its size afterwards.
  std::size_t GetFontList(const wchar_t* type, std::vector<std::wstring>& out) const;
  // False for a null name; an unknown type changes nothing.
  bool SetFontList(const wchar_t* type, const std::vector<std::wstring>& fonts);
  // Removes the first entry equal to the font; false for a null type name.
  bool RemoveFont(const wchar_t* type, const std::wstring& font);
  // Per entry equal to the font, its type, types in ascending name order;
  // appends; the list's size afterwards.
  std::size_t GetFontTypesOfFont(const std::wstring& font, std::vector<std::wstring>& out) const;

  // The types of the elements at `xpath` ("name" attribute, "font_list"
  // with "font" children), added to the table; a second type of one name is
  // dropped. A type without "name" fails; the types before it stay.
  // A type without a name fails the load; `reason` then says which.
  VKT_RESULT Load(XmlDoc* doc, const std::wstring& xpath, std::wstring* reason = nullptr);
  // "\t\t<type_list>" ... "\t\t</type_list>" with CRLFs, names escaped.
  VKT_RESULT Append(std::string& text) const;

 private:
  std::vector<std::wstring> m_types;
  std::map<std::wstring, std::unique_ptr<std::vector<std::wstring>>> m_fonts;
};
