// The language files that ship beside the program: the reader of the
// language-code table stops at the first missing key, so a gap in the
// counters would silently drop every later language.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct IniEntry {
  std::string key;
  std::string value;
};

// The key=value lines of one section, in file order ("\r\n" or "\n" ends).
std::vector<IniEntry> readSection(const std::string& path, const std::string& section) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::vector<IniEntry> entries;
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[') {
      inSection = line == "[" + section + "]";
      continue;
    }
    std::size_t eq = line.find('=');
    if (inSection && eq != std::string::npos)
      entries.push_back({line.substr(0, eq), line.substr(eq + 1)});
  }
  return entries;
}

bool isHexCode(const std::string& text) {
  if (text.size() < 3 || text.compare(0, 2, "0x") != 0) return false;
  for (std::size_t i = 2; i < text.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  return text.size() <= 6;  // 16-bit language number
}

TEST(ShippedResources, LanguageCodeTableIsConsecutiveAndWellFormed) {
  std::vector<IniEntry> entries =
      readSection(VKT_SOURCE_DIR "/resources/VKT_Language_Code.INI", "ISO639");
  ASSERT_FALSE(entries.empty());
  std::set<std::string> ids;
  std::set<std::string> codes;
  for (std::size_t n = 0; n < entries.size(); ++n) {
    char expectedKey[16];
    std::snprintf(expectedKey, sizeof expectedKey, "LANG_%03X", static_cast<unsigned>(n));
    EXPECT_EQ(entries[n].key, expectedKey) << "entry " << n;

    const std::string& value = entries[n].value;
    std::size_t colon = value.find(':');
    ASSERT_NE(colon, std::string::npos) << entries[n].key << "=" << value;
    std::string id = value.substr(0, colon);
    std::string code = value.substr(colon + 1);
    EXPECT_FALSE(id.empty()) << entries[n].key;
    for (char c : id)  // items are looked up by their upper-cased names
      EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) || c == '_') << id;
    EXPECT_TRUE(isHexCode(code)) << entries[n].key << "=" << value;
    EXPECT_TRUE(ids.insert(id).second) << "duplicate language " << id;
    EXPECT_TRUE(codes.insert(code).second) << "duplicate code " << code;
  }
  EXPECT_TRUE(ids.count("ENGLISH"));
}

TEST(ShippedResources, EveryLanguageHasADisplayName) {
  std::map<std::string, std::string> display;
  for (const IniEntry& e : readSection(VKT_SOURCE_DIR "/resources/LangDisplayString.ini", "Display"))
    display[e.key] = e.value;
  for (const IniEntry& e : readSection(VKT_SOURCE_DIR "/resources/VKT_Language_Code.INI", "ISO639")) {
    std::string id = e.value.substr(0, e.value.find(':'));
    EXPECT_FALSE(display[id].empty()) << id;
  }
}

}  // namespace
