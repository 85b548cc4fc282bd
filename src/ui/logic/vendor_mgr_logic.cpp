/*
 * Keeps a working copy of one category's vendor table and writes it back in one go. Open fills the
 * rows from the model, Add, Edit and Delete change only those rows, and OK converts them to
 * records, replaces the category's table and saves it. The mode picks the IME or the handwriting
 * call at each contact with the model. Add and Edit test for clashes only, so the values have to
 * pass checkVendorValues beforehand.
 */
#include "ui/logic/vendor_mgr_logic.h"

#include <cwctype>

#include "client/client.h"
#include "libcommon/comm_paths.h"
#include "libcommon/wformat.h"
#include "platform/text.h"

namespace vkt::ui {

namespace {

constexpr std::size_t kCodeUnits = 32;  // the record's code field, terminator included

int hexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// The sizes are those of the record's fields and match the ones OK uses to write the rows back.
VendorRow rowOf(const _VKT_VENDOR_INFO& v) {
  return {plat::fromField(v.code, 32), plat::fromField(v.name, 1024), plat::fromField(v.id, 256)};
}

}  // namespace

std::wstring checkVendorValues(const std::wstring& code, const std::wstring& name, const std::wstring& id) {
  if (code.size() < 2) return L"The length of Vendor Code is too short";
  if (code.compare(0, 2, L"0x") != 0) return L"The prefix of Vendor Code must be 0x";
  unsigned long value = 0;
  // Stopping once the value exceeds 0xFF keeps a long run of digits from overflowing: "0x1234"
  // goes 1, 18, 291 and ends there, refused. A bare "0x" leaves 0 and is refused too, while "0x1G"
  // stops at G and passes as 1.
  for (std::size_t i = 2; i < code.size() && value <= 0xFF; ++i) {
    const int digit = hexValue(code[i]);
    if (digit < 0) break;
    value = value * 16 + static_cast<unsigned long>(digit);
  }
  // A code longer than its field would be cut on its way to the model.
  if (value < 1 || value > 0xFF || plat::utf16Length(code) >= kCodeUnits) {
    return L"Vendor Code must be between 0x01 and 0xFF";
  }
  // The limit is tighter than the record's 1024-character name field. An empty name passes, unlike
  // an empty ID.
  if (plat::utf16Length(name) >= 260) return L"The length of Vendor Name is over 259";
  const std::size_t idLength = plat::utf16Length(id);
  if (idLength == 0 || idLength >= 256) return L"The length of Vendor ID must be between 1 and 255";
  return {};
}

VendorManagerLogic::VendorManagerLogic(CXResBase* root, Mode mode, std::wstring categoryPath, SettingsPrompt prompt)
    : SettingsNodeLogic(root, std::move(categoryPath), std::move(prompt)), mode_(mode) {
  // Reads the inherited path_, because categoryPath has already been moved from at this point.
  editable_ = commIsBaseGroupPath(path_);
}

std::wstring VendorManagerLogic::Caption() const {
  return mode_ == Ime ? L"IME Vendor Manager" : L"Handwriting Vendor Manager";
}

std::uint32_t VendorManagerLogic::EditorType() const { return mode_ == Ime ? VKT_CATE_IME : VKT_CATE_HANDWRITING; }

void VendorManagerLogic::Open() {
  rows_.clear();
  std::vector<_VKT_VENDOR_INFO> vendors;
  const VKT_RESULT r = mode_ == Ime ? IMECate_GetVendorItem(root_, path_, vendors)
                                    : HandwritingCate_GetVendorItem(root_, path_, vendors);
  if (VKT_FAILED(r)) return;
  for (const auto& v : vendors) rows_.push_back(rowOf(v));
}

// Looks through all codes before any ID, so when both clash the code is the one reported, and just
// one message appears. A skipRow of -1 matches no index, which makes Add compare with every row.
bool VendorManagerLogic::clashes(const VendorRow& values, int skipRow) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (static_cast<int>(i) != skipRow && rows_[i].code == values.code) {
      prompt_(vkt::wformat(L"Vendor Code (%s) exist already!", values.code), L"Error", false);
      return true;
    }
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (static_cast<int>(i) != skipRow && rows_[i].id == values.id) {
      prompt_(vkt::wformat(L"Vendor ID (%s) exist already!", values.id), L"Error", false);
      return true;
    }
  }
  return false;
}

bool VendorManagerLogic::Add(const VendorRow& values) {
  if (clashes(values, -1)) return false;
  rows_.push_back(values);
  return true;
}

bool VendorManagerLogic::Edit(int row, const VendorRow& values) {
  // A row out of range changes nothing yet answers true, since false means a clash that opens the
  // editor again.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return true;
  if (clashes(values, row)) return false;
  // Has to come before the assignment below, which overwrites the old name. The pair is added even
  // when the name did not change.
  renames_.emplace_back(rows_[static_cast<std::size_t>(row)].name, values.name);
  rows_[static_cast<std::size_t>(row)] = values;
  return true;
}

bool VendorManagerLogic::Delete(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  // This reference points into rows_, so it is valid only until the erase at the end; the prompt
  // that uses the name comes before that.
  const VendorRow& vendor = rows_[static_cast<std::size_t>(row)];
  std::deque<std::wstring> names;
  const bool listed = mode_ == Ime ? IMECate_getChildrenName(root_, path_, names)
                                   : HandwritingCate_getChildrenName(root_, path_, names);
  std::wstring users;
  if (listed) {
    for (const std::wstring& name : names) {
      const std::wstring item = path_ + L"\\" + name;
      std::wstring code;
      if (mode_ == Ime) {
        _VKT_IME_ITEMINFO info;
        if (VKT_SUCCEEDED(IMEItem_getData(root_, item, info))) code = info.vendor;
      } else {
        _VKT_HANDWRITING_ITEMINFO info;
        if (VKT_SUCCEEDED(HandwritingItem_getData(root_, item, info))) code = info.vendor;
      }
      // An item without a vendor code never counts as a user. Case is folded, so an item holding
      // "0x0a" blocks the row "0x0A". The loop goes on after a match so that the warning can list
      // every user found.
      if (!code.empty() && plat::foldCase(code) == plat::foldCase(vendor.code)) users += name + L"\n";
    }
  }
  if (!users.empty()) {
    prompt_(L"Can not delete the vendor because the following item(s) used now:\n\n" + users, L"Warning", false);
    return false;
  }
  // Here the prompt's answer decides, whereas the notices above ignore it.
  if (!prompt_(vkt::wformat(L"Do you want to delete %s ?", vendor.name), L"Confirm", true)) return false;
  rows_.erase(rows_.begin() + row);
  return true;
}

bool VendorManagerLogic::OK() {
  std::vector<_VKT_VENDOR_INFO> vendors(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    plat::copyToField(vendors[i].code, 32, rows_[i].code);
    plat::copyToField(vendors[i].name, 1024, rows_[i].name);
    plat::copyToField(vendors[i].id, 256, rows_[i].id);
  }
  // The save call receives only the root and the path, not the rows, so the table must be set
  // first. Any result other than VKT_SUCCESS ends here without saving. With no rows left, an empty
  // table is handed over.
  const VKT_RESULT set = mode_ == Ime ? IMECate_SetVendorItem(root_, path_, vendors)
                                      : HandwritingCate_SetVendorItem(root_, path_, vendors);
  if (set != VKT_SUCCESS) return false;
  return mode_ == Ime ? IMECate_Save(root_, path_) : HandwritingCate_Save(root_, path_);
}

}  // namespace vkt::ui
