// CLabelRecord keeps its strings packed: every text must come back exactly as
// it was set, and every question about the record must be answered as a plain
// record answers it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lang/lang_text.h"
#include "model/lang/xlabelrecord.h"

namespace {

// Checks that a label record and a plain record cannot be told apart by their answers. Each test
// writes attributes to a CLabelRecord and reads them back. What it reads is compared with the text
// that was set, with a CXResRecord driven through the same steps, or with a second label record
// filled by the longer route. The sample list from texts() feeds the round-trip and the plain-text
// tests, and expectSameAnswers runs one step sequence on both record types. show() keeps failure
// messages readable by printing non-ASCII characters as decimal codes, so U+00FC appears as <252>.
std::string show(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    // The unsigned cast matters where wchar_t is signed: 0xFFFFFF45 would otherwise be negative,
    // pass the test below 0x80 and print as the letter E. As unsigned it prints as <4294967109>.
    const auto code = static_cast<std::uint32_t>(c);
    out += code < 0x80 ? std::string(1, static_cast<char>(code)) : "<" + std::to_string(code) + ">";
  }
  return out;
}

// Texts that pack and texts that only look as if they did.
const std::vector<std::wstring>& texts() {
  // Built once, at the first call, and handed out by const reference. A test that needs more
  // samples copies the list first, so the other tests keep seeing the same entries.
  static const std::vector<std::wstring> all = {
      L"",
      std::wstring(kLangEmptyText),
      L"\\x90\\x00\\x02\\x00\\x41\\x00\\x42",         // the writers' form
      L"\\x90\\x00\\x01\\xD8\\x3D\\xDE\\x00\\xFF\\xFF",  // every byte value
      L"\\x90\\x00\\x01\\x00\\x4d",                    // lower-case digit
      L"\\x90\\x00\\x01\\x00\\x4",                     // cut inside a group
      L"\\x90\\x00\\x01\\x00\\x4D ",                   // trailing text
      L"\\X90\\x00\\x01",                              // upper-case marker
      L"\\x90",
      L"a",
      L"abc",
      L"Hello, world: 100%",
      L"Gr\u00FC\u00DFe \u65E5\u672C",
      std::wstring(1, static_cast<wchar_t>(0xFFFFFF45)) + L"x",  // starts like a packed value
      std::wstring(1, static_cast<wchar_t>(0xFFFFFF57)),
  };
  return all;
}

TEST(LabelRecordTest, EveryTextComesBackAsItWasSet) {
  for (const std::wstring& text : texts()) {
    for (Side side : {Side::Base, Side::Delta}) {
      CLabelRecord record;
      // The id goes in first, so the string is read back from a record that holds another
      // attribute too.
      record.SetAttribute(side, L"id", L"TXT_A");
      record.SetAttribute(side, L"string", text);
      // The old content shows that the read replaces the output. For the empty sample the value
      // must end up empty, not stay as it was.
      std::wstring value = L"stale";
      // Without fallback a text set on the delta side must come from the delta itself. An empty
      // text counts as set, so true is expected for it as well.
      EXPECT_TRUE(record.GetAttribute(side, L"string", value, false)) << show(text);
      EXPECT_EQ(value, text) << show(text) << " side " << SideNumber(side);
      EXPECT_EQ(record.GetAttributes(side).at(L"string"), text) << show(text);
      // A copy and an assigned record must answer like their source. Reading through a const copy
      // also keeps GetAttribute callable on const records.
      const CLabelRecord copy(record);
      EXPECT_TRUE(copy.GetAttribute(side, L"string", value, false));
      EXPECT_EQ(value, text) << show(text);
      CLabelRecord assigned;
      assigned = record;
      EXPECT_TRUE(assigned.GetAttribute(side, L"string", value, false));
      EXPECT_EQ(value, text) << show(text);
    }
  }
}

