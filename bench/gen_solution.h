// Generator of large solutions for the benchmarks: writes a complete solution
// in the system's own file formats (solution, resource groups, projects, one
// string table per project with its layouts, NT and common label lists, one
// language item per language and a language pack naming every language).
//
// The text of every file is exactly what the model writes for the same tree,
// so opening the generated solution and saving it unchanged writes nothing.
// Strings are deterministic for a given seed: two runs with the same options
// give the same bytes.
//
// Header-only so that the generator program, the benchmarks and the unit
// test share it without a library of their own.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vkt_bench {

// What to generate. Label IDs are split over the projects (the first one,
// "global" in the group "system", takes the remainder); each project's string
// table holds `ntPercent` per cent of its IDs in the no-translation list.
struct SolutionSpec {
  std::string name = "bench";  // solution file title and language-pack folder
  int ids = 100;               // label IDs of the whole solution
  int languages = 3;           // common languages; the NT item comes on top
  int projects = 2;            // projects, each with a string table
  int groups = 2;              // "system" (global project only), "default", then Group3...
  int layouts = 8;             // text layouts per string table
  int ntPercent = 2;           // share of IDs in the no-translation list
  int missingPercent = 3;      // share of strings left untranslated in non-native languages
  std::uint32_t seed = 1;
};

struct GeneratedProject {
  std::string group;            // group name
  std::string name;             // project (AP) name
  std::wstring nodePath;        // "\Solution\<group>\<name>"
  std::filesystem::path outDataFolder;  // where its build writes its headers
  int commonIds = 0;
  int ntIds = 0;
};

// What was written.
struct GeneratedSolution {
  std::filesystem::path folder;
  std::filesystem::path solutionFile;
  std::vector<std::string> languages;  // common languages, native first
  std::vector<GeneratedProject> projects;
  std::size_t files = 0;
  std::uint64_t bytes = 0;
  std::uint64_t strings = 0;  // label strings written into item files
};

// The size presets of the benchmarks: "small" (100 IDs x 3 languages),
// "medium" (5,000 x 30), "large" (20,000 x 30, 10 projects). False for an
// unknown name.
inline bool sizePreset(std::string_view preset, SolutionSpec& spec) {
  if (preset == "small") {
    spec.ids = 100, spec.languages = 3, spec.projects = 2, spec.groups = 2;
  } else if (preset == "medium") {
    spec.ids = 5000, spec.languages = 30, spec.projects = 10, spec.groups = 3;
  } else if (preset == "large") {
    spec.ids = 20000, spec.languages = 30, spec.projects = 10, spec.groups = 3;
  } else {
    return false;
  }
  return true;
}

