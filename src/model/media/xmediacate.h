// CXMediaCate: the one implementation of the three media categories of a
// project (melody, image, boot image). Each keeps the ordered list of its
// items in a category file ("<root>" with an "item_list"; a customize file
// adds "<xdelta>") and loads the items from "<item folder>/<name>.xml" beside
// it. The kinds differ only in their root element, item folder, subject of
// the build lines and a few rules (see Kind); CXMelodyCate, CXImageCate and
// CXBootCate choose them.
//
// Items are created by the item creator given at construction and reached
// through CXResBase and IXMediaItem only.
//
// Reading the item lines and keeping those whose item did not load is the
// list frame's (CXListCate).
//
// Sources: xmediacate.cpp (files, loading, writers, exports, new items),
// xmediacate_cmd.cpp (commands, build, clean, reports, queries).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/media/ixmediaitem.h"
#include "model/solution/xlistcate.h"

class CXMediaCate : public CXListCate {
 public:
  // Makes an item object (node path, the category's parent file context).
  using ItemCreator = std::function<CXResBase*(const wchar_t* fullName, _VKT_FILE_CONTEXT* context)>;
  // The creator given, else one that makes `Item` items.
  template <class Item>
  static ItemCreator CreatorOr(ItemCreator given) {
    if (given) return given;
    return [](const wchar_t* name, _VKT_FILE_CONTEXT* context) -> CXResBase* { return new Item(name, context); };
  }

  struct Kind {
    const wchar_t* itemFolder;  // "melody"
    const wchar_t* subject;     // "Melody" (build lines)
    const wchar_t* className;   // "CXMelodyCate" (log lines)
    bool boot = false;          // the boot-image rules of saving, customize loading and building
  };

  CXMediaCate(std::uint32_t cateType, const Kind& kind, const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext,
              ItemCreator creator);
  ~CXMediaCate() override;

  // ----- files (xmediacate.cpp) ------------------------------------------------------------------
  VKT_RESULT Save(const wchar_t* file = nullptr) override;
  VKT_RESULT SaveAll() override;
  VKT_RESULT _LoadBase(const std::wstring& file) override;
  VKT_RESULT _LoadDelta(const std::wstring& file) override;
  VKT_RESULT _SaveBase(const std::wstring& file) override;
  VKT_RESULT _SaveDelta(const std::wstring& file) override;
  VKT_RESULT ExportDelta(const std::wstring& file) override;
  VKT_RESULT ExportBase(const std::wstring& folder) override;
  VKT_RESULT ExportTW3Delta(const std::wstring& folder) override;
  VKT_RESULT _SaveActive(const std::wstring& file) override;
  VKT_RESULT _SaveTW3Delta(const std::wstring& file) override;
  bool CreateEmptyDelta(const std::wstring& file) override;
  CXResBase* CreateItem(const std::wstring& name, const std::wstring& languageName = {}) override;

  // ----- commands, build, reports, queries (xmediacate_cmd.cpp) --------------------------------------
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  VKT_RESULT _DeleteItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  VKT_RESULT _newItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _renameItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);
  VKT_RESULT _getRecordIDListCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize);

  using CXCategory::BuildAll;
  // Melody and image.
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages,
                      CXCategory* languageCategory) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages,
                    CXCategory* languageCategory);
  // Boot image: the two-argument forms; the others answer VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages) override;
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages) override;
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  VKT_RESULT GenReport(std::wstring& outFile) override;
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) override;
  bool HasRecord(const std::wstring& recordId) const override;
  std::size_t GetMelodyURL(const std::wstring& id, std::wstring& out) const override;

  const Kind& GetKind() const { return m_kind; }

 private:
  VKT_RESULT _LoadFile(bool delta, const std::wstring& file);
  CXResBase* _MakeItem(const std::wstring& fullName, const std::wstring& entry) override;
  // The entry up to its last "." (the node name of the item).
  std::wstring _NodeNameOf(const std::wstring& entry) const override;
  // The title of the item's file.
  std::wstring _EntryOf(const CXResBase& child) const override;
  std::string _BuildText(bool delta, const CXResBase* leftOut = nullptr) const;
  std::optional<std::string> _CustomizeFileText(const CXResBase* leftOut) const override {
    return _BuildText(true, leftOut);
  }
  VKT_RESULT _Write(bool delta, bool store, const std::wstring& file);
  // The boot kind's customize export goes on over an item that answers a
  // success code other than VKT_SUCCESS.
  bool _ItemExportFails(VKT_RESULT answer, bool tw3) const override {
    return m_kind.boot && tw3 ? VKT_FAILED(answer) : answer != VKT_SUCCESS;
  }
  VKT_RESULT _buildItemCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages,
                           CXCategory* languageCategory, bool threeArguments);
  VKT_RESULT _TimedBuild(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages,
                         CXCategory* languageCategory, bool threeArguments);

  Kind m_kind;
  ItemCreator m_creator;

 public:
  // The command table the dispatcher runs on.
  static XNodeCommands<CXMediaCate> Commands();
};
