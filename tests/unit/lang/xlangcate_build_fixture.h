// Shared pieces of the string-table build, .cus and report tests: a small
// string category written to a temporary folder that is also the program
// folder (VKT.INI, LangDisplayString.ini, VKT_Language_Code.INI and test
// templates beside it), a build context into that folder, a recorder of the
// posted lines and a little-endian byte writer for expected .cus bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "libcommon/client_state.h"
#include "libcommon/langcode.h"
#include "model/lang/lang_text.h"
#include "model/lang/xlangcate.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace strbuild_test {

namespace fs = std::filesystem;

// labelsXml writes option and refId only when they are not empty, so an empty string here means
// that the element is missing from the file, not that it is there and blank. The description is
// written in either case.
struct Label {
  std::wstring id;
  std::wstring description;
  std::wstring option;  // one compile option, or none
  std::wstring refId;
};

// An item ends up in two files: cateXml lists its name, type and native flag in the category file,
// and itemXml writes its strings to a file of its own. For an nt item the code is ignored and
// 0x0000 is written instead.
struct ItemDef {
  std::wstring name;
  bool nt = false;
  bool native = false;
  std::wstring code;                                          // code_iso639 of a common item
  std::vector<std::pair<std::wstring, std::wstring>> strings;  // label ID, plain text
};

// Input of cateXml. The order of items, labels and layout rows here is their order in the file.
// The two start values stay text and go into the start attribute of their id list.
struct CateDef {
  std::vector<ItemDef> items;
  std::vector<Label> nt;
  std::vector<Label> common;
  std::vector<std::pair<std::wstring, std::vector<std::wstring>>> layouts;  // name, rows
  std::wstring ntStart = L"0";
  std::wstring commonStart = L"256";
};

inline std::string xml(const std::wstring& text) { return CXResBase::ToModelText(text); }

inline std::string labelsXml(const std::vector<Label>& labels) {
  std::string text;
  for (const Label& l : labels) {
    text += "\t\t\t<id_item>\r\n\t\t\t\t<id>" + xml(l.id) + "</id>\r\n\t\t\t\t<description>" + xml(l.description) +
            "</description>\r\n";
    if (!l.refId.empty()) text += "\t\t\t\t<refid>" + xml(l.refId) + "</refid>\r\n";
    if (!l.option.empty())
      text += "\t\t\t\t<compile_option>\r\n\t\t\t\t\t<option>" + xml(l.option) +
              "</option>\r\n\t\t\t\t</compile_option>\r\n";
    text += "\t\t\t</id_item>\r\n";
  }
  return text;
}

// The item list, the layout list and both id lists are written even when they have no entries, so
// a default CateDef still gives the whole frame of elements.
inline std::string cateXml(const CateDef& def) {
  std::string text = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xlang_cate>\r\n<xheader>\r\n</xheader>\r\n"
                     "<xdata>\r\n\t<item_list>\r\n";
  for (const ItemDef& item : def.items)
    text += std::string("\t\t<item type=\"") + (item.nt ? "nt" : "common") + "\" native=\"" +
            (item.native ? "true" : "false") + "\">" + xml(item.name) + "</item>\r\n";
  text += "\t</item_list>\r\n\t<layout_list>\r\n";
  for (const auto& [name, rows] : def.layouts) {
    text += "\t\t<layout>\r\n\t\t\t<name>" + xml(name) + "</name>\r\n\t\t\t<font>F</font>\r\n\t\t\t<row_list>\r\n";
    for (const auto& row : rows) text += "\t\t\t\t<row>" + xml(row) + "</row>\r\n";
    text += "\t\t\t</row_list>\r\n\t\t</layout>\r\n";
  }
  text += "\t</layout_list>\r\n\t<id_lists>\r\n\t\t<id_list type=\"nt\" start=\"" + xml(def.ntStart) + "\">\r\n" +
          labelsXml(def.nt) + "\t\t</id_list>\r\n\t\t<id_list type=\"common\" start=\"" + xml(def.commonStart) +
          "\">\r\n" + labelsXml(def.common) + "\t\t</id_list>\r\n\t</id_lists>\r\n</xdata>\r\n</xlang_cate>\r\n";
  return text;
}

