// A setting category with one item, loaded from files in a temporary folder
// with the real node kinds, bound and serving as the global category, and
// the raw sending of commands to it (reply bytes, sizes and answers).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/setting/isettinglookup.h"
#include "model/setting/xsettingcate.h"
#include "support/requests.h"
#include "support/temp_dir.h"

namespace setting_cmd_test {

// The item's path is the category's path plus the name given in cateText's item list. If that name
// changes, the list and the file name setting/it.xml have to change with it.
inline const wchar_t* const kCatePath = L"\\Solution\\system\\global\\setting";
inline const wchar_t* const kItemPath = L"\\Solution\\system\\global\\setting\\it";

// The first macro argument is the level, 4 for the category and 5 for the item; send reads it back
// with VKT_CMD_LEVEL to pick the request's path.
inline std::uint32_t cateWord(std::uint32_t code) { return VKT_MAKE_CMD(4, VKT_CATE_SETTING, code); }
inline std::uint32_t itemWord(std::uint32_t code) { return VKT_MAKE_CMD(5, VKT_CATE_SETTING, code); }

// Name and children are pasted in without escaping, so both have to be valid XML text already;
// children may be several nodes in a row.
inline std::string fileNode(const std::string& name, const std::string& children) {
  return "<node class=\"file\" filename=\"" + name + "\" path=\".\">" + children + "</node>";
}

// The declarations of the category's tree.
inline const std::string kDeclarations =
    "<node class=\"define\" id=\"LEN\" token_string=\"6\" token_format=\"numeric\"/>"
    "<node class=\"define\" id=\"STR\" token_string=\"x\" token_format=\"string\"/>"
    "<node class=\"enum\" tag=\"tE\" declarator=\"E\"/>"
    "<node class=\"enum\" tag=\"tEM\" declarator=\"EM\"><node class=\"declarator\" type=\"enum\" name=\"EM_A\"/></node>"
    "<node class=\"typedef\" type=\"u8\" declarator=\"TD\"/>"
    "<node class=\"union\" declarator=\"U\"><node class=\"declarator\" type=\"u8\" name=\"ua\"/></node>"
    "<node class=\"struct\" tag=\"tN\" declarator=\"N\"><node class=\"declarator\" type=\"u8\" name=\"x\"/>"
    "<node class=\"declarator\" type=\"u8\" name=\"y\"/></node>"
    "<node class=\"struct\" tag=\"tP\" declarator=\"P\"><node class=\"declarator\" type=\"u8\" name=\"A\"/>"
    "<node class=\"declarator\" type=\"u8\" name=\"B\"/></node>"
    "<node class=\"struct\" tag=\"tQ\" declarator=\"Q\"><node class=\"declarator\" type=\"u8\" name=\"q\"/>"
    "<node class=\"declarator\" type=\"P\" name=\"p\"/></node>"
    "<node class=\"struct\" tag=\"tC\" declarator=\"C\"><node class=\"declarator\" type=\"u8\" name=\"c\" "
    "array=\"true\"><node class=\"array\"><node class=\"array_value\">2</node><node class=\"array_value\">2</node>"
    "<node class=\"array_value\">2</node></node></node></node>"
    "<node class=\"struct\" tag=\"tSTD\" declarator=\"STD\"><node class=\"declarator\" type=\"TD\" name=\"t\"/></node>"
    "<node class=\"struct\" tag=\"tSU\" declarator=\"SU\"><node class=\"declarator\" type=\"U\" name=\"u\"/></node>"
    "<node class=\"struct\" tag=\"tSIF\" declarator=\"SIF\"><node class=\"declarator\" type=\"u8\" name=\"a\"/>"
    "<node class=\"ifdef\" def=\"F\"><node class=\"declarator\" type=\"u8\" name=\"b\"/></node></node>"
    "<node class=\"struct\" tag=\"tARR\" declarator=\"ARR\"><node class=\"declarator\" type=\"u8\" name=\"a\" array=\"true\">"
    "<node class=\"array\"><node class=\"array_value\">3</node></node></node></node>"
    "<node class=\"struct\" tag=\"tG2\" declarator=\"G2\"><node class=\"declarator\" type=\"u8\" name=\"g\" array=\"true\">"
    "<node class=\"array\"><node class=\"array_value\">2</node><node class=\"array_value\">LEN/2</node></node>"
    "</node></node>"
    "<node class=\"struct\" tag=\"tGS\" declarator=\"GS\"><node class=\"declarator\" type=\"N\" name=\"ns\" array=\"true\">"
    "<node class=\"array\"><node class=\"array_value\">2</node><node class=\"array_value\">2</node></node>"
    "</node></node>"
    "<node class=\"initializer\" type=\"P\" name=\"cp\"><node class=\"value\" name=\"A\">1</node>"
    "<node class=\"value\" name=\"B\">2</node></node>"
    "<node class=\"initializer\" type=\"u8\" name=\"dims\"><node class=\"value\">0</node>"
    "<node class=\"value\" dim=\"1\">0</node></node>";

// The item's initializers: ip of P, iq of Q (P nested) and ic of C; a
// second file only the item holds, with a struct L whose member lp is of
// type P and two #defines: STR (the category's STR is a string) and OWN.
inline const std::string kItemTree =
    fileNode("i.c",
             "<node class=\"initializer\" type=\"P\" name=\"ip\"><node class=\"value\" name=\"A\">1</node>"
             "<node class=\"value\" name=\"B\">2</node></node>"
             "<node class=\"initializer\" type=\"Q\" name=\"iq\"><node class=\"value\" name=\"q\">0</node>"
             "<node class=\"value\" name=\"p\"><node class=\"value\" name=\"A\">1</node>"
             "<node class=\"value\" name=\"B\">2</node></node></node>"
             "<node class=\"initializer\" type=\"C\" name=\"ic\"><node class=\"value\" name=\"c\"/></node>") +
    fileNode("zone.c",
             "<node class=\"define\" id=\"STR\" token_string=\"5\" token_format=\"numeric\"/>"
             "<node class=\"define\" id=\"OWN\" token_string=\"LEN+3\" token_format=\"numeric\"/>"
             "<node class=\"struct\" tag=\"tL\" declarator=\"L\"><node class=\"declarator\" type=\"P\" "
             "name=\"lp\"/></node>");

inline std::string cateText(const std::string& tree) {
  return "<xsetting_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<item_list>\r\n<item>it</item>\r\n</item_list>\r\n"
         "<node_list>\r\n" + tree + "\r\n</node_list>\r\n</xdata>\r\n</xsetting_cate>";
}

inline std::string itemText(const std::string& tree) {
  return "<xsetting>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<wpb>\r\n\t<range_list>\r\n\t</range_list>\r\n</wpb>\r\n"
         "<node_list>\r\n" + tree + "\r\n</node_list>\r\n</xdata>\r\n</xsetting>";
}

// A command's answer and its reply bytes.
struct Sent {
  VKT_RESULT result = VKT_SUCCESS;
  std::vector<std::uint8_t> reply;
  // The reply is read at fixed byte offsets: a 64-bit size at 16, a 64-bit count at 24 and 32-bit
  // words from 32 on. send holds at least 40 bytes, so these reads, the last ending at byte 36,
  // stay inside the vector even for a tiny replySize.
  std::uint64_t needed() const { return read<std::uint64_t>(16); }
  std::uint64_t count() const { return read<std::uint64_t>(24); }
  std::int32_t word(std::size_t at = 32) const { return read<std::int32_t>(at); }
  // Copies the bytes instead of casting the pointer, since an offset need not be aligned for T.
  // There is no bounds check: at + sizeof(T) must not exceed reply.size().
  template <typename T>
  T read(std::size_t at) const {
    T value{};
    std::memcpy(&value, reply.data() + at, sizeof value);
    return value;
  }
};

class SettingCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    CXSettingNode::InitTypeMaps();
    // Both files must be on disk before Load; the item's file lies in a folder named like the
    // category file without its extension.
    const std::wstring path = dir.write(L"setting.xml", cateText(fileNode("g.h", kDeclarations)));
    dir.write(L"setting/it.xml", itemText(kItemTree));
    category = std::make_unique<CXSettingCate>(kCatePath, &context);
    // Registered before binding, because an item takes its data types from the global category and
    // fails to bind when none is set.
    XSettingSetLookup(category.get());
    // A fatal failure here ends SetUp and keeps the test body from running, so tests may use
    // category and item without checking them.
    ASSERT_EQ(category->Load(path), VKT_SUCCESS);
    category->InitializerValueAfterLoad();
    ASSERT_EQ(category->GetItems().size(), 1u);
    item = category->GetItems()[0];
  }
  // Runs before the fixture's members are destroyed, so the global pointer does not outlive the
  // category it points to.
  void TearDown() override { XSettingSetLookup(nullptr); }

  // Sends one request to the category (the item's words reach the item by
  // its path); the reply starts filled with `fill`.
  Sent send(std::uint32_t word, const std::function<void(_VKT_CMD_REQUEST&)>& args = {},
            std::uint32_t replySize = 65536, std::uint8_t fill = 0) {
    auto request = vkt_test::makeRequest(word, VKT_CMD_LEVEL(word) == 5 ? kItemPath : kCatePath);
    if (args) args(*request);
    Sent sent;
    // The vector has at least 40 bytes, while ExcueteCMD is told the true replySize. With
    // replySize 8 and fill 0xCC, for example, bytes 8 to 39 still hold 0xCC unless something was
    // written past the announced end.
    sent.reply.assign(replySize < 40 ? 40 : replySize, fill);
    sent.result = category->ExcueteCMD(request.get(), sent.reply.data(), replySize);
    return sent;
  }
  // The offset counts bytes, not words: a second 32-bit argument starts at 4. The value is copied
  // in the machine's own byte order.
  static void putWord(_VKT_CMD_REQUEST& request, std::size_t at, std::uint32_t value) {
    std::memcpy(request.args + at, &value, sizeof value);
  }

  // The first node of the kind whose name (or display name) is `name`,
  // searched depth first below `from`.
  static CXSettingNode* find(CXSettingNode* from, std::int32_t kind, const std::wstring& name) {
    if (!from) return nullptr;
    // The node itself is tested before its children, and children in their order, so the earliest
    // match wins: among kDeclarations, a search for a declarator named a finds the one in SIF
    // before the one in ARR.
    if (from->GetType() == kind &&
        (from->GetText(CXSettingNode::Text::kName) == name || from->GetDisplayName() == name))
      return from;
    for (std::size_t i = 0; i < from->GetChildCount(); ++i)
      if (CXSettingNode* found = find(from->GetChild(i), kind, name)) return found;
    return nullptr;
  }
  CXSettingNode* inCate(std::int32_t kind, const std::wstring& name) const {
    return find(category->GetTree()->GetRoot(), kind, name);
  }
  CXSettingNode* inItem(std::int32_t kind, const std::wstring& name) const {
    return find(item->GetTree()->GetRoot(), kind, name);
  }
  // A missing node gives 0, so a failed search ends in a request with id 0 instead of a null
  // dereference.
  std::uint32_t idIn(CXSettingNode* node) const { return node ? node->GetId() : 0; }
  // The names of a node's children, separated by ",".
  static std::wstring childNames(const CXSettingNode* node) {
    // For the struct N the result is "x,y". A null node gives an empty text, and an unnamed child
    // leaves its place between the commas empty.
    std::wstring names;
    for (std::size_t i = 0; node && i < node->GetChildCount(); ++i)
      names += (i ? L"," : L"") + node->GetChild(i)->GetText(CXSettingNode::Text::kName);
    return names;
  }
  std::string itemFileText() const {
    std::string text;
    item->_BuildFileText(text);
    return text;
  }
  std::string cateTreeText() const {
    std::string text;
    category->GetTree()->Save(text, 0);
    return text;
  }

  // Members are destroyed from the last to the first, so the category goes before the context
  // whose address it was given and before the folder it was loaded from. Keep this order.
  vkt_test::TempDir dir;
  _VKT_FILE_CONTEXT context{};
  std::unique_ptr<CXSettingCate> category;
  // Not owned here: it is the first entry of the category's items and must not be used once the
  // category is gone.
  CXSettingItem* item = nullptr;
};

}  // namespace setting_cmd_test
