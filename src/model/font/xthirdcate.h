// CXThirdCate: the third party category of a project (category type 13,
// node "3rd"). On the item-list frame it adds the new-item command, the
// header 3rd_data.h that lists the included items, and the category data
// file (VKT.INI THIRD_NAME) that joins the items' .3rd files behind an offset
// table; the project links that file as its block 15. The build runs last in
// the project's build, after the theme category.
//
// The data file, little-endian, N the number of included items:
//   u16 N + 1, u16 0, u32 offsets[N + 1] (offsets[0] = 4, offsets[k + 1] =
//   offsets[k] + size of item k's .3rd; they count from the next field),
//   u32 0xFFFFFFFF, then the .3rd files back to back in child order.
#pragma once

#include <string>
#include <vector>

#include "model/font/xthirditem.h"
#include "model/solution/xitemlistcate.h"

class CXThirdCate : public CXItemListCateOf<CXThirdItem> {
 public:
  CXThirdCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);

  Layout FileLayout() const override { return Layout::kIndented; }
  std::size_t NewItemRecordSize() const override { return sizeof(_VKT_THIRD_ITEMDATA); }
  bool IsDataKind() const override { return true; }

  using CXCategory::BuildAll;
  VKT_RESULT BuildAll(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  // Writes 3rd_data.h into the CUS work folder and copies it to the header
  // output folder when the copy there is missing or differs.
  VKT_RESULT GenHeader(_VKT_BUILD_CONTEXT* context);
  // Builds every item, then the data file.
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* names) override;
  VKT_RESULT _WriteCus(_VKT_BUILD_CONTEXT* context);
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT* context) override;
  // Third party data has no base export: the refusal line, VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT ExportBase(const std::wstring& exportFolder) override;
  VKT_RESULT _SaveBase(const std::wstring& file) override;
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override;
  std::optional<XCommandInfo> CommandChange(std::uint32_t op) const override;
  std::vector<std::uint32_t> CommandOps() const override;
  // The command table the dispatcher runs on.
  static XNodeCommands<CXThirdCate> Commands();

  // The items taking part in the header and the data file, in child order.
  std::vector<CXThirdItem*> IncludedItems() const;
  // The data file of the build context; empty without a THIRD_NAME.
  static std::wstring DataFile(const _VKT_BUILD_CONTEXT* context);
};