namespace detail {

struct Language {
  const char* name;
  const char* iso639;  // the language number of the language-code table, as items store it
  char16_t first;  // first letter of its script
  int letters;     // letters of the script used from `first`
  int minLen, maxLen;
};

// Every name is one of the language-code table, so the pack and the build
// find them. The scripts give the escape texts realistic code units.
inline const std::vector<Language>& languageTable() {
  static const std::vector<Language> table = {
      {"ENGLISH", "0x0409", u'a', 26, 3, 40},     {"CHINESE", "0x0804", u'\u4E00', 2000, 2, 16},
      {"FRENCH", "0x040C", u'a', 26, 3, 44},      {"GERMAN", "0x0407", u'a', 26, 3, 48},
      {"ITALIAN", "0x0410", u'a', 26, 3, 44},     {"SPANISH", "0x0C0A", u'a', 26, 3, 44},
      {"PORTUGUESE", "0x0816", u'a', 26, 3, 44},  {"RUSSIAN", "0x0419", u'\u0430', 32, 3, 44},
      {"ARABIC", "0x0401", u'\u0627', 26, 3, 36}, {"TURKISH", "0x041F", u'a', 26, 3, 44},
      {"POLISH", "0x0415", u'a', 26, 3, 44},      {"DUTCH", "0x0413", u'a', 26, 3, 44},
      {"GREEK", "0x0408", u'\u03B1', 24, 3, 44},  {"CZECH", "0x0405", u'a', 26, 3, 44},
      {"HUNGARIAN", "0x040E", u'a', 26, 3, 48},   {"ROMANIAN", "0x0418", u'a', 26, 3, 44},
      {"SWEDISH", "0x041D", u'a', 26, 3, 44},     {"DANISH", "0x0406", u'a', 26, 3, 44},
      {"FINNISH", "0x040B", u'a', 26, 3, 48},     {"NORWEGIAN", "0x0414", u'a', 26, 3, 44},
      {"UKRAINIAN", "0x0422", u'\u0430', 32, 3, 44}, {"HEBREW", "0x040D", u'\u05D0', 27, 3, 36},
      {"HINDI", "0x0439", u'\u0915', 36, 3, 36},  {"THAI", "0x041E", u'\u0E01', 46, 3, 36},
      {"VIETNAMESE", "0x042A", u'a', 26, 3, 44},  {"INDONESIAN", "0x0421", u'a', 26, 3, 44},
      {"MALAY", "0x043E", u'a', 26, 3, 44},       {"JAPANESE", "0x0411", u'\u30A2', 80, 2, 20},
      {"KOREAN", "0x0412", u'\uAC00', 2000, 2, 20}, {"BULGARIAN", "0x0402", u'\u0430', 32, 3, 44},
      {"CROATIAN", "0x041A", u'a', 26, 3, 44},    {"SLOVAK", "0x041B", u'a', 26, 3, 44},
      {"SLOVENIAN", "0x0424", u'a', 26, 3, 44},   {"SERBIAN", "0x0C1A", u'\u0430', 32, 3, 44},
      {"PERSIAN", "0x0429", u'\u0627', 26, 3, 36}, {"BENGALI", "0x0445", u'\u0995', 36, 3, 36},
  };
  return table;
}

// splitmix64: small, fast and the same everywhere.
inline std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

inline void appendHex(std::string& out, unsigned byte) {
  static const char digits[] = "0123456789ABCDEF";
  out += "\\x";
  out += digits[(byte >> 4) & 0xF];
  out += digits[byte & 0xF];
}

// The "\x90" escape text of a UTF-16 string: marker, 16-bit length, then
// every unit high byte first.
inline std::string escapeText(const std::u16string& text) {
  std::string out = "\\x90";
  out.reserve(12 + text.size() * 8);
  appendHex(out, (text.size() >> 8) & 0xFF);
  appendHex(out, text.size() & 0xFF);
  for (char16_t unit : text) {
    appendHex(out, unit >> 8);
    appendHex(out, unit & 0xFF);
  }
  return out;
}

// A string of the language's script: words of letters with blanks between.
inline std::u16string makeString(const Language& lang, std::uint64_t key) {
  std::uint64_t r = mix(key);
  const int length = lang.minLen + static_cast<int>(r % static_cast<std::uint64_t>(lang.maxLen - lang.minLen + 1));
  std::u16string text;
  text.reserve(static_cast<std::size_t>(length));
  bool latin = lang.first == u'a';
  for (int i = 0; i < length; ++i) {
    r = mix(r + static_cast<std::uint64_t>(i));
    if (i > 0 && i + 1 < length && latin && r % 7 == 0 && text.back() != u' ') {
      text += u' ';
    } else {
      char16_t c = static_cast<char16_t>(lang.first + static_cast<char16_t>((r >> 8) % static_cast<std::uint64_t>(lang.letters)));
      if (latin && i == 0) c = static_cast<char16_t>(c - u'a' + u'A');
      text += c;
    }
  }
  return text;
}

inline std::string pad5(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%05d", n);
  return buffer;
}

inline std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The hook block every model file carries, at the given indentation.
inline std::string hooks(const char* tab) {
  std::string out;
  for (const char* hook : {"preload", "postload", "prebuild", "postbuild"}) {
    out += std::string(tab) + "<" + hook + ">\r\n";
    out += std::string(tab) + "\t<cmd></cmd>\r\n";
    out += std::string(tab) + "\t<args></args>\r\n";
    out += std::string(tab) + "</" + hook + ">\r\n";
  }
  return out;
}

inline std::string solutionText(const std::vector<std::string>& groups) {
  std::string t = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xsolution>\r\n\t<xheader>\r\n\t</xheader>\r\n<xbase>\r\n";
  t += "\t<res_base>.</res_base>\r\n\t<string_id_base>.</string_id_base>\r\n\t<global_rs_setting>.</global_rs_setting>\r\n";
  t += hooks("\t");
  t += "</xbase>\r\n\t<xdata>\r\n\t\t<res_group_list>\r\n";
  for (const auto& group : groups) t += "\t\t\t<res_group name=\"" + group + "\">.\\" + group + "</res_group>\r\n";
  t += "\t\t</res_group_list>\r\n\t\t<grouping>\r\n\t\t</grouping>\r\n\t\t<pack_list>\r\n\t\t</pack_list>\r\n";
  t += "\t<xlangpack_list>\r\n\t\t<xlangpack>LP_Default</xlangpack>\r\n\t</xlangpack_list>\r\n";
  t += "\t</xdata>\r\n</xsolution>\r\n";
  return t;
}

inline std::string groupText(const std::vector<std::string>& projects) {
  std::string t = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xres_group>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xbase>\r\n";
  t += hooks("\t");
  t += "\t</xbase>\r\n\t<xdata>\r\n\t\t<name_id></name_id>\r\n\t\t<ap_list>\r\n";
  for (const auto& project : projects) t += "\t\t\t<ap name=\"" + project + "\">.\\" + project + "</ap>\r\n";
  t += "\t\t</ap_list>\r\n\t</xdata>\r\n</xres_group>\r\n";
  return t;
}

inline std::string projectText(const std::string& name) {
  std::string t = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xproject>\r\n<xheader>\r\n\t<ver>\r\n";
  t += "\t\t<major>0</major>\r\n\t\t<minor>5</minor>\r\n\t\t<build></build>\r\n\t\t<reserved></reserved>\r\n\t</ver>\r\n";
  t += "\t<in_dir type=\"theme\"></in_dir>\r\n</xheader>\r\n<xbase>\r\n\t<mres_label_active></mres_label_active>\r\n";
  t += "\t<mres_label_list>\r\n\t\t<mres_label width=\"\" height=\"\"></mres_label>\r\n\t</mres_label_list>\r\n";
  t += "\t<out_cus_dir>.\\out_cus</out_cus_dir>\r\n\t<out_data_dir>.\\out_data</out_data_dir>\r\n";
  t += "\t<prj_setting></prj_setting>\r\n\t<pavo_studio></pavo_studio>\r\n";
  t += hooks("\t");
  t += "</xbase>\r\n<xdata>\r\n\t<category type=\"lang\">..\\" + name + "_Res\\lang</category>\r\n</xdata>\r\n</xproject>\r\n";
  return t;
}

class Writer {
 public:
  explicit Writer(GeneratedSolution& out) : out_(out) {}
  bool write(const std::filesystem::path& file, const std::string& bytes, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    if (!stream) {
      if (error) *error = "cannot write " + file.string();
      return false;
    }
    ++out_.files;
    out_.bytes += bytes.size();
    return true;
  }

