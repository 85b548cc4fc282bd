// CXDRUFontItem: one font of the DRU font technology: C source files whose
// named arrays the engine-data generator turns into the item data file, the
// font's nominal width and height, and the languages it serves. The item
// file is "<xdrufont>" in the category's "drufont" folder; the sources lie
// in the global project's "drufont" folder (no `path` below it).
#pragma once

#include <set>

#include "model/core/vkt_command_words.h"
#include "model/core/xresrecord.h"
#include "model/font/xengineitem.h"

class CXDRUFontItem : public CXEngineItem {
 public:
  CXDRUFontItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);

  // Each language once, in text order.
  const std::set<std::wstring, CXUtf16Less>& Languages() const { return m_languages; }
  const std::wstring& GetWidth() const { return m_width; }
  const std::wstring& GetHeight() const { return m_height; }

 protected:
  bool _ReadItem(XmlDoc* doc) override;
  void _AppendMembers(std::string& text) const override;
  // `record` is a _VKT_DRUFONT_ITEMDATA; its first source (either separator)
  // must lie in the DRU font source folder, else nothing is written.
  bool _TakeNewRecord(const std::wstring& file, const void* record) override;
  VKT_RESULT _getDataCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  VKT_RESULT _setDataCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::vector<const std::wstring*> _SearchedTexts() const override { return {&m_width, &m_height}; }

 private:
  std::set<std::wstring, CXUtf16Less> m_languages;
  std::wstring m_width;
  std::wstring m_height;
};
