/*
 * Answers questions about layouts, string parameters and fonts by finding a category and passing
 * the question on to it. Layout and string questions go to a string category, either the fixed one
 * or the one at the path; font questions always go by path, and those about one font item first
 * split its path into category and item name. A category that is not found gives false. The scope
 * class at the end registers such a provider and takes it away again.
 */
#include "model/lang/lang_layout_queries.h"

#include "model/lang/xlangcate.h"
#include "model/solution/xcategory.h"
#include "model/solution/xsolution.h"

namespace {

// The category at a node path when it is one (a font category answers the
// font questions).
CXCategory* categoryAt(const std::wstring& path) {
  // The cast gives null both for an unknown path and for a node of another kind, so callers need
  // only one test.
  return dynamic_cast<CXCategory*>(CXSolution::GetCategory(path.c_str()));
}

// The category path and item name of an item path.
bool splitItem(const std::wstring& path, std::wstring& cate, std::wstring& item) {
  // Cuts at the last backslash: "A\B\C" gives category "A\B" and item "C". Without a backslash
  // both outputs stay untouched.
  const std::size_t cut = path.rfind(L'\\');
  if (cut == std::wstring::npos) return false;
  cate = path.substr(0, cut);
  item = path.substr(cut + 1);
  return true;
}

}  // namespace

// A fixed category wins over whatever path is asked. An empty path is handed on as null, not as an
// empty string.
CXLangCate* CXLangLayoutQueries::category(const std::wstring& path) const {
  if (m_fixed) return m_fixed;
  return dynamic_cast<CXLangCate*>(CXSolution::GetLangCate(path.empty() ? nullptr : path.c_str()));
}

bool CXLangLayoutQueries::GetLayoutFont(const std::wstring& langCatePath, const std::wstring& layout,
                                        std::wstring& fontType) {
  const CXLangCate* cate = category(langCatePath);
  std::size_t index = 0;
  if (!cate || !cate->FindLayout(layout, index)) return false;
  return cate->GetLayouts()[index].GetAttribute(Side::Active, L"font", fontType, true);
}

// Rows are appended, so the caller passes an empty list if it wants only these. A row that cannot
// be read is left out, which shifts the later ones up; a layout without rows still answers true.
bool CXLangLayoutQueries::GetLayoutRows(const std::wstring& langCatePath, const std::wstring& layout,
                                        std::vector<std::wstring>& rows) {
  const CXLangCate* cate = category(langCatePath);
  std::size_t index = 0;
  if (!cate || !cate->FindLayout(layout, index)) return false;
  const CLangLayout& record = cate->GetLayouts()[index];
  const std::size_t count = record.GetRowCount(Side::Active);
  for (std::size_t i = 0; i < count; ++i) {
    std::wstring row;
    if (record.GetRow(Side::Active, i, row)) rows.push_back(row);
  }
  return true;
}

bool CXLangLayoutQueries::GetStringParams(const std::wstring& langCatePath, const std::wstring& labelId,
                                          int tableKind, std::vector<std::wstring>& params) {
  const CXLangCate* cate = category(langCatePath);
  if (!cate) return false;
  // Only kind 1 means the common labels; every other value reads the no-translation list.
  const CLabelList& list = tableKind == 1 ? cate->GetCommonLabels() : cate->GetNTLabels();
  return list.GetStringParams(labelId, params);
}

bool CXLangLayoutQueries::GetSupportFonts(const std::wstring& fontCatePath, const std::wstring& fontType,
                                          std::vector<std::wstring>& fontItems) {
  CXCategory* cate = categoryAt(fontCatePath);
  return cate && cate->GetFontsOfType(fontType, fontItems);
}

bool CXLangLayoutQueries::GetFontDataBlock(const std::wstring& fontItemPath, VktFontBlockTexts& block) {
  std::wstring cate, item;
  if (!splitItem(fontItemPath, cate, item)) return false;
  CXCategory* category = categoryAt(cate);
  return category && category->GetFontBlock(item, block);
}

bool CXLangLayoutQueries::GetFontFullPath(const std::wstring& fontItemPath, std::wstring& bdfPath) {
  std::wstring cate, item;
  if (!splitItem(fontItemPath, cate, item)) return false;
  CXCategory* category = categoryAt(cate);
  return category && category->GetFontFile(item, bdfPath);
}

LangLayoutQueriesScope::LangLayoutQueriesScope() {
  if (commGetLayoutQueries() == nullptr) {
    commSetLayoutQueries(&m_queries);
    m_installed = true;
  }
}

// Removes the provider only if this scope installed it and it is still the current one, because
// the pointer leads into this object and must not outlive it. A nested scope installs nothing and
// so leaves the outer one's provider in place.
LangLayoutQueriesScope::~LangLayoutQueriesScope() {
  if (m_installed && commGetLayoutQueries() == &m_queries) commSetLayoutQueries(nullptr);
}
