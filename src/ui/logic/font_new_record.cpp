/*
 * Turns a chosen font file into dialog values, and the dialog's inputs into a new font item.
 * Browsing fills a NewFontFile according to the file's kind; on OK, CreateFontItem checks name and
 * ID, measures a font-row image, has the record built and then creates the item. An empty
 * NewItemRefusal tests false and means success, so each step hands its refusal straight back.
 * Bitmap and None are both handled as font-row images, the only kinds whose pixel size is checked.
 */
#include "ui/logic/font_new_record.h"

#include <cstdio>

#include "client/client.h"
#include "libcommon/imagekit.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/logic/solution_handle.h"

namespace vkt::ui {

namespace {

// Four digits are the minimum: 16 gives 0x0010, and values above 0xFFFF simply get longer.
std::wstring wordText(std::uint32_t value) {
  wchar_t text[32];
  std::swprintf(text, 32, L"0x%04X", value);
  return text;
}

bool kindFlagSet(FontSourceKind kind) { return kind != FontSourceKind::Bitmap && kind != FontSourceKind::None; }

// These kinds get no width or height in the record. FTG is not among them, as its header supplies
// a size.
bool vectorKind(FontSourceKind kind) {
  return kind == FontSourceKind::Vux || kind == FontSourceKind::TrueType || kind == FontSourceKind::Fnt;
}

}  // namespace

bool ReadFtgHeader(const std::wstring& path, std::uint32_t& width, std::uint32_t& height) {
  std::string bytes;
  // 20 bytes are exactly words 0 to 4, the last one read below. On failure the two outputs are
  // left untouched.
  if (!plat::readFile(plat::resolvePath(path), bytes) || bytes.size() < 20 || bytes.compare(0, 4, "FoNt") != 0) {
    return false;
  }
  const auto word = [&](std::size_t index) {
    std::uint32_t v = 0;
    // The first byte ends up highest: 00 00 01 02 gives 258.
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[4 * index + i]);
    return v;
  };
  width = word(3);
  height = word(4);
  return true;
}

bool ReadNewFontFile(const std::wstring& path, NewFontFile& out, NewItemRefusal& refusal) {
  refusal = {};
  const std::size_t slash = path.find_last_of(L"/\\");
  const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  // Returns with `refusal` still empty, so the browse ends without a message. Past this point the
  // kind cannot be None.
  if (name.rfind(L'.') == std::wstring::npos) return false;
  NewFontFile f;
  f.kind = FontSourceKindOf(name);
  switch (f.kind) {
    case FontSourceKind::Bdf: {
      BdfBox box;
      std::wstring error;
      if (!ReadBDFBoundingBox(path, box, error)) {
        refusal = {true, error, L"Error"};
        return false;
      }
      f.startRow = L"0x0000";
      f.spacingEnabled = true;
      f.sizeFilled = true;
      f.width = wordText(static_cast<std::uint32_t>(box.width));
      f.height = wordText(static_cast<std::uint32_t>(box.height));
      break;
    }
    case FontSourceKind::Ftg: {
      std::uint32_t w = 0, h = 0;
      // Also ends silently, unlike a failed BDF box, which fills `refusal`.
      if (!ReadFtgHeader(path, w, h)) return false;
      f.sizeFilled = true;
      f.width = wordText(w);
      f.height = wordText(h);
      break;
    }
    case FontSourceKind::Vux:
    case FontSourceKind::TrueType:
    case FontSourceKind::Fnt:
      // The width and height texts stay empty, so filling them in clears both edits.
      f.sizeFilled = true;
      break;
    default:
      f.kind = FontSourceKind::Bitmap;
      f.startRow = L"0x0000";
      f.startRowEditable = true;
      f.spacingEnabled = true;
      f.sizeEditable = true;
      break;
  }
  const std::size_t dot = name.rfind(L'.');
  // Only the last extension goes: "a.b.ttf" gives the ID "a.b".
  f.id = dot == std::wstring::npos ? std::wstring() : name.substr(0, dot);
  // Assigned only here, so a false return leaves the caller's values as they were.
  out = f;
  return true;
}