// Runs the same steps on a plain record and on a label record and compares
// every read of "string" in every mode, with and without fallback, and the
// side questions.
template <typename Steps>
void expectSameAnswers(const char* what, Steps steps) {
  CXResRecord plain;
  CLabelRecord label;
  steps(plain);
  steps(label);
  EXPECT_EQ(plain.HasBase(), label.HasBase()) << what;
  EXPECT_EQ(plain.HasDelta(), label.HasDelta()) << what;
  for (Side mode : {Side::Base, Side::Delta, Side::Active, Side::Both}) {
    for (bool fallback : {true, false}) {
      // The two outputs start out different on purpose. They can only compare equal if both calls
      // write their output, so a read that finds nothing must also leave the same text in both.
      std::wstring a = L"a", b = L"b";
      const bool foundA = plain.GetAttribute(mode, L"string", a, fallback);
      const bool foundB = label.GetAttribute(mode, L"string", b, fallback);
      EXPECT_EQ(foundA, foundB) << what << " mode " << SideNumber(mode) << " fallback " << fallback;
      EXPECT_EQ(a, b) << what << " mode " << SideNumber(mode) << " fallback " << fallback;
    }
  }
  // The attribute maps are compared for the two stored sides only. Active and Both are ways of
  // reading, covered by the loop above.
  for (Side side : {Side::Base, Side::Delta})
    EXPECT_EQ(label.GetAttributes(side), plain.GetAttributes(side)) << what << " side " << SideNumber(side);
}

// Each call below works on its own fresh pair of records, so the cases do not depend on each other
// or on their order.
TEST(LabelRecordTest, SidesAndModesAnswerAsAPlainRecord) {
  const std::wstring escaped = L"\\x90\\x00\\x01\\x00\\x41";
  // With no steps both records stay empty, which compares the answers for a missing attribute.
  expectSameAnswers("nothing", [](auto&) {});
  expectSameAnswers("base only", [&](auto& r) { r.SetAttribute(Side::Base, L"string", escaped); });
  expectSameAnswers("active write without delta goes to base",
                    [&](auto& r) { r.SetAttribute(Side::Active, L"string", escaped); });
  expectSameAnswers("delta over base", [&](auto& r) {
    r.SetAttribute(Side::Base, L"string", L"Base");
    r.SetAttribute(Side::Delta, L"string", escaped);
  });
  expectSameAnswers("active write with delta goes to delta", [&](auto& r) {
    r.SetAttribute(Side::Base, L"string", L"Base");
    // The note creates the delta before the Active write. At that moment the delta has no string
    // of its own, yet the write must land there and leave the base text alone.
    r.SetAttribute(Side::Delta, L"note", L"n");
    r.SetAttribute(Side::Active, L"string", escaped);
  });
  expectSameAnswers("removed from delta", [&](auto& r) {
    r.SetAttribute(Side::Base, L"string", escaped);
    r.SetAttribute(Side::Delta, L"string", L"D");
    // After the removal the base still holds a string and the delta holds none, so reads with and
    // without fallback can part ways here.
    r.RemoveAttribute(Side::Delta, L"string");
  });
  expectSameAnswers("disabled answers from base", [&](auto& r) {
    r.SetAttribute(Side::Base, L"string", escaped);
    r.SetAttribute(Side::Delta, L"string", L"D");
    r.SetDisabled(true);
  });
  expectSameAnswers("delta reset", [&](auto& r) {
    r.SetAttribute(Side::Base, L"string", L"B");
    r.SetAttribute(Side::Delta, L"string", escaped);
    r.ResetDelta();
  });
  expectSameAnswers("base cleared", [&](auto& r) {
    r.SetAttribute(Side::Base, L"string", escaped);
    r.ClearAttributes(Side::Base);
  });
  // Both sides share one buffer: rewriting one side keeps the other whole.
  expectSameAnswers("base rewritten under a delta", [&](auto& r) {
    r.SetAttribute(Side::Base, L"string", L"Base");
    r.SetAttribute(Side::Delta, L"string", escaped);
    r.SetAttribute(Side::Base, L"string", L"\\x90\\x00\\x02\\x00\\x43\\x00\\x44");
    r.SetAttribute(Side::Base, L"string", std::wstring(kLangEmptyText));
  });
  expectSameAnswers("delta rewritten over a base, then emptied", [&](auto& r) {
    r.SetAttribute(Side::Base, L"string", escaped);
    r.SetAttribute(Side::Delta, L"string", L"Gr\u00FC\u00DFe");
    r.SetAttribute(Side::Delta, L"string", std::wstring(kLangEmptyText));
    // Setting an empty text is not a removal: the attribute stays present with no characters. The
    // step before it sets the separate empty marker text, which must not be confused with this
    // one.
    r.SetAttribute(Side::Delta, L"string", L"");
  });
  // A text of the size a side holds goes over its bytes in place.
  expectSameAnswers("same-size rewrites of either side", [&](auto& r) {
    r.SetAttribute(Side::Base, L"string", L"Base");
    r.SetAttribute(Side::Delta, L"string", escaped);
    // Base and Bass both have four letters, and the escape texts for the delta differ only in
    // their last digit. The final step sets the text the delta already holds.
    r.SetAttribute(Side::Base, L"string", L"Bass");
    r.SetAttribute(Side::Delta, L"string", L"\\x90\\x00\\x01\\x00\\x42");
    r.SetAttribute(Side::Delta, L"string", L"\\x90\\x00\\x01\\x00\\x42");
  });
  expectSameAnswers("other attributes and options beside the string", [&](auto& r) {
    r.SetAttribute(Side::Delta, L"note", L"n");
    r.SetAttribute(Side::Active, L"string", escaped);
    // Only the note leaves the delta; the string written through Active must stay there. The
    // option added to the base must not disturb either side.
    r.RemoveAttribute(Side::Delta, L"note");
    r.AddCompileOption(Side::Base, L"OPT");
  });
}

