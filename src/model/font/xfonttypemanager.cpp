// CXFontTypeManager: the table, its block in the category file.
#include "model/font/xfonttypemanager.h"

#include <algorithm>

#include "libcommon/xmldom.h"
#include "model/core/xml_holders.h"
#include "model/core/xresbase.h"

// Keeps two containers in step: a vector with the type names in the order they were added, and a
// map that finds a type's fonts by its name. Adding and removing change both, so each name in the
// vector has one non-null font list in the map. Load fills the pair through AddFontType, and
// Append writes it in vector order, which keeps the order of types through a save and a load.
CXFontTypeManager::CXFontTypeManager() = default;
CXFontTypeManager::~CXFontTypeManager() = default;

std::size_t CXFontTypeManager::GetFontTypeList(std::vector<std::wstring>& out) const {
  out.insert(out.end(), m_types.begin(), m_types.end());
  return out.size();
}

bool CXFontTypeManager::AddFontType(const wchar_t* type, std::unique_ptr<std::vector<std::wstring>>& fonts) {
  if (!type || m_fonts.count(type)) return false;
  m_types.emplace_back(type);
  // A null `fonts` becomes an empty list, because the other methods dereference the map's pointer
  // without a test.
  m_fonts[type] = fonts ? std::move(fonts) : std::make_unique<std::vector<std::wstring>>();
  return true;
}

bool CXFontTypeManager::RemoveFontType(const wchar_t* type) {
  if (!type) return false;
  const auto it = m_fonts.find(type);
  if (it == m_fonts.end()) return false;
  // The result of the search is erased without a check for end(): a name found in the map is also
  // in the vector. Code that changes only one of the two would break this.
  m_types.erase(std::find(m_types.begin(), m_types.end(), std::wstring(type)));
  m_fonts.erase(it);
  return true;
}

bool CXFontTypeManager::RemoveAllFontTypes() {
  m_types.clear();
  m_fonts.clear();
  return true;
}

std::size_t CXFontTypeManager::GetFontList(const wchar_t* type, std::vector<std::wstring>& out) const {
  if (!type) return 0;
  out.clear();
  if (const auto it = m_fonts.find(type); it != m_fonts.end()) out = *it->second;
  return out.size();
}

bool CXFontTypeManager::SetFontList(const wchar_t* type, const std::vector<std::wstring>& fonts) {
  if (!type) return false;
  if (const auto it = m_fonts.find(type); it != m_fonts.end()) *it->second = fonts;
  return true;
}

bool CXFontTypeManager::RemoveFont(const wchar_t* type, const std::wstring& font) {
  if (!type) return false;
  if (const auto it = m_fonts.find(type); it != m_fonts.end()) {
    auto& list = *it->second;
    // Only one entry goes per call: removing "a" from a, b, a leaves b, a.
    if (const auto found = std::find(list.begin(), list.end(), font); found != list.end()) list.erase(found);
  }
  return true;
}

std::size_t CXFontTypeManager::GetFontTypesOfFont(const std::wstring& font, std::vector<std::wstring>& out) const {
  for (const auto& [type, list] : m_fonts)  // the map is in ascending name order
    for (const std::wstring& entry : *list)
      if (entry == font) out.push_back(type);
  return out.size();
}

VKT_RESULT CXFontTypeManager::Load(XmlDoc* doc, const std::wstring& xpath, std::wstring* reason) {
  VKT_RESULT result = VKT_SUCCESS;
  const bool listed = XmlForEachNode(reinterpret_cast<XmlNode*>(doc), xpath, [&](XmlNode* node, long i) {
    std::wstring name;
    if (!node || !XmlDom_getAttribute(node, L"name", name)) {
      // The number in the message counts from one, so index 0 is reported as type 1.
      if (reason) *reason = L"Font type " + std::to_wstring(i + 1) + L" has no name.";
      result = VKT_ERR_UNSUCCESSFUL;
      return false;
    }
    auto fonts = std::make_unique<std::vector<std::wstring>>();
    XmlNode* fontList = nullptr;
    XmlNodeList* children = nullptr;
    long childCount = 0;
    if (XmlDom_findChildByName(node, L"font_list", &fontList) && fontList &&
        XmlDom_getChildNodes(fontList, &children, &childCount)) {
      for (long k = 0; k < childCount; ++k) {
        XmlNode* child = nullptr;
        std::wstring childName, text;
        if (XmlDom_getListItem(children, k, &child) && child && XmlDom_getNodeName(child, childName) &&
            childName == L"font" && XmlDom_getText(child, text))
          fonts->push_back(text);
        XmlDom_releaseNode(&child);
      }
    }
    XmlDom_releaseList(&children);
    XmlDom_releaseNode(&fontList);
    // AddFontType's result is ignored on purpose of the rule that a repeated name does not fail
    // the load. A type without a "font_list" arrives here with an empty list and is still added.
    AddFontType(name.c_str(), fonts);  // the first type of a name wins
    return true;
  });
  // An enumeration that fails gives an error of its own; otherwise the result set inside the
  // callback decides.
  return listed ? result : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXFontTypeManager::Append(std::string& text) const {
  text += "\t\t<type_list>\r\n";
  for (const std::wstring& type : m_types) {
    text += "\t\t\t<type name=\"" + CXResBase::ToModelAttribute(type) + "\">\r\n";
    text += "\t\t\t\t<font_list>\r\n";
    // at() throws for a name that is missing from the map, so this too relies on both containers
    // holding the same names.
    for (const std::wstring& font : *m_fonts.at(type))
      text += "\t\t\t\t\t<font>" + CXResBase::ToModelText(font) + "</font>\r\n";
    text += "\t\t\t\t</font_list>\r\n";
    text += "\t\t\t</type>\r\n";
  }
  text += "\t\t</type_list>\r\n";
  return VKT_SUCCESS;
}
