/*
 * Builds XML documents that sit just at, just above or around the limits reported by
 * XmlDom_savedTextLimits, and checks how the XML code treats them. One table covers the lengths of
 * texts and start tags, the other the text that entity references expand to. Each has a function
 * that runs every case and compares the message with the expected part of it. Sizes are computed
 * from the limits at run time, so the cases move with them.
 */
#include "support/saved_text_limits.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace vkt_test {

namespace {

std::wstring number(std::size_t value) { return std::to_wstring(value); }

// ASCII text as UTF-16LE bytes after their byte-order mark.
std::string utf16le(const std::string& ascii) {
  // The length is the mark's two bytes; each character then follows as its own byte and a zero
  // high byte, which is right for ASCII only.
  std::string bytes("\xFF\xFE", 2);
  bytes.reserve(2 + 2 * ascii.size());
  for (const char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

}  // namespace

std::string repeated(const std::string& text, std::size_t count) {
  std::string out;
  out.reserve(text.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += text;
  return out;
}

std::vector<ReadBackCase> readBackCases() {
  const XmlDom_SavedTextLimits limits = XmlDom_savedTextLimits();
  // The expected lengths rely on an even text limit: two halves joined by one character make text
  // + 1, and two runs of half + 1 make text + 2. A start tag may be shorter than a text by
  // `startTagRoom`.
  const std::size_t text = limits.text, half = text / 2, tag = text - limits.startTagRoom;
  // The body sits inside <r>, so the element <x> under test is never the root.
  auto document = [](const std::string& body) { return "<?xml version=\"1.0\"?>\n<r>" + body + "</r>\n"; };
  auto a = [](std::size_t count) { return std::string(count, 'a'); };
  auto b = [](std::size_t count) { return std::string(count, 'b'); };
  // Expected messages are searched for within the real one, so a case may give the whole sentence
  // or stop after the number.
  const std::wstring longText = L"A text in <x> would be ";
  const std::wstring longTag = L"The start tag of <x> would be ";
  std::string accented;
  // Each character takes two bytes here but six when written as a reference. The loop makes tag /
  // 6 + 1 of them: for a limit of 100 that is 17, only 34 bytes as read but 102 as written.
  for (std::size_t i = 0; i <= tag / 6; ++i) accented += "\xC3\xA9";
  // An empty message means the document must pass, and a final `false` keeps a case out of the
  // comparison with the parser. The tag <x k=""></x> spends 8 bytes on its start tag besides the
  // value, so a value of tag - 8 just fits. The ampersand cases use pairs of 10 bytes: for a limit
  // of 100, 92 / 10 = 9 pairs and 2 letters fill it exactly. A byte 0xE9 read as Windows-1252
  // counts as two, so half + 1 of them exceed the limit by 2.
  return {
      {"a text as long as the limit", document("<x>" + a(text) + "</x>"), L""},
      {"a text one byte longer", document("<x>" + a(text + 1) + "</x>"),
       longText + number(text + 1) + L" bytes long, more than a saved file can hold in one text (" + number(text) +
           L" bytes)."},
      {"halves joined by a character reference", document("<x>" + a(half) + "&#9;" + b(half) + "</x>"),
       longText + number(text + 1)},
      {"halves joined by an entity of the language", document("<x>" + a(half) + "&amp;" + b(half) + "</x>"),
       longText + number(text + 1)},
      {"more than the limit parted by a comment", document("<x>" + a(half + 1) + "<!--c-->" + b(half + 1) + "</x>"),
       L""},
      {"more than the limit parted by a processing instruction",
       document("<x>" + a(half + 1) + "<?pi x?>" + b(half + 1) + "</x>"), L""},
      {"more than the limit parted by an element", document("<x>" + a(half + 1) + "<i/>" + b(half + 1) + "</x>"), L""},
      {"more than the limit in a text and a CDATA section",
       document("<x>" + a(half + 1) + "<![CDATA[" + b(half + 1) + "]]></x>"), L""},
      {"two CDATA sections side by side",
       document("<x><![CDATA[" + a(half + 1) + "]]><![CDATA[" + b(half + 1) + "]]></x>"), longText + number(text + 2)},
      {"two CDATA sections parted by a comment",
       document("<x><![CDATA[" + a(half + 1) + "]]><!--c--><![CDATA[" + b(half + 1) + "]]></x>"), L""},
      // "<x", " k=\"", the value, "\"", ">".
      {"a start tag as long as its limit", document("<x k=\"" + a(tag - 8) + "\"></x>"), L""},
      {"a start tag one byte longer", document("<x k=\"" + a(tag - 7) + "\"></x>"),
       longTag + number(tag + 1) + L" bytes long with its attribute k, more than a saved file can hold (" +
           number(tag) + L" bytes).",
       false},
      // An "&" is written as "&amp;", however the file wrote it.
      {"a start tag as long as its limit, its value all ampersands",
       document("<x k=\"" + repeated("&amp;&#38;", (tag - 8) / 10) + a((tag - 8) % 10) + "\"></x>"), L""},
      {"a start tag of ampersands one byte longer",
       document("<x k=\"" + repeated("&amp;&#38;", (tag - 8) / 10) + a((tag - 8) % 10 + 1) + "\"></x>"),
       longTag + number(tag + 1) + L" bytes long with its attribute k", false},
      {"characters a narrow file writes as references make a start tag too long",
       document("<x a=\"1\" k=\"" + accented + "\" z=\"2\"></x>"), L"with its attribute k,", false},
      // In a file of many records, the record is named by its ID.
      {"a text one byte longer in a record", document("<record><id> IMG_ONE\t</id><x>" + a(text + 1) + "</x></record>"),
       L"A text in <x> of the record IMG_ONE would be " + number(text + 1)},
      {"a start tag one byte longer in a record of an ID attribute",
       document("<node id=\"MENU_ONE\"><i/><x k=\"" + a(tag - 7) + "\"></x></node>"),
       L"The start tag of <x> of the record MENU_ONE would be " + number(tag + 1), false},
      {"a text of a UTF-16 file as long as the limit",
       utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r><x>" + a(text) + "</x></r>\n"), L""},
      {"a text of a UTF-16 file one byte longer",
       utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r><x>" + a(text + 1) + "</x></r>\n"),
       longText + number(text + 1)},
      {"a text read as Windows-1252 whose characters take two bytes each",
       document("<x>" + std::string(half + 1, '\xE9') + "</x>"), longText + number(text + 2)},
      {"a long text not closed", "<?xml version=\"1.0\"?>\n<r><x>" + a(text), L"It would not load again: "},
      {"many short texts and start tags, together longer than the limit",
       document(repeated("<x k=\"v\">" + a(100) + "</x>\n", text / 100 + 1)), L""},
  };
}

std::vector<EntityTextCase> entityTextCases() {
  // Ten references to `a` are meant to give exactly the limit, which needs a limit divisible by
  // 10.
  const std::size_t text = XmlDom_savedTextLimits().text, tenth = text / 10;
  const std::string part = "<!ENTITY a \"" + std::string(tenth, 'x') + "\">";
  std::string accented;
  // One reference to `w` gives text / 20 characters of two bytes. With a limit of 1000 that is 50,
  // so the four references in the attribute case stand for 200 characters: 400 bytes as read, but
  // 1200 when each is written as six.
  for (std::size_t i = 0; i < text / 20; ++i) accented += "\xC3\xA9";
  const std::string wide = "<!ENTITY w \"" + accented + "\">";
  const std::wstring tooLong = L"The entity references in <x> stand for more than " + number(text) + L" bytes of text";
  auto document = [](const std::string& declarations, const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE r [" + declarations + "]>\n<r>" + body + "</r>\n";
  };
  // Five references are half the limit. In the joined case, the five before &m; and the five that
  // open it reach the limit exactly, while the five that close it, the "y" and the five after it
  // go one byte over.
  const std::string ten = repeated("&a;", 10), five = repeated("&a;", 5);
  // An attribute is refused at the limit itself, where a text still passes, so its accepted case
  // stops at nine tenths.
  return {
      {"the limit in one text", document(part, "<x>" + ten + "</x>"), L""},
      {"one byte more beside it", document(part, "<x>y" + ten + "</x>"), tooLong},
      // Text a piece of markup parts is read back as two texts.
      {"the limit on either side of a child", document(part, "<x>" + ten + "<i/>" + ten + "</x>"), L""},
      {"the limit in a child of an element of markup",
       document(part + "<!ENTITY m \"<i>" + ten + "</i>\">", "<x>z&m;</x>"), L""},
      {"one byte more in a child of an element of markup",
       document(part + "<!ENTITY m \"<i>y" + ten + "</i>\">", "<x>z&m;</x>"), L"The entity references in <i>"},
      {"text markup stands for joined with the text beside it",
       document(part + "<!ENTITY m \"" + five + "<i/>" + five + "\">", "<x>" + five + "&m;y" + five + "</x>"), tooLong},
      {"nine tenths of the limit in an attribute", document(part, "<x k=\"" + repeated("&a;", 9) + "\"></x>"), L""},
      {"the limit in an attribute", document(part, "<x k=\"" + ten + "\"></x>"),
       L"The entity references in the attribute k of <x>"},
      {"a fifth of the limit in characters written as six bytes each in an attribute",
       document(wide, "<x k=\"" + repeated("&w;", 4) + "\"></x>"), L"The entity references in the attribute k of <x>"},
  };
}

// Checks the fault found in the raw bytes first. With `againstParser` it also loads the same bytes
// and expects success exactly when no fault was found.
void expectReadBackCases(bool againstParser) {
  for (const ReadBackCase& c : readBackCases()) {
    // Names the case in each failure message, since all cases share these checks.
    SCOPED_TRACE(c.what);
    const std::wstring fault = XmlDom_readBackFault(c.bytes);
    if (c.fault.empty()) {
      // A case that should pass must give no message at all; the others need only contain the
      // expected part.
      EXPECT_EQ(fault, L"");
    } else {
      EXPECT_NE(fault.find(c.fault), std::wstring::npos) << plat::toUtf8(fault);
    }
    if (!againstParser || !c.parserAgrees) continue;
    std::wstring error;
    XmlDoc* doc = XmlDom_loadMemory(c.bytes, 1, &error);
    EXPECT_EQ(doc != nullptr, fault.empty()) << plat::toUtf8(error);
    XmlDom_releaseDoc(&doc);
  }
}

// Loads each document and, where it is accepted, also checks that the expanded element can be
// written out and read again.
void expectEntityTextCases() {
  for (const EntityTextCase& c : entityTextCases()) {
    SCOPED_TRACE(c.what);
    std::wstring error;
    XmlDoc* doc = XmlDom_loadMemory(c.bytes, 1, &error);
    EXPECT_EQ(doc != nullptr, c.refused.empty()) << plat::toUtf8(error);
    if (!c.refused.empty()) {
      EXPECT_NE(error.find(c.refused), std::wstring::npos) << plat::toUtf8(error);
    }
    // A refused document has nothing to write out, so its case ends here.
    if (doc == nullptr) continue;
    XmlNode* node = nullptr;
    std::string markup;
    EXPECT_TRUE(XmlDom_selectNode(doc, L"/r/x", &node));
    EXPECT_TRUE(XmlDom_getOuterXml(node, markup));
    XmlDom_releaseNode(&node);
    // The markup of <x> is loaded on its own, without the DOCTYPE that declared the entities, so
    // it must stand without them and still keep within the limits.
    XmlDoc* again = XmlDom_loadMemory(markup, 1, &error);
    EXPECT_NE(again, nullptr) << plat::toUtf8(error);
    XmlDom_releaseDoc(&again);
    XmlDom_releaseDoc(&doc);
  }
}

}  // namespace vkt_test