NewItemRefusal BuildNewFontRecord(const NewFontInput& in, int imageWidth, int imageHeight, _VKT_FONT_NEWITEM& record) {
  const bool image = !kindFlagSet(in.kind);
  if (image) {
    // A row holds 256 cells, so an image 4096 pixels wide passes only with a font width of 16.
    if (imageWidth % 256 != 0) return {true, L"Improper width of Font-Row image!", L"Error"};
    if (256 * in.width != imageWidth) return {true, L"Error font width !", L"Error"};
    // The test for 0 comes first because the height is the divisor here and in the row count
    // below.
    if (in.height == 0 || imageHeight % in.height != 0) return {true, L"Error font height !", L"Error"};
  }
  int rows = 0;
  // A BDF font gets the full 256 rows; an image 4096 lines high with a font height of 16 also
  // gives 256. Other kinds stay at 0.
  if (in.kind == FontSourceKind::Bdf) rows = 256;
  if (image) rows = imageHeight / in.height;
  // Reset after the image checks, but the starting-row check further down can still refuse a
  // partly filled record. Use it only when the returned refusal is empty.
  record = {};
  plat::copyToField(record.source, 256, in.path.substr(0, 255));
  for (WCHAR* field : {record.ascent, record.xheight, record.space_width}) plat::copyToField(field, 32, L"0x00");
  if (!vectorKind(in.kind)) {
    plat::copyToField(record.width, 32, HexByteText(in.width));
    plat::copyToField(record.height, 32, HexByteText(in.height));
  }
  // Proportional wins over fixed, and auto blank adds one: 0x12 for proportional, 0x02 for fixed.
  // Kinds that are not images keep 0, which is written too.
  int format = 0;
  if (image) {
    if (in.proportional) {
      format = 0x11;
    } else if (in.fixed) {
      format = 0x01;
    }
    if (in.autoBlank) format += 1;
  }
  plat::copyToField(record.format, 32, HexByteText(format));
  // FTG and vector fonts skip this, so their row fields stay empty and their starting row is not
  // checked.
  if (in.kind == FontSourceKind::Bdf || image) {
    if (in.startRow > 0xFF || in.startRow < 0) {
      return {true, L"Out of range! Please input starting-row from 0x00 to 0xFF.", L"Warning", false};
    }
    plat::copyToField(record.row_start, 32, HexByteText(in.startRow));
    plat::copyToField(record.row_cont_num, 32, HexByteText(rows));
  }
  plat::copyToField(record.name, 260, in.name.substr(0, 259));
  plat::copyToField(record.id, 256, in.id.substr(0, 255));
  return {};
}

NewItemRefusal CreateFontItem(CXSolutionRoot* root, const NewFontInput& in, std::wstring& node, std::wstring& file) {
  CXResBase* base = Solution_rootNode(root);
  const std::wstring category = Path_getGlobalCategory(VKT_CATE_FONT);
  // Name and ID are checked before the image is read, so a clash is reported without touching the
  // file.
  if (in.name.empty() || FontCate_existedItemName(base, category, in.name)) {
    return {true, L"Invalid name or existed resource file!", L"Error message", false};
  }
  if (in.id.empty() || FontCate_existedItemDisplayName(base, category, in.id)) {
    return {true, L"Invalid ID!", L"Message"};
  }
  // Both stay 0 for kinds without an image; BuildNewFontRecord looks at them only for font-row
  // images.
  int imageWidth = 0, imageHeight = 0;
  if (!kindFlagSet(in.kind)) {
    std::string bytes;
    if (!plat::readFile(plat::resolvePath(in.path.substr(0, 1023)), bytes)) {
      return {true, L"Load Font-Row image failed!", L"Message"};
    }
    VktImage image;
    if (!image.Decode(bytes.data(), bytes.size(), VKT_IMAGE_FORMAT_BMP)) {
      return {true, L"Invalid Font-Row image!", L"Message"};
    }
    imageWidth = static_cast<int>(image.GetWidth());
    imageHeight = static_cast<int>(image.GetHeight());
  }
  _VKT_FONT_NEWITEM record{};
  if (NewItemRefusal r = BuildNewFontRecord(in, imageWidth, imageHeight, record)) return r;
  if (!FontCate_NewItem(base, category, record)) return {true, L"Create new font error: " + in.name, L"Error", false};
  node = category + L"\\" + in.name;
  // The language is set through the node path, so the item has to exist first.
  if (!FontItem_SetFontLang(base, node, {in.language})) {
    return {true, L"Set font language error: " + in.language, L"Error", false};
  }
  file.clear();
  FontItem_getFilePath(base, node, file);
  return {};
}

}  // namespace vkt::ui