// The plain text the CSV export takes: what GetAttribute answers, empty
// texts left out, an escape text decoded.
TEST(LabelRecordTest, PlainStringIsTheDecodedAnswerOfGetAttribute) {
  std::vector<std::wstring> all = texts();
  // The encoder supplies an escape text with accented letters, a character beyond 16 bits, a comma
  // and quotes.
  all.push_back(LangText_encode(L"Gr\u00FC\u00DFe \U0001F600, \"quoted\""));
  all.push_back(L"\\x90\\x00\\x02\\xD8\\x3D\\x00\\x41");  // a lone high surrogate
  all.push_back(L"\\x90\\x00\\x03\\x00\\x41\\x00\\x00\\x00\\x42");  // a unit of zero ends the text
  for (const std::wstring& text : all) {
    for (bool withDelta : {false, true}) {
      CLabelRecord record;
      // With a delta, the base gets a fixed word instead of the sample, so an answer taken from
      // the wrong side shows up as the word base.
      record.SetAttribute(Side::Base, L"string", withDelta ? L"base" : text);
      if (withDelta) record.SetAttribute(Side::Delta, L"string", text);
      for (Side mode : {Side::Base, Side::Delta, Side::Active}) {
        for (bool fallback : {true, false}) {
          std::wstring expected;
          // The empty check runs only when the attribute was found. A found but empty text
          // therefore counts as not given, the same as a missing one.
          bool given = record.GetAttribute(mode, L"string", expected, fallback) && !LangText_isEmpty(expected);
          if (given) expected = LangText_decode(expected);
          // The output text is compared only when something was given. After a false answer its
          // content is left open, so callers should go by the return value.
          std::wstring plain = L"stale";
          EXPECT_EQ(record.GetPlainString(mode, fallback, plain), given)
              << show(text) << " delta " << withDelta << " mode " << SideNumber(mode) << " fallback " << fallback;
          if (given) {
            EXPECT_EQ(plain, expected) << show(text) << " mode " << SideNumber(mode);
          }
        }
      }
    }
  }
}

// The import's short road: the same packed text as the escape text set.
TEST(LabelRecordTest, StringAsEscapeIsTheEscapeTextSet) {
  // 65534 letters leave room for one more unit. Adding bc makes 65536, so the c falls past the
  // cut. The astral character needs two units, so the limit runs through the middle of its pair.
  std::wstring longest(65534, L'a');
  const std::vector<std::wstring> plains = {
      L"",
      L"A",
      L"a,\"b\"\r\nc",
      L"Gr\u00FC\u00DFe \u65E5\u672C \U0001F600",
      std::wstring(1, static_cast<wchar_t>(0xD800)) + L"x",  // no UTF-16 text holds these:
      std::wstring(1, static_cast<wchar_t>(0x110000)),        // each becomes U+FFFD
      std::wstring(1, static_cast<wchar_t>(0xFFFFFF45)),
      longest + L"bc",                                         // cut at 65535 units
      longest + L"\U0001F600",                                // an astral character past the cut
  };
  for (const std::wstring& plain : plains) {
    for (Side side : {Side::Base, Side::Delta, Side::Active}) {
      CLabelRecord expected, record;
      // Both records start with the same base text and no delta. A write to Active then replaces
      // the base, while a write to Delta must leave the old base readable.
      for (CLabelRecord* r : {&expected, &record}) r->SetAttribute(Side::Base, L"string", L"old base");
      expected.SetAttribute(side, L"string", LangText_encode(plain));
      record.SetStringAsEscape(side, plain);
      for (Side read : {Side::Base, Side::Delta}) {
        std::wstring a = L"a", b = L"b";
        EXPECT_EQ(expected.GetAttribute(read, L"string", a, false), record.GetAttribute(read, L"string", b, false));
        // Only the first 40 characters go into the message, since the longest samples run to more
        // than 65000; the size is printed beside them.
        EXPECT_EQ(a, b) << show(plain.substr(0, 40)) << " size " << plain.size() << " side " << SideNumber(side);
      }
    }
  }
}

