// The font type table: its operations and orders, and its block in the
// category file (written, read back, repeated and broken types).
#include <gtest/gtest.h>

#include "libcommon/xmldom.h"
#include "model/font/xfonttypemanager.h"
#include "model/font/xvendortable.h"

namespace {

using Names = std::vector<std::wstring>;

// For types the table should accept. The list goes in as a unique_ptr by reference, because the
// table takes it over only when it accepts the type.
void add(CXFontTypeManager& table, const wchar_t* type, Names fonts = {}) {
  auto list = std::make_unique<Names>(std::move(fonts));
  EXPECT_TRUE(table.AddFontType(type, list));
}

// Loads a table from the nodes the XPath selects in the document text.
template <typename Table>
VKT_RESULT loadFrom(Table& table, const std::string& xml, const wchar_t* xpath, std::wstring& reason) {
  // A text that doesn't parse gives the same result as a refused block, so the separate check on
  // doc keeps a broken document from passing as an expected failure. The document is released
  // before the callers look at the table, so what they read must be held by the table itself.
  XmlDoc* doc = XmlDom_loadMemory(xml, 1, nullptr);
  EXPECT_NE(doc, nullptr);
  const VKT_RESULT result = doc ? table.Load(doc, xpath, &reason) : VKT_ERR_UNSUCCESSFUL;
  XmlDom_releaseDoc(&doc);
  return result;
}

// Names are case sensitive, so B is a new type beside b, while a second b is refused.
TEST(FontTypeManager, TypesKeepTheirOrderAndFontsFindTheirTypesByName) {
  CXFontTypeManager table;
  add(table, L"b", {L"f1"});
  add(table, L"a", {L"f1", L"f2", L"f1"});
  add(table, L"B");
  auto again = std::make_unique<Names>(Names{L"x"});
  EXPECT_FALSE(table.AddFontType(L"b", again));
  EXPECT_NE(again, nullptr);  // a refused list stays the caller's
  EXPECT_FALSE(table.AddFontType(nullptr, again));

  Names types{L"kept"};
  // The types are added behind what the list already holds, and the returned 4 is the new length
  // of the list, not the 3 types of the table.
  EXPECT_EQ(table.GetFontTypeList(types), 4u);
  EXPECT_EQ(types, (Names{L"kept", L"b", L"a", L"B"}));
  Names of;
  // One entry for each time the font is listed, in the order of the type names: a has f1 twice and
  // comes before b, though b was added first.
  EXPECT_EQ(table.GetFontTypesOfFont(L"f1", of), 3u);
  EXPECT_EQ(of, (Names{L"a", L"a", L"b"}));

  Names fonts{L"old"};
  // A null type leaves the caller's list alone, but an unknown type empties it; both return 0.
  EXPECT_EQ(table.GetFontList(nullptr, fonts), 0u);
  EXPECT_EQ(fonts, Names{L"old"});
  EXPECT_EQ(table.GetFontList(L"missing", fonts), 0u);
  EXPECT_TRUE(fonts.empty());
  // True here doesn't mean the type exists: the next call shows that no type was made.
  EXPECT_TRUE(table.SetFontList(L"missing", {L"x"}));
  EXPECT_EQ(table.GetFontList(L"missing", fonts), 0u);
  // Only the first f1 goes, so f1, f2, f1 becomes f2, f1.
  EXPECT_TRUE(table.RemoveFont(L"a", L"f1"));
  EXPECT_EQ(table.GetFontList(L"a", fonts), 2u);
  EXPECT_EQ(fonts, (Names{L"f2", L"f1"}));
  EXPECT_TRUE(table.RemoveFontType(L"b"));
  EXPECT_FALSE(table.RemoveFontType(L"b"));
  EXPECT_TRUE(table.RemoveAllFontTypes());
  types.clear();
  EXPECT_EQ(table.GetFontTypeList(types), 0u);
}

// A type without fonts still gets its empty font_list, and the ampersand in R&D is escaped. The
// text written here is then the first input of the load cases.
TEST(FontTypeManager, TheTypeListBlockIsWrittenAndReadBack) {
  CXFontTypeManager table;
  add(table, L"Small", {L"f1", L"R&D"});
  add(table, L"empty");
  std::string text;
  ASSERT_EQ(table.Append(text), VKT_SUCCESS);
  EXPECT_EQ(text,
            "\t\t<type_list>\r\n"
            "\t\t\t<type name=\"Small\">\r\n\t\t\t\t<font_list>\r\n\t\t\t\t\t<font>f1</font>\r\n"
            "\t\t\t\t\t<font>R&amp;D</font>\r\n\t\t\t\t</font_list>\r\n\t\t\t</type>\r\n"
            "\t\t\t<type name=\"empty\">\r\n\t\t\t\t<font_list>\r\n\t\t\t\t</font_list>\r\n\t\t\t</type>\r\n"
            "\t\t</type_list>\r\n");

  struct Case {
    const char* name;
    std::string block;
    VKT_RESULT result;
    Names types;
    std::wstring reason = {};
  };
  // The number in a reason counts the type elements from 1. A load that stops at a nameless type
  // keeps the types read before it, here a, and never reaches c. A document without the block is
  // an empty table, not an error.
  const std::vector<Case> cases = {
      {"written block", text, VKT_SUCCESS, {L"Small", L"empty"}},
      {"second type of a name dropped",
       "<type_list><type name=\"a\"><font_list><font>1</font></font_list></type><type name=\"a\"/></type_list>",
       VKT_SUCCESS,
       {L"a"}},
      {"type without a name", "<type_list><type name=\"a\"/><type/><type name=\"c\"/></type_list>", VKT_ERR_UNSUCCESSFUL,
       {L"a"}, L"Font type 2 has no name."},
      {"no block", "", VKT_SUCCESS, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CXFontTypeManager loaded;
    std::wstring reason;
    EXPECT_EQ(loadFrom(loaded, "<xfont_cate><xdata>" + c.block + "<item_list/></xdata></xfont_cate>",
                       L"/xfont_cate/xdata/type_list/type", reason),
              c.result);
    EXPECT_EQ(reason, c.reason);
    Names types;
    loaded.GetFontTypeList(types);
    EXPECT_EQ(types, c.types);
    // Only the written block loads two types, so this picks that row; its fonts must come back
    // unescaped, and writing them again must give the same text.
    if (c.types.size() == 2) {
      Names fonts;
      loaded.GetFontList(L"Small", fonts);
      EXPECT_EQ(fonts, (Names{L"f1", L"R&D"}));
      std::string back;
      loaded.Append(back);
      EXPECT_EQ(back, text);
    }
  }
}

// The vendor table reads its block with the same walk: the first vendor
// without its text, name or code stops the load and says which it lacks.
TEST(VendorTable, AVendorWithoutItsTextNameOrCodeStopsTheLoadSayingWhich) {
  // Each failing row lacks one thing only, so the reason can't depend on which is checked first.
  // In the second row a good vendor comes before the bad one, which is why its number is 2.
  const struct {
    std::string vendors;
    VKT_RESULT result;
    std::wstring reason;
  } cases[] = {
      {"<vendor name=\"A\" code=\"1\">V_A</vendor><vendor name=\"B\" code=\"2\">V_B</vendor>", VKT_SUCCESS, {}},
      {"<vendor name=\"A\" code=\"1\">V_A</vendor><vendor name=\"B\" code=\"2\"/>", VKT_ERR_UNSUCCESSFUL,
       L"Vendor 2 has no text."},
      {"<vendor code=\"1\">V_A</vendor>", VKT_ERR_UNSUCCESSFUL, L"Vendor 1 has no name."},
      {"<vendor name=\"A\">V_A</vendor>", VKT_ERR_UNSUCCESSFUL, L"Vendor 1 has no code."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vendors);
    CXVendorTable table;
    std::wstring reason;
    EXPECT_EQ(loadFrom(table, "<x><vendor_list>" + c.vendors + "</vendor_list></x>", L"/x/vendor_list/vendor", reason),
              c.result);
    EXPECT_EQ(reason, c.reason);
  }
}

}  // namespace
