// CXIMEItem: one input-method engine of a project (category type 9): a
// vendor's engine data for one language type, delivered as C sources whose
// named arrays the engine-data generator (CXEngineItem) turns into the item
// data file "<item>.bin". The item file is the "<xime>" file in the
// category's "ime" folder; the sources lie in the global project's "ime"
// folder below the item's `path`.
#pragma once

#include "model/core/vkt_command_words.h"
#include "model/font/xengineitem.h"

class CXIMEItem : public CXEngineItem {
 public:
  CXIMEItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext);

  const std::wstring& GetLangType() const { return m_langType; }

 protected:
  bool _ReadItem(XmlDoc* doc) override;
  void _AppendMembers(std::string& text) const override;
  // `record` is a _VKT_IME_ITEMDATA.
  bool _TakeNewRecord(const std::wstring& file, const void* record) override;
  VKT_RESULT _getDataCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  VKT_RESULT _setDataCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::vector<const std::wstring*> _SearchedTexts() const override {
    return {&m_description, &m_vendor, &m_langType, &m_path};
  }

 private:
  std::wstring m_langType;
};
