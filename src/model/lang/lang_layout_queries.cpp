#include "model/lang/lang_layout_queries.h"

#include "model/lang/xlangcate.h"
#include "model/solution/xsolution.h"

CXLangCate* CXLangLayoutQueries::category(const std::wstring& path) const {
  if (m_fixed) return m_fixed;
  return dynamic_cast<CXLangCate*>(CXSolution::GetLangCate(path.empty() ? nullptr : path.c_str()));
}

bool CXLangLayoutQueries::GetLayoutFont(const std::wstring& langCatePath, const std::wstring& layout,
                                        std::wstring& fontType) {
  const CXLangCate* cate = category(langCatePath);
  std::size_t index = 0;
  if (!cate || !cate->FindLayout(layout, index)) return false;
  return cate->GetLayouts()[index].GetAttribute(XREC_MODE_ACTIVE, L"font", fontType, true);
}

bool CXLangLayoutQueries::GetLayoutRows(const std::wstring& langCatePath, const std::wstring& layout,
                                        std::vector<std::wstring>& rows) {
  const CXLangCate* cate = category(langCatePath);
  std::size_t index = 0;
  if (!cate || !cate->FindLayout(layout, index)) return false;
  const CLangLayout& record = cate->GetLayouts()[index];
  const std::size_t count = record.GetRowCount(XREC_MODE_ACTIVE);
  for (std::size_t i = 0; i < count; ++i) {
    std::wstring row;
    if (record.GetRow(XREC_MODE_ACTIVE, i, row)) rows.push_back(row);
  }
  return true;
}

bool CXLangLayoutQueries::GetStringParams(const std::wstring& langCatePath, const std::wstring& labelId,
                                          int tableKind, std::vector<std::wstring>& params) {
  const CXLangCate* cate = category(langCatePath);
  if (!cate) return false;
  const CLabelList& list = tableKind == 1 ? cate->GetCommonLabels() : cate->GetNTLabels();
  return list.GetStringParams(labelId, params);
}

bool CXLangLayoutQueries::GetSupportFonts(const std::wstring&, const std::wstring&, std::vector<std::wstring>&) {
  return false;
}
bool CXLangLayoutQueries::GetFontDataBlock(const std::wstring&, VktFontBlockTexts&) { return false; }
bool CXLangLayoutQueries::GetFontFullPath(const std::wstring&, std::wstring&) { return false; }

LangLayoutQueriesScope::LangLayoutQueriesScope() {
  if (commGetLayoutQueries() == nullptr) {
    commSetLayoutQueries(&m_queries);
    m_installed = true;
  }
}

LangLayoutQueriesScope::~LangLayoutQueriesScope() {
  if (m_installed && commGetLayoutQueries() == &m_queries) commSetLayoutQueries(nullptr);
}