inline std::string itemXml(const ItemDef& item) {
  const std::string root = item.nt ? "xlang_nt" : "xlang";
  std::string text = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<" + root + ">\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n";
  text += "\t<code_iso639>" + (item.nt ? std::string("0x0000") : xml(item.code)) + "</code_iso639>\r\n\t<label_list>\r\n";
  // The plain text takes two steps: LangText_encode gives the stored form and xml makes that fit
  // for the file. Tests therefore state readable text and must not encode it themselves.
  for (const auto& [id, plain] : item.strings)
    text += "\t\t<label>\r\n\t\t\t<id>" + xml(id) + "</id>\r\n\t\t\t<string>" + xml(LangText_encode(plain)) +
            "</string>\r\n\t\t</label>\r\n";
  text += "\t</label_list>\r\n</xdata>\r\n</" + root + ">\r\n";
  return text;
}

// LANGUAGE.CUS is also the name that the StringTable constructor puts into languageCusName, so the
// two have to change together.
constexpr const char* kIni =
    "[FEATURE]\r\nSORT_RESOURCE=0\r\n[LANG]\r\nWCCODE=1\r\n[BUILD]\r\nNULL_RES=1\r\n"
    "[CATAGORY_CUS_NAME]\r\nLANGUAGE_NAME=LANGUAGE.CUS\r\n";

// Test templates holding every placeholder once, in lines of their own.
constexpr const char* kHeaderTemplate =
    "H ####HEADER_FILE_NAME#### ###AP### ####VKT_VERSION####[####VKT_FILE_GENTIME####]\r\n"
    "####VKT_TEXT_LABEL_ID#### END ###AP### ####VKT_TEXT_LABEL_NUM####\r\n";
constexpr const char* kSourceTemplate =
    "C ####SOURCE_FILE_NAME#### ###AP### ####VKT_VERSION####[####VKT_FILE_GENTIME####]\r\n{####VKT_LAND_ID####}\r\n";

// The one UI-message recorder under its old name; goes once the parallel
// branches have landed.
using Posted = vkt_test::UiMessages;

// Little-endian expected bytes.
struct Bytes {
  std::string b;
  // Keeps the low 8 bits and drops the rest, which lets u16 pass a shifted value without masking
  // it. Returning the object lets calls be chained in the order of the expected bytes.
  Bytes& u8(unsigned v) {
    b.push_back(static_cast<char>(v & 0xFF));
    return *this;
  }
  // Low byte first: 0x1234 gives 34 12.
  Bytes& u16(unsigned v) { return u8(v).u8(v >> 8); }
  // Low half first: 0x12345678 is split into 0x5678 and 0x1234 and gives 78 56 34 12.
  Bytes& u32(unsigned v) { return u16(v & 0xFFFF).u16(v >> 16); }
  // UTF-16 units of the text and the 0 unit.
  Bytes& str(const std::wstring& text) {
    // V1 gives 56 00 31 00, then 00 00 for the end. A character outside the basic plane takes two
    // units and so four bytes.
    for (char16_t unit : plat::toUtf16(text)) u16(unit);
    return u16(0);
  }
  Bytes& raw(const std::string& bytes) {
    b += bytes;
    return *this;
  }
};

// A temporary folder that is also the program folder, with one string
// category of a project "global" below it at `categoryPath`.
class StringTable {
 public:
  // The INI files and templates are written before LangCode_load runs. The language codes are held
  // outside this object, so the destructor has to clear them again.
  explicit StringTable(const std::string& ini = kIni) : dir_(ini) {
    dir_.write(L"LangDisplayString.ini", "[Display]\r\nENGLISH=English\r\nCHINESE=\xE4\xB8\xAD\xE6\x96\x87\r\n");
    dir_.write(L"VKT_Language_Code.INI",
               "[ISO639]\r\nLANG_000=CHINESE:0x0804\r\nLANG_001=ENGLISH:0x0409\r\nLANG_002=GERMAN:0x0407\r\n");
    dir_.write(L"Template/zel_textlabel_H.tmp", kHeaderTemplate);
    dir_.write(L"Template/zel_all_lang_data_C.tmp", kSourceTemplate);
    LangCode_load();
    // Context fields that are not set below stay 0 or empty.
    std::memset(&context_, 0, sizeof(context_));
    // Load writes its files below the same prj folder, so this path and the ones in Load must
    // agree.
    plat::copyToField(context_.baseFolder, 1024, dir_.path() + L"/prj");
    plat::copyToField(context_.baseTitle, 260, L"global");
    build_ = std::make_unique<_VKT_BUILD_CONTEXT>();
    std::memset(build_.get(), 0, sizeof(*build_));
    build_->link = 1;
    plat::copyToField(build_->projectCusFolder, 512, dir_.path() + L"/out cus/sec");
    plat::copyToField(build_->dataFolder, 512, dir_.path() + L"/out_data");
    plat::copyToField(build_->languageCusName, 512, L"LANGUAGE.CUS");
  }
  // The category was given a pointer to context_, and as the member declared first it would be
  // destroyed last, after context_. Resetting it here ends it while the context and the language
  // codes still exist.
  ~StringTable() {
    cate.reset();
    LangCode_clear();
  }