 private:
  GeneratedSolution& out_;
};

}  // namespace detail

// Writes the solution into `folder`, which must be missing or empty (the
// generator never overwrites someone's files). False with a reason in
// `error` when a size is out of range or a file cannot be written.
inline bool generateSolution(const SolutionSpec& spec, const std::filesystem::path& folder, GeneratedSolution& out,
                             std::string* error = nullptr) {
  using namespace detail;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const auto& table = languageTable();
  if (spec.name.empty() || spec.name.find_first_of("/\\:.") != std::string::npos)
    return fail("invalid solution name \"" + spec.name + "\"");
  if (spec.ids < 1 || spec.ids > 10000000) return fail("ids must be 1 to 10000000");
  if (spec.languages < 1 || spec.languages > static_cast<int>(table.size()))
    return fail("languages must be 1 to " + std::to_string(table.size()));
  if (spec.projects < 1 || spec.projects > 999) return fail("projects must be 1 to 999");
  if (spec.groups < 1 || spec.groups > 99) return fail("groups must be 1 to 99");
  if (spec.groups > 1 && spec.projects < spec.groups)
    return fail("every group needs a project: projects must be at least groups");
  if (spec.layouts < 0 || spec.layouts > 1000) return fail("layouts must be 0 to 1000");
  if (spec.ntPercent < 0 || spec.ntPercent > 100 || spec.missingPercent < 0 || spec.missingPercent > 100)
    return fail("percentages must be 0 to 100");
  std::error_code ec;
  if (std::filesystem::exists(folder, ec) && !std::filesystem::is_empty(folder, ec))
    return fail("folder " + folder.string() + " is not empty");

  out = GeneratedSolution{};
  out.folder = folder;
  out.solutionFile = folder / (spec.name + ".xml");
  for (int i = 0; i < spec.languages; ++i) out.languages.push_back(table[static_cast<std::size_t>(i)].name);
  Writer writer(out);

  // Groups and their projects: "system" holds the global project alone; the
  // other projects go round the remaining groups.
  std::vector<std::string> groups = {"system"};
  if (spec.groups > 1) groups.push_back("default");
  for (int g = 3; g <= spec.groups; ++g) groups.push_back("Group" + std::to_string(g));
  std::vector<std::vector<std::string>> members(groups.size());
  members[0].push_back("global");
  for (int p = 1; p < spec.projects; ++p) {
    const std::size_t g = groups.size() == 1 ? 0 : 1 + static_cast<std::size_t>(p - 1) % (groups.size() - 1);
    char name[16];
    std::snprintf(name, sizeof name, "AP%02d", p);
    members[g].push_back(name);
  }

  if (!writer.write(out.solutionFile, solutionText(groups), error)) return false;

  // The language pack: every language, the first (native) one as default.
  std::string pack = "[Build]\r\nCUS_File=LP_DEFAULT\r\n[String_Table]\r\nDefault_String_Table=" + out.languages[0] + "\r\n";
  for (std::size_t i = 0; i < out.languages.size(); ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "String_Table_%02d=", static_cast<int>(i));
    pack += key + out.languages[i] + "\r\n";
  }
  pack += "[IME]\r\nDefault_Writing_Language=" + out.languages[0] + "\r\n";
  if (!writer.write(folder / "lang_pack" / spec.name / "LP_Default.ini", pack, error)) return false;

  const int perProject = spec.ids / spec.projects;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::filesystem::path groupFolder = folder / groups[g];
    if (!writer.write(groupFolder / (groups[g] + ".xml"), groupText(members[g]), error)) return false;
    for (const auto& ap : members[g]) {
      const int pIndex = ap == "global" ? 0 : std::stoi(ap.substr(2));
      const int count = perProject + (pIndex == 0 ? spec.ids % spec.projects : 0);
      const int ntCount = static_cast<int>(static_cast<long long>(count) * spec.ntPercent / 100);
      const int commonCount = count - ntCount;
      GeneratedProject project{groups[g], ap, L"\\Solution\\", groupFolder / ap / "out_data", commonCount, ntCount};
      project.nodePath += std::wstring(groups[g].begin(), groups[g].end()) + L"\\" + std::wstring(ap.begin(), ap.end());
      out.projects.push_back(project);

      if (!writer.write(groupFolder / ap / (ap + ".xml"), projectText(ap), error)) return false;
      const std::filesystem::path res = groupFolder / (ap + "_Res");
      const std::string tag = upper(ap);
      auto commonId = [&](int i) { return "TXT_" + tag + "_" + pad5(i); };
      auto ntId = [&](int i) { return "TXT_NT_" + tag + "_" + pad5(i); };

      // The string category file: item lines and id_list openings end in a
      // lone LF, as the category writes them.
      std::string cate = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xlang_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n\t<item_list>\r\n";
      cate += "\t\t<item type=\"nt\" native=\"false\">LANGUAGE_NT</item>\n";
      for (std::size_t l = 0; l < out.languages.size(); ++l)
        cate += "\t\t<item type=\"common\" native=\"" + std::string(l == 0 ? "true" : "false") + "\">" + out.languages[l] +
                "</item>\n";
      cate += "\t</item_list>\r\n\t<layout_list>\r\n";
      for (int i = 0; i < spec.layouts; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "LAYOUT_%02d", i);
        cate += "\t\t<layout>\r\n\t\t\t<name>" + std::string(name) + "</name>\r\n";
        cate += "\t\t\t<font>FONT_" + std::to_string(12 + i % 4 * 4) + "</font>\r\n\t\t\t<row_list>\r\n";
        for (int row = 0; row < 1 + i % 3; ++row) cate += "\t\t\t\t<row>" + std::to_string(240 - row * 16) + "</row>\r\n";
        cate += "\t\t\t</row_list>\r\n\t\t</layout>\r\n";
      }
      cate += "\t</layout_list>\r\n\t<id_lists>\r\n\t\t<id_list type=\"nt\" start=\"0\">\n";
      auto label = [](const std::string& id, const std::string& description) {
        return "\t\t\t<id_item>\r\n\t\t\t\t<id>" + id + "</id>\r\n\t\t\t\t<description>" + description +
               "</description>\r\n\t\t\t</id_item>\r\n";
      };
      for (int i = 0; i < ntCount; ++i) cate += label(ntId(i), "Untranslated text " + std::to_string(i));
      cate += "\t\t</id_list>\r\n\t\t<id_list type=\"common\" start=\"256\">\n";
      for (int i = 0; i < commonCount; ++i) cate += label(commonId(i), "Text " + std::to_string(i) + " of " + ap);
      cate += "\t\t</id_list>\r\n\t</id_lists>\r\n</xdata>\r\n</xlang_cate>\r\n";
      if (!writer.write(res / "lang.xml", cate, error)) return false;

      // The language items.
      auto itemText = [](bool nt, const std::string& code, const std::string& labels) {
        const std::string root = nt ? "xlang_nt" : "xlang";
        return "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<" + root + ">\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n" +
               "\t<code_iso639>" + code + "</code_iso639>\r\n\t<label_list>\r\n" + labels + "\t</label_list>\r\n</xdata>\r\n</" +
               root + ">\r\n";
      };
      auto labelText = [](const std::string& id, const std::string& text) {
        return "\t\t<label>\r\n\t\t\t<id>" + id + "</id>\r\n\t\t\t<string>" + text + "</string>\r\n\t\t</label>\r\n";
      };
      const std::uint64_t projectKey = mix(spec.seed * 1000003ull + static_cast<std::uint64_t>(pIndex));
      std::string labels;
      const Language& english = table[0];
      for (int i = 0; i < ntCount; ++i) {
        labels += labelText(ntId(i), escapeText(makeString(english, mix(projectKey ^ (0xA5A5ull << 32) ^ static_cast<std::uint64_t>(i)))));
        ++out.strings;
      }
      if (!writer.write(res / "lang" / "LANGUAGE_NT.xml", itemText(true, "0x0000", labels), error)) return false;
      for (std::size_t l = 0; l < out.languages.size(); ++l) {
        const Language& lang = table[l];
        const std::uint64_t langKey = mix(projectKey + (static_cast<std::uint64_t>(l) + 1) * 0x1000193ull);
        labels.clear();
        for (int i = 0; i < commonCount; ++i) {
          const std::uint64_t key = mix(langKey ^ static_cast<std::uint64_t>(i));
          if (l > 0 && static_cast<int>(key % 100) < spec.missingPercent) continue;
          labels += labelText(commonId(i), escapeText(makeString(lang, key)));
          ++out.strings;
        }
        if (!writer.write(res / "lang" / (std::string(lang.name) + ".xml"), itemText(false, lang.iso639, labels), error))
          return false;
      }
    }
  }
  return true;
}

}  // namespace vkt_bench
