// CXHandwritingItem: one handwriting-recognition engine of a project
// (category type 10): a vendor's engine data for a list of languages,
// delivered as C sources whose named arrays the engine-data generator
// (CXEngineItem) turns into the item data file "<item>.bin". The item file is
// the "<xhandwriting>" file in the category's "handwriting" folder.
#pragma once

#include "model/core/vkt_command_words.h"
#include "model/font/xengineitem.h"

class CXHandwritingItem : public CXEngineItem {
 public:
  CXHandwritingItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);

  // Empties the language list.
  VKT_RESULT _cleanLang();
  const std::vector<std::wstring>& Languages() const { return m_languages; }

 protected:
  bool _ReadItem(XmlDoc* doc) override;
  void _AppendMembers(std::string& text) const override;
  // `record` is a _VKT_HANDWRITING_ITEMDATA.
  bool _TakeNewRecord(const std::wstring& file, const void* record) override;
  VKT_RESULT _getDataCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  VKT_RESULT _setDataCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  bool _ExportSourceFolder(std::wstring& folder) override;
  std::vector<const std::wstring*> _SearchedTexts() const override { return {&m_description, &m_vendor, &m_path}; }
  int _SearchMore(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                  bool wholeWord) override;

 private:
  std::vector<std::wstring> m_languages;
};
