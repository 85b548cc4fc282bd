/*
 * Keeps a map of type names to start numbers in step with an image item reached through the
 * client's ImageItem calls. Open fills the map, Rows turns it into list order, and Submit and
 * Delete change the item, save it and then repeat the change on the counterpart path when there is
 * one. The map is updated last, so it changes only after the model calls have succeeded.
 */
#include "ui/logic/image_type_group_logic.h"

#include <cwctype>

#include "client/client.h"
#include "libcommon/comm_image_group.h"
#include "libcommon/comm_paths.h"
#include "platform/text.h"

namespace vkt::ui {

ImageTypeGroupLogic::ImageTypeGroupLogic(CXResBase* root, std::wstring itemPath, SettingsPrompt prompt)
    : SettingsNodeLogic(root, std::move(itemPath), std::move(prompt)) {}

void ImageTypeGroupLogic::Open() {
  types_.clear();
  std::map<std::wstring, long> read;
  if (VKT_SUCCEEDED(ImageItem_getStartCodeList(root_, path_, read))) types_ = std::move(read);
}

std::vector<ImageTypeGroupLogic::Row> ImageTypeGroupLogic::Rows() const {
  std::map<long, std::wstring> byStart;
  // types_ runs in name order, so for two types with one start the later name stays: A and B both
  // at 100 give the single row B.
  for (const auto& [type, start] : types_) byStart[start] = type;
  std::vector<Row> rows;
  for (const auto& [start, type] : byStart) rows.push_back({type, start});
  return rows;
}

std::wstring ImageTypeGroupLogic::Counterpart() const {
  std::wstring solution, group, project;
  if (!commGetPathPartW(path_, 1, solution) || !commGetPathPartW(path_, 2, group) ||
      !commGetPathPartW(path_, 3, project)) {
    return {};
  }
  // Parts S, G and P of the item's path give \S\G_L\P\image\image_list, whatever follows the
  // project in path_.
  const std::wstring path = L"\\" + solution + L"\\" + group + L"_L\\" + project + L"\\image\\image_list";
  _VKT_NODE_INFO info{};
  if (!ImageItem_getInfo(root_, path, info) || info.hasDelta == 0) return {};
  return path;
}

long ImageTypeGroupLogic::ReadStart(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    // Clamping inside the loop keeps value small enough that the next multiplication by ten can
    // not overflow, however many digits follow.
    if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;  // saturates as the C reading does
  }
  return static_cast<long>(negative ? -value : value);
}

// Returns false in every case so that a failed check or call can show its text and leave its
// caller in one statement.
bool ImageTypeGroupLogic::warn(const wchar_t* text) const {
  prompt_(text, L"Warning", false);
  return false;
}

bool ImageTypeGroupLogic::Submit(bool update, const std::wstring& oldType, const std::wstring& typeText,
                                 const std::wstring& startText) {
  if (typeText.empty()) return warn(L"Type can not be empty!");
  const std::wstring type = plat::cutUtf16(typeText, 255);
  if (startText.empty()) return warn(L"Start can not be empty!");
  const std::int64_t group = commImageTypeGroupSize();
  const long start = ReadStart(plat::cutUtf16(startText, 255));
  if (start < 0) return warn(L"Start can not be a negative number!");
  for (const auto& [name, other] : types_) {
    // The entry being updated is left out; otherwise keeping its own start would give distance 0
    // and be refused.
    if (update && name == oldType) continue;
    // Both directions are tested, in 64 bits so the difference can not overflow. With a group size
    // of 100 and another type at 200, starts 101 to 299 are refused, while 100 and 300 pass.
    const std::int64_t distance = std::int64_t{start} - other;
    if (distance < group && -distance < group) return warn(L"Start can not be in the other group range!");
  }
  const std::wstring counterpart = Counterpart();
  if (!update) {
    _VKT_IMAGE_TYPEINFO entry{};
    plat::copyToField(entry.typeName, 256, type);
    entry.startCode = static_cast<std::uint32_t>(start);
    if (VKT_FAILED(ImageItem_addTypeMap(root_, path_, {entry}))) return warn(L"Add Image Type Map Error!");
    if (VKT_FAILED(ImageItem_save(root_, path_))) return warn(L"Save Image Type Map Error!");
    if (!counterpart.empty()) {
      if (VKT_FAILED(ImageItem_addTypeMap(root_, counterpart, {entry}))) return warn(L"Add Delta Image Type Map Error!");
      if (VKT_FAILED(ImageItem_save(root_, counterpart))) return warn(L"Save Delta Image Type Map Error!");
    }
  } else {
    _VKT_IMAGE_TYPEUPDATE entry{};
    plat::copyToField(entry.oldTypeName, 256, oldType);
    plat::copyToField(entry.newTypeName, 256, type);
    entry.startCode = static_cast<std::uint32_t>(start);
    if (VKT_FAILED(ImageItem_updateTypeMap(root_, path_, entry))) return warn(L"Update Image Type Map Error!");
    if (VKT_FAILED(ImageItem_save(root_, path_))) return warn(L"Update Image Type Map Error!");
    if (!counterpart.empty()) {
      if (VKT_FAILED(ImageItem_updateTypeMap(root_, counterpart, entry))) {
        return warn(L"update Delta Image Type Map Error!");
      }
      if (VKT_FAILED(ImageItem_save(root_, counterpart))) return warn(L"Save Delta Image Type Map Error!");
    }
    // The old name goes before the new one is written, so a rename leaves one entry and an
    // unchanged name is simply put back.
    types_.erase(oldType);
  }
  types_[type] = start;
  return true;
}

bool ImageTypeGroupLogic::Delete(const std::wstring& type) {
  if (type.empty()) return false;
  if (VKT_FAILED(ImageItem_deleteTypeMap(root_, path_, type))) return warn(L"The type has records!");
  if (VKT_FAILED(ImageItem_save(root_, path_))) return warn(L"Save Image Type Map Error!");
  const std::wstring counterpart = Counterpart();
  if (!counterpart.empty()) {
    if (VKT_FAILED(ImageItem_deleteTypeMap(root_, counterpart, type))) {
      return warn(L"Delete Delta Image Type Map Error!");
    }
    if (VKT_FAILED(ImageItem_save(root_, counterpart))) return warn(L"Save Delta Image Type Map Error!");
  }
  types_.erase(type);
  return true;
}

}  // namespace vkt::ui