  // Writes the category and item files and loads the category.
  ::testing::AssertionResult Load(const CateDef& def, const std::wstring& path = L"\\Solution\\system\\global\\lang") {
    // The category file and the item files must be on disk before CXLangCate::Load reads them. The
    // path parameter is the category's place in the solution tree, not a folder on disk.
    dir_.write(L"prj/lang.xml", cateXml(def));
    for (const ItemDef& item : def.items) dir_.write(L"prj/lang/" + item.name + L".xml", itemXml(item));
    // A second Load replaces the category, so item pointers taken from the earlier one are no
    // longer valid.
    cate = std::make_unique<CXLangCate>(path.c_str(), &context_);
    const VKT_RESULT r = cate->Load(dir_.path() + L"/prj/lang.xml");
    if (r != VKT_SUCCESS) return ::testing::AssertionFailure() << "load answered " << std::hex << r;
    return ::testing::AssertionSuccess();
  }

  _VKT_BUILD_CONTEXT* Context() { return build_.get(); }
  // Without a name this is the folder itself, with one it is the path of a file in it.
  std::wstring Section(const std::wstring& name = {}) const {
    return plat::fromField(build_->projectCusFolder, 512) + (name.empty() ? L"" : L"/" + name);
  }
  std::wstring Data(const std::wstring& name = {}) const {
    return plat::fromField(build_->dataFolder, 512) + (name.empty() ? L"" : L"/" + name);
  }
  // The answer of readFile is not passed on, so a test that must know whether the file is there
  // has to check that separately.
  std::string Read(const std::wstring& file) const {
    std::string bytes;
    plat::readFile(file, bytes);
    return bytes;
  }
  const vkt_test::TempDir& dir() const { return dir_.dir(); }
  // Needs a successful Load first. The result is null when the child is not a CXLangItem, and the
  // category keeps ownership.
  CXLangItem* Item(const std::wstring& name) const { return dynamic_cast<CXLangItem*>(cate->GetChildByName(name)); }

  // Empty until Load has run.
  std::unique_ptr<CXLangCate> cate;

 private:
  vkt_test::SolutionDir dir_;
  _VKT_FILE_CONTEXT context_{};
  std::unique_ptr<_VKT_BUILD_CONTEXT> build_;
};

// The two-language category most tests start from.
inline CateDef TwoLanguages() {
  // The texts cover several cases at once: an escaped break in the English title (a backslash and
  // an n, not a line break), Chinese characters, a plain and a negated compile option, and a label
  // that refers to another one.
  CateDef def;
  def.items = {
      {L"LANGUAGE_NT", true, false, L"", {{L"TXT_NT_VER", L"V1"}}},
      {L"ENGLISH", false, true, L"0x0409",
       {{L"TXT_MAIN_TITLE", L"Title\\nA"}, {L"TXT_MAIN_OK", L"OK"}, {L"TXT_HELLO_X", L"Hi"}}},
      {L"CHINESE", false, false, L"0x0804",
       {{L"TXT_MAIN_TITLE", L"\u6807\u9898"}, {L"TXT_MAIN_OK", L"\u597D"}, {L"TXT_HELLO_X", L"\u4F60\u597D"}}},
  };
  def.layouts = {{L"MAIN", {L"100"}}};
  def.nt = {{L"TXT_NT_VER", L"Version", L"", L""}};
  def.common = {{L"TXT_MAIN_TITLE", L"Title", L"", L""},
                {L"TXT_MAIN_OK", L"OK softkey", L"FEATURE_A", L"TXT_MAIN_TITLE"},
                {L"TXT_HELLO_X", L"Hello", L"!FEATURE_B", L""}};
  return def;
}

// The item names of TwoLanguages in the same order as its item list.
inline const std::vector<std::wstring> kPackNames = {L"LANGUAGE_NT", L"ENGLISH", L"CHINESE"};

}  // namespace strbuild_test
