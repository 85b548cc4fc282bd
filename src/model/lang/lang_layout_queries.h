// CXLangLayoutQueries: the model's answers to the layout renderer's
// questions about text layouts and sample string parameters, read from a
// string category (the category at the asked node path, or one fixed
// category). The font questions are answered by the font category at the
// asked path and its items.
//
// The renderer asks whatever provider is installed (commSetLayoutQueries);
// LangLayoutQueriesScope installs this one for a stretch of work when no
// other provider is installed.
#pragma once

#include <string>
#include <vector>

#include "model/core/layout_renderer.h"
#include "platform/noncopyable.h"

class CXLangCate;

class CXLangLayoutQueries : public ILayoutQueries {
 public:
  // `fixed` null: the category at the path of each question.
  explicit CXLangLayoutQueries(CXLangCate* fixed = nullptr) : m_fixed(fixed) {}

  bool GetLayoutFont(const std::wstring& langCatePath, const std::wstring& layout, std::wstring& fontType) override;
  bool GetLayoutRows(const std::wstring& langCatePath, const std::wstring& layout,
                     std::vector<std::wstring>& rows) override;
  bool GetStringParams(const std::wstring& langCatePath, const std::wstring& labelId, int tableKind,
                       std::vector<std::wstring>& params) override;
  bool GetSupportFonts(const std::wstring& fontCatePath, const std::wstring& fontType,
                       std::vector<std::wstring>& fontItems) override;
  bool GetFontDataBlock(const std::wstring& fontItemPath, VktFontBlockTexts& block) override;
  bool GetFontFullPath(const std::wstring& fontItemPath, std::wstring& bdfPath) override;

 private:
  CXLangCate* category(const std::wstring& path) const;
  CXLangCate* m_fixed;
};

// Installs a CXLangLayoutQueries for its lifetime when no provider is
// installed; leaves an installed provider alone.
class LangLayoutQueriesScope : private plat::NonCopyable {
 public:
  LangLayoutQueriesScope();
  ~LangLayoutQueriesScope();

 private:
  CXLangLayoutQueries m_queries;
  bool m_installed = false;
};
