// IXMediaItem: what the media categories (melody, image, boot image) need of
// their items beyond CXResBase: record lookup, the IDs of the category's
// record-ID command, the rename, the media folder and the item build. Every
// media item implements it; the categories reach their items only through
// CXResBase and this interface.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/vkt_records.h"
#include "model/core/xresrecord.h"

class CXCategory;

class IXMediaItem {
 public:
  using IdSet = std::set<std::wstring, CXUtf16Less>;

  virtual ~IXMediaItem() = default;
  // True when the item's record index holds the ID (exact).
  virtual bool HasMediaRecord(const std::wstring& id) const = 0;
  // Adds the IDs the category's record-ID command lists for this item.
  virtual void AddCategoryRecordIDs(IdSet& ids) const = 0;
  // Renames the item's file, node and display name and saves the item.
  virtual VKT_RESULT Rename(const std::wstring& newName) = 0;
  // The item's absolute media folder (base, customize, or the active one).
  virtual VKT_RESULT GetMediaFolder(Side mode, std::wstring& out) const = 0;
  // The item build with the string-table languages and category.
  virtual VKT_RESULT GenCus(_VKT_BUILD_CONTEXT* context, const std::vector<std::wstring>* languages,
                            CXCategory* languageCategory) = 0;
  // The device path of a record; 0 when the item has none for the ID.
  virtual std::size_t GetMelodyURL(const std::wstring&, std::wstring& out) const {
    out.clear();
    return 0;
  }
};