TEST(LabelRecordTest, IdsComeBackAsTheyWereSet) {
  // The ids cover an empty one, one too long for a typical short-string buffer, letters above
  // ASCII and a single character beyond 16 bits.
  for (const std::wstring& id : {std::wstring(), std::wstring(L"TXT_A"), std::wstring(L"TXT_LONGER_THAN_A_SHORT_STRING"),
                                 std::wstring(L"TXT_\u00E9T\u00C9"), std::wstring(L"\u00FF"),
                                 std::wstring(1, static_cast<wchar_t>(0x1F600))}) {
    CLabelRecord record;
    record.SetAttribute(Side::Base, L"id", id);
    EXPECT_EQ(record.GetID(), id) << show(id);
    std::wstring value;
    // The id was set on the base, yet the delta side must answer it without fallback: it belongs
    // to the whole record, not to one side.
    EXPECT_TRUE(record.GetAttribute(Side::Delta, L"id", value, false));
    EXPECT_EQ(value, id) << show(id);
    EXPECT_EQ(CLabelRecord(record).GetID(), id) << show(id);
  }
}

TEST(LabelRecordTest, AttributeMapStaysUsableBetweenCalls) {
  CLabelRecord record;
  record.SetAttribute(Side::Base, L"string", L"\\x90\\x00\\x01\\x00\\x41");
  record.SetAttribute(Side::Base, L"note", L"n");
  // The iterator is kept across the next write to show that updating a text does not replace its
  // map entry.
  auto it = record.GetAttributes(Side::Base).find(std::wstring(L"string"));
  ASSERT_NE(it, record.GetAttributes(Side::Base).end());
  EXPECT_EQ(it->second, L"\\x90\\x00\\x01\\x00\\x41");
  record.SetAttribute(Side::Base, L"string", L"\\x90\\x00\\x01\\x00\\x42");
  // The map is asked for again before the held iterator is read. The test promises nothing about
  // the iterator between the write and this call.
  EXPECT_EQ(record.GetAttributes(Side::Base).at(L"string"), L"\\x90\\x00\\x01\\x00\\x42");
  EXPECT_EQ(it->second, L"\\x90\\x00\\x01\\x00\\x42");  // the same entry, brought up to date
  record.RemoveAttribute(Side::Base, L"string");
  // After the removal the held iterator is no longer used, because its entry may be gone. The
  // checks look up by key, and the note must survive.
  EXPECT_EQ(record.GetAttributes(Side::Base).count(L"string"), 0u);
  EXPECT_EQ(record.GetAttributes(Side::Base).at(L"note"), L"n");
}

// Stands in for the search window: it keeps the text of each hit in order and drops the first
// argument.
struct Collect : XSearch::IXSearchOutput {
  std::vector<std::wstring> texts;
  void Output(const std::wstring&, const std::wstring& text) override { texts.push_back(text); }
};

TEST(LabelRecordTest, SearchSeesTheRealText) {
  CLabelRecord record;
  record.SetAttribute(Side::Base, L"id", L"TXT_A");
  record.SetAttribute(Side::Base, L"string", L"Press OK to go on");
  Collect out;
  EXPECT_EQ(record.Search(L"OK", &out, true, false, 0), 1);
  // The hit is reported as the attribute name, an equals sign and the whole readable text. The id
  // does not contain OK, so one line is expected.
  EXPECT_EQ(out.texts, std::vector<std::wstring>{L"string = Press OK to go on"});
}

}  // namespace
