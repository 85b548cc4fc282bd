// Generator of large solutions for the benchmarks: writes a complete solution
// in the system's own file formats (solution, resource groups, projects, one
// string table per project with its layouts, NT and common label lists, one
// language item per language and a language pack naming every language).
// With `allKinds` it also writes every other kind at a size that grows with
// the IDs: image and melody records with their small media files, menus, a
// PLMN table, a theme and a view-definition category, a setting item, and
// IME, handwriting, font and third party items (see KindCounts).
//
// The text of every file is exactly what the model writes for the same tree,
// so opening the generated solution and saving it unchanged writes nothing.
// Strings are deterministic for a given seed: two runs with the same options
// give the same bytes.
//
// Header-only so that the generator program, the benchmarks and the unit
// test share it without a library of their own.
#pragma once

#include <algorithm>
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
  bool allKinds = false;       // every other kind too; false: string tables only
  // More projects than asked when the IDs outgrow a string table's limits
  // (projectsWithinTableLimits); false keeps the projects asked for, for a
  // table that is opened and edited but never built.
  bool withinTableLimits = true;
};

// How much of every other kind `allKinds` writes: proportional to the IDs,
// so that 20,000 IDs give 5,000 image records, 1,000 melody records, menus
// of 2,000 nodes, 500 PLMN rows, 500 theme and 500 view-definition records
// and a setting item of about 5,000 nodes; the engine kinds are a few items.
struct KindCounts {
  int images = 0, melodies = 0, menuNodes = 0, plmnRows = 0, themeRecords = 0, vddRecords = 0, settingNodes = 0;
  int imeItems = 0, handwritingItems = 0, fontItems = 0, thirdItems = 0;
};
inline KindCounts kindCounts(const SolutionSpec& spec) {
  KindCounts c;
  if (!spec.allKinds) return c;
  auto share = [&](int per20000) { return std::max(1, static_cast<int>(static_cast<long long>(spec.ids) * per20000 / 20000)); };
  c.images = share(5000);
  c.melodies = share(1000);
  c.menuNodes = share(2000);
  c.plmnRows = share(500);
  c.themeRecords = share(500);
  c.vddRecords = share(500);
  c.settingNodes = share(5000);
  c.imeItems = 4;
  c.handwritingItems = 2;
  c.fontItems = 2;
  c.thirdItems = 4;
  return c;
}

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
  // Records (nodes, rows, items) written of each kind other than strings,
  // by the kind's type name in the project file ("image"); empty without
  // `allKinds`.
  std::vector<std::pair<std::string, int>> kinds;
};

// The size presets of the benchmarks: "small" (100 IDs x 3 languages),
// "medium" (5,000 x 30), "large" (20,000 x 30, 10 projects, every kind).
// False for an unknown name.
inline bool sizePreset(std::string_view preset, SolutionSpec& spec) {
  if (preset == "small") {
    spec.ids = 100, spec.languages = 3, spec.projects = 2, spec.groups = 2;
  } else if (preset == "medium") {
    spec.ids = 5000, spec.languages = 30, spec.projects = 10, spec.groups = 3;
  } else if (preset == "large") {
    spec.ids = 20000, spec.languages = 30, spec.projects = 10, spec.groups = 3;
    spec.allKinds = true;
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
// The length of makeString(lang, key), in UTF-16 units.
inline int stringLength(const Language& lang, std::uint64_t key) {
  return lang.minLen + static_cast<int>(mix(key) % static_cast<std::uint64_t>(lang.maxLen - lang.minLen + 1));
}

inline std::u16string makeString(const Language& lang, std::uint64_t key) {
  std::uint64_t r = mix(key);
  const int length = stringLength(lang, key);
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

// The keys of a project's strings: every string of the solution is made
// from one of them, so the same options give the same bytes.
inline std::uint64_t projectKeyOf(const SolutionSpec& spec, int pIndex) {
  return mix(spec.seed * 1000003ull + static_cast<std::uint64_t>(pIndex));
}
inline std::uint64_t ntStringKey(std::uint64_t projectKey, int i) {
  return mix(projectKey ^ (0xA5A5ull << 32) ^ static_cast<std::uint64_t>(i));
}
inline std::uint64_t languageKeyOf(std::uint64_t projectKey, std::size_t l) {
  return mix(projectKey + (static_cast<std::uint64_t>(l) + 1) * 0x1000193ull);
}
inline std::uint64_t commonStringKey(std::uint64_t languageKey, int i) {
  return mix(languageKey ^ static_cast<std::uint64_t>(i));
}
// A string the non-native language `l` leaves untranslated.
inline bool isLeftOut(const SolutionSpec& spec, std::size_t l, std::uint64_t key) {
  return l > 0 && static_cast<int>(key % 100) < spec.missingPercent;
}

// How a project's IDs split: the global project (index 0) takes the
// remainder; a share of them are NT labels.
struct ProjectIds {
  int common = 0, nt = 0;
};
inline ProjectIds projectIds(const SolutionSpec& spec, int projects, int pIndex) {
  const int count = spec.ids / projects + (pIndex == 0 ? spec.ids % projects : 0);
  const int nt = static_cast<int>(static_cast<long long>(count) * spec.ntPercent / 100);
  return {count - nt, nt};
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

// A category line of a project file: its type and its path as stored.
struct CategoryLine {
  std::string type, path;
};

inline std::string projectText(const std::string& name, const std::vector<CategoryLine>& more = {}) {
  std::string t = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xproject>\r\n<xheader>\r\n\t<ver>\r\n";
  t += "\t\t<major>0</major>\r\n\t\t<minor>5</minor>\r\n\t\t<build></build>\r\n\t\t<reserved></reserved>\r\n\t</ver>\r\n";
  t += "\t<in_dir type=\"theme\"></in_dir>\r\n</xheader>\r\n<xbase>\r\n\t<mres_label_active></mres_label_active>\r\n";
  t += "\t<mres_label_list>\r\n\t\t<mres_label width=\"\" height=\"\"></mres_label>\r\n\t</mres_label_list>\r\n";
  t += "\t<out_cus_dir>.\\out_cus</out_cus_dir>\r\n\t<out_data_dir>.\\out_data</out_data_dir>\r\n";
  t += "\t<prj_setting></prj_setting>\r\n\t<pavo_studio></pavo_studio>\r\n";
  t += hooks("\t");
  t += "</xbase>\r\n<xdata>\r\n\t<category type=\"lang\">..\\" + name + "_Res\\lang</category>\r\n";
  for (const auto& line : more) t += "\t<category type=\"" + line.type + "\">" + line.path + "</category>\r\n";
  t += "</xdata>\r\n</xproject>\r\n";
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

// ----- every other kind ---------------------------------------------------------------------------

// A small 24-bit picture of 8 x 8 pixels whose colours follow `n`.
inline std::string bmpPicture(int n) {
  const int side = 8, row = side * 3, data = row * side;  // rows of 24 bytes need no padding
  std::string out;
  auto le = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  out += "BM";
  le(54 + data, 4), le(0, 4), le(54, 4);
  le(40, 4), le(side, 4), le(side, 4), le(1, 2), le(24, 2), le(0, 4), le(data, 4), le(2835, 4), le(2835, 4), le(0, 4), le(0, 4);
  const std::uint64_t colour = mix(static_cast<std::uint64_t>(n));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      for (int c = 0; c < 3; ++c) out += static_cast<char>((colour >> (8 * c)) + static_cast<unsigned>(x * 16 + y * 4));
  return out;
}

// A MIDI file of one empty track.
inline std::string midiTune() {
  static const unsigned char bytes[] = {0x4D, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00,
                                        0x01, 0x00, 0x60, 0x4D, 0x54, 0x72, 0x6B, 0x00, 0x00, 0x00, 0x04,
                                        0x00, 0xFF, 0x2F, 0x00};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

inline std::string pad3(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%03d", n);
  return buffer;
}

inline std::string pad2(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

// The image or melody category of a project (project/Images.xml with the
// item project/image/image_list.xml) and its media files in <AP>_Res/<kind>/.
inline bool writeMediaKind(Writer& writer, bool image, const std::filesystem::path& projectFolder,
                           const std::filesystem::path& resFolder, const std::string& tag, int count,
                           std::string* error) {
  const std::string kind = image ? "image" : "melody";
  const std::string cate = image ? "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<ximage_cate>\r\n"
                                 : "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xmelody_cate>\r\n";
  std::string text = cate + "<xheader>\r\n</xheader>\r\n<xdata>\r\n\t<item_list>\r\n\t\t<item>" + kind +
                     "_list</item>\r\n\t</item_list>\r\n</xdata>\r\n</x" + kind + "_cate>\r\n";
  if (!writer.write(projectFolder / "project" / (image ? "Images.xml" : "Melodies.xml"), text, error)) return false;
  text = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<x" + kind + ">\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n";
  text += "\t<record_list type=\"common\" start=\"0\">\r\n";
  const std::string tune = midiTune();
  for (int i = 0; i < count; ++i) {
    const std::string file = (image ? "pic_" : "tune_") + pad5(i) + (image ? ".bmp" : ".mid");
    text += "\t\t<record>\r\n\t\t\t<id>" + std::string(image ? "IMG_" : "MELODY_") + tag + "_" + pad5(i) + "</id>\r\n";
    text += "\t\t\t<file_list>\r\n\t\t\t\t<file>" + file + "</file>\r\n\t\t\t</file_list>\r\n";
    text += "\t\t\t<text_id></text_id>\r\n\t\t\t<description>" + std::string(image ? "Picture " : "Tune ") +
            std::to_string(i) + "</description>\r\n\t\t\t<ec>false</ec>\r\n";
    text += "\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n\t\t</record>\r\n";
    if (!writer.write(resFolder / kind / file, image ? bmpPicture(i + static_cast<int>(tag.size()) * 7919) : tune, error))
      return false;
  }
  text += "\t</record_list>\r\n";
  text += image ? "\t<record_list type=\"install\" start=\"3000\">\r\n\t</record_list>\r\n"
                : "\t<record_list type=\"install\" start=\"100\">\r\n\t</record_list>\r\n"
                  "\t<record_list type=\"theme\" start=\"200\">\r\n\t</record_list>\r\n";
  text += "</xdata>\r\n</x" + kind + ">\r\n";
  return writer.write(projectFolder / "project" / kind / (kind + "_list.xml"), text, error);
}

// The theme (RS) and view-definition categories of a project. The build
// compiles and runs a small program for every record of a theme it builds:
// the first two records stand in the built theme, the others in a theme the
// build leaves out ("bench", build="false") under a compile option nothing
// defines, which the link leaves out too. Every VDF record stands under such
// an option, so the build runs no outside parser.
inline bool writeThemeAndVdd(Writer& writer, const std::filesystem::path& projectFolder,
                             const std::filesystem::path& vdfFolder, const std::string& group, int themes, int vdds,
                             std::string* error) {
  const std::string lists = "\t<incpath_list>\r\n\t</incpath_list>\r\n\t<incfile_list>\r\n\t</incfile_list>\r\n"
                            "\t<cloption_list>\r\n\t</cloption_list>\r\n";
  std::string text = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xtheme_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n" +
                     lists + "\t<item_list>\r\n\t\t<item>rs_list</item>\r\n\t</item_list>\r\n</xdata>\r\n</xtheme_cate>\r\n";
  if (!writer.write(projectFolder / "project" / "Themes.xml", text, error)) return false;
  text = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xtheme>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n";
  text += "\t<record_list theme=\"" + group + "\" build=\"true\">\r\n";
  for (int i = 0; i < themes; ++i) {
    if (i == std::min(themes, 2)) text += "\t</record_list>\r\n\t<record_list theme=\"bench\" build=\"false\">\r\n";
    const std::string name = "bench_" + pad3(i), key = "BENCH_" + pad3(i);
    text += "\t\t<record>\r\n\t\t\t<id>RS_BENCH_" + pad3(i) + "</id>\r\n\t\t\t<path>.\\rs</path>\r\n\t\t\t<file>" + name +
            ".rs</file>\r\n\t\t\t<hpath>.\\rs</hpath>\r\n\t\t\t<hfile>" + name + "_rs.h</hfile>\r\n\t\t\t<compile_option>\r\n";
    if (i >= 2) text += "\t\t\t\t<option>VKT_BENCH_THEME_OFF</option>\r\n";
    text += "\t\t\t</compile_option>\r\n\t\t</record>\r\n";
    const std::string source = "/* Theme record " + std::to_string(i) + " of the benchmark. */\r\nTHEME_KEY(" + key +
                               "_KEY)\r\nTHEME_WINDOW(" + key + "_TITLE_WINDOW, 0x1F, 0xE0)\r\n";
    const std::string header = "#ifndef " + key + "_RS_H\r\n#define " + key + "_RS_H\r\n\r\n#define " + key + "_KEY 0x" +
                               std::to_string(1000 + i) + "\r\n#define " + key + "_TITLE_WINDOW 0x0001\r\n\r\n#endif\r\n";
    if (!writer.write(projectFolder / "rs" / (name + ".rs"), source, error)) return false;
    if (!writer.write(projectFolder / "rs" / (name + "_rs.h"), header, error)) return false;
  }
  text += "\t</record_list>\r\n</xdata>\r\n</xtheme>\r\n";
  if (!writer.write(projectFolder / "project" / "theme" / "rs_list.xml", text, error)) return false;

  text = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xvdd_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n" + lists +
         "\t<item_list>\r\n\t\t<item>vdf_list</item>\r\n\t</item_list>\r\n</xdata>\r\n</xvdd_cate>\r\n";
  if (!writer.write(projectFolder / "project" / "VDFs.xml", text, error)) return false;
  text = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xvdd>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n\t<record_list>\r\n";
  for (int i = 0; i < vdds; ++i) {
    const std::string name = "view_" + pad3(i);
    text += "\t\t<record>\r\n\t\t\t<id>VDD_BENCH_" + pad3(i) + "</id>\r\n\t\t\t<path>bench</path>\r\n\t\t\t<file>" + name +
            ".vdf</file>\r\n\t\t\t<hpath>.\\vdd</hpath>\r\n\t\t\t<hfile>" + name +
            "_vdf.h</hfile>\r\n\t\t\t<compile_option>\r\n\t\t\t\t<option>VKT_BENCH_VDF_PARSER</option>\r\n"
            "\t\t\t</compile_option>\r\n\t\t</record>\r\n";
    const std::string vdf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- View " + std::to_string(i) +
                            " of the benchmark. -->\r\n<App name=\"BenchView" + pad3(i) + "\">\r\n</App>\r\n";
    if (!writer.write(vdfFolder / "bench" / (name + ".vdf"), vdf, error)) return false;
  }
  text += "\t</record_list>\r\n</xdata>\r\n</xvdd>\r\n";
  return writer.write(projectFolder / "project" / "vdd" / "vdf_list.xml", text, error);
}

// The PLMN table: `rows` operators, every fourth with local names.
inline bool writePlmn(Writer& writer, const std::filesystem::path& res, int rows, std::string* error) {
  std::string text = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xplmn_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n"
                     "<item_list>\r\n<item>PLMN_00</item>\r\n</item_list>\r\n</xdata>\r\n</xplmn_cate>\r\n";
  if (!writer.write(res / "plmn.xml", text, error)) return false;
  text = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xplmn>\r\n<xheader>\r\n</xheader>\r\n<xdoc>\r\n\t<version>1.0</version>\r\n"
         "</xdoc>\r\n<xdata>\r\n\t<item_list>\r\n";
  const Language& chinese = languageTable()[1];
  for (int i = 0; i < rows; ++i) {
    text += "\t\t<item>\r\n\t\t\t<country_init>Country" + std::to_string(i / 10) + "</country_init>\r\n";
    text += "\t\t\t<mcc>" + std::to_string(200 + i / 100) + "</mcc>\r\n\t\t\t<mnc>" + pad2(i % 100) + "</mnc>\r\n";
    text += "\t\t\t<ename_long>Operator " + std::to_string(i) + "</ename_long>\r\n\t\t\t<ename_short>OP" +
            std::to_string(i) + "</ename_short>\r\n\t\t\t<local_info_list>\r\n";
    for (int l = 0; l < 2; ++l) {
      const bool local = l == 0 && i % 4 == 0;
      text += std::string("\t\t\t\t<local_info code_iso639=\"") + (local ? "0x04" : "") + "\">\r\n";
      text += "\t\t\t\t\t<lname_long>" + (local ? escapeText(makeString(chinese, static_cast<std::uint64_t>(i) * 2)) : "") +
              "</lname_long>\r\n";
      text += "\t\t\t\t\t<lname_short>" + (local ? escapeText(makeString(chinese, static_cast<std::uint64_t>(i) * 2 + 1)) : "") +
              "</lname_short>\r\n\t\t\t\t</local_info>\r\n";
    }
    text += "\t\t\t</local_info_list>\r\n\t\t</item>\r\n";
  }
  text += "\t</item_list>\r\n</xdata>\r\n</xplmn>\r\n";
  return writer.write(res / "plmn" / "PLMN_00.xml", text, error);
}

// Menus of `nodes` nodes in four items: top nodes of nine entries each,
// their texts the global project's string IDs.
inline bool writeMenus(Writer& writer, const std::filesystem::path& res, int nodes, const std::string& textTag,
                       int texts, std::string* error) {
  const int items = std::min(4, nodes);
  std::string cate = "<xmenu_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<skfun_list>\r\n<skfun value=\"1\">SK_OK</skfun>\r\n"
                     "<skfun value=\"2\">SK_BACK</skfun>\r\n</skfun_list>\r\n<item_list>\r\n";
  for (int m = 0; m < items; ++m) cate += "<item>menu_" + pad2(m) + "</item>\r\n";
  cate += "</item_list>\r\n</xdata>\r\n</xmenu_cate>\r\n";
  if (!writer.write(res / "menu.xml", cate, error)) return false;
  int n = 0;
  for (int m = 0; m < items; ++m) {
    const int count = nodes / items + (m < nodes % items ? 1 : 0);
    auto node = [&](const std::string& indent, bool open) {
      const std::string text = textTag + pad5(n % std::max(1, texts));
      std::string line = indent + "<node name=\"Entry " + std::to_string(n) + "\" skl=\"SK_OK\" skm=\"\" skr=\"SK_BACK\" textid=\"" +
                         text + "\" ap=\"MAIN\" lock=\"false\" lockinfo=\"\">";
      ++n;
      return open ? line + "\r\n" : line + "</node>\r\n";
    };
    std::string text = "<xmenu>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n";
    for (int done = 0; done < count;) {
      const int children = std::min(9, count - done - 1);
      if (children <= 0) {
        text += node("", false);
        ++done;
        continue;
      }
      text += node("", true);
      for (int c = 0; c < children; ++c) text += node("\t", false);
      text += "</node>\r\n";
      done += children + 1;
    }
    text += "</xdata>\r\n</xmenu>\r\n";
    if (!writer.write(res / "menu" / ("menu_" + pad2(m) + ".xml"), text, error)) return false;
  }
  return true;
}

// The setting category (a header with a struct of scalar and array members)
// and its item "bench" of about `nodes` nodes (the values of one variable).
inline bool writeSetting(Writer& writer, const std::filesystem::path& res, int nodes, std::string* error) {
  const int arrayLength = 9;
  const int scalars = std::max(1, nodes / 2);
  const int arrays = std::max(1, (nodes - scalars) / (arrayLength + 1));
  std::string cate = "<xsetting_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<item_list>\r\n<item>bench</item>\r\n</item_list>\r\n<node_list>\r\n";
  cate += "\t<node class=\"file\" filename=\"mmi_cfgsrv_common_table.h\" path=\".\">\r\n\t\t<node class=\"text\">\r\n"
          "\t\t\t<node class=\"text_line\">typedef struct { unsigned short id; unsigned short used; } cfgsrv_table_item;</node>\r\n"
          "\t\t\t<node class=\"text_line\">#define CFGSRVTABLE_EMPTYITEM(id) { id, 0 }</node>\r\n"
          "\t\t\t<node class=\"text_line\">#define CFGSRV_ITEM(id, member) { id, 1 }</node>\r\n\t\t</node>\r\n\t</node>\r\n";
  cate += "\t<node class=\"file\" filename=\"bench_cfg.h\" path=\".\">\r\n\t\t<node class=\"text\">\r\n"
          "\t\t\t<node class=\"text_line\">typedef unsigned char u8;</node>\r\n"
          "\t\t\t<node class=\"text_line\">typedef unsigned short u16;</node>\r\n\t\t</node>\r\n";
  cate += "\t\t<node class=\"define\" id=\"BENCH_ARRAY_LEN\" token_string=\"" + std::to_string(arrayLength) +
          "\" token_format=\"numeric\"/>\r\n";
  cate += "\t\t<node class=\"struct\" tag=\"bench_cfg_tag\" declarator=\"bench_cfg_struct\" display=\"\" mapping_idstart=\"10\">\r\n";
  std::string item = "<xsetting>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<wpb>\r\n\t<range_list>\r\n\t</range_list>\r\n</wpb>\r\n<node_list>\r\n";
  item += "\t<node class=\"file\" filename=\"bench_cfg.c\" path=\".\">\r\n"
          "\t\t<node class=\"include\" file=\"mmi_cfgsrv_common_table.h\"/>\r\n"
          "\t\t<node class=\"include\" file=\"bench_cfg.h\"/>\r\n"
          "\t\t<node class=\"include\" file=\"bench_cfg_map.h\"/>\r\n";
  item += "\t\t<node class=\"initializer\" type=\"bench_cfg_struct\" name=\"bench_cfg\" mapping_type=\"cfgsrv_table_item\" "
          "mapping_name=\"bench_cfg_table\" mapping_macro=\"CFGSRV_ITEM\" mapping_path=\".\" mapping_file=\"bench_cfg_map.h\" "
          "mapping_start=\"CFG_ID_START\" mapping_end=\"CFG_ID_END\">\r\n";
  for (int i = 0; i < scalars; ++i) {
    const bool wide = i % 3 == 0;
    const std::string name = "value_" + pad5(i), value = std::to_string(wide ? 1000 + i % 5000 : i % 200);
    cate += "\t\t\t<node class=\"declarator\" type=\"" + std::string(wide ? "u16" : "u8") + "\" name=\"" + name +
            "\" mappingid=\"CFG_ID_VALUE_" + pad5(i) + "\"/>\r\n";
    item += "\t\t\t<node class=\"value\" name=\"" + name + "\" def_client=\"" + value + "\" cus_client=\"" + value + "\">" +
            value + "</node>\r\n";
  }
  for (int a = 0; a < arrays; ++a) {
    const std::string name = "table_" + pad5(a);
    cate += "\t\t\t<node class=\"declarator\" type=\"u8\" name=\"" + name + "\" array=\"true\" mappingid=\"CFG_ID_TABLE_" +
            pad5(a) + "\">\r\n\t\t\t\t<node class=\"array\">\r\n\t\t\t\t\t<node class=\"array_value\">BENCH_ARRAY_LEN</node>\r\n"
            "\t\t\t\t</node>\r\n\t\t\t</node>\r\n";
    item += "\t\t\t<node class=\"value\" name=\"" + name + "\">\r\n";
    for (int k = 0; k < arrayLength; ++k) {
      const std::string value = std::to_string((a + k) % 100);
      item += "\t\t\t\t<node class=\"value\" dim=\"0\" def_client=\"" + value + "\" cus_client=\"" + value + "\">" + value +
              "</node>\r\n";
    }
    item += "\t\t\t</node>\r\n";
  }
  cate += "\t\t</node>\r\n\t</node>\r\n</node_list>\r\n</xdata>\r\n</xsetting_cate>";
  item += "\t\t</node>\r\n\t</node>\r\n</node_list>\r\n</xdata>\r\n</xsetting>";
  return writer.write(res / "setting.xml", cate, error) && writer.write(res / "setting" / "bench.xml", item, error);
}

// IME, handwriting, font and third party items of the global project, each
// with its small source or data file.
inline bool writeEngines(Writer& writer, const std::filesystem::path& res, const KindCounts& counts, std::string* error) {
  const auto& table = languageTable();
  std::string text = "<xime_cate>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<vendor_list>\r\n"
                     "\t\t\t<vendor name=\"Bench Input\" code=\"0x01\">VENDOR_BENCH_INPUT</vendor>\r\n\t\t</vendor_list>\r\n\t\t<item_list>\r\n";
  for (int i = 0; i < counts.imeItems; ++i) text += "\t\t\t<item>IME_" + pad2(i) + "</item>\r\n";
  text += "\t\t</item_list>\r\n\t</xdata>\r\n</xime_cate>\r\n";
  if (!writer.write(res / "ime.xml", text, error)) return false;
  for (int i = 0; i < counts.imeItems; ++i) {
    const std::string data = "bench_ime" + pad2(i);
    text = "<xime>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<vendor>0x01</vendor>\r\n\t\t<lang_type>" +
           std::string(table[static_cast<std::size_t>(i) % table.size()].iso639) + "</lang_type>\r\n\t\t<description>Input engine " +
           std::to_string(i) + "</description>\r\n\t\t<path>bench_input" + pad2(i) +
           "</path>\r\n\t\t<source_list>\r\n\t\t\t<source file=\"bench_ime.c\">\r\n\t\t\t\t<data_list>\r\n\t\t\t\t\t<data>" + data +
           "_keys</data>\r\n\t\t\t\t\t<data>" + data + "_words</data>\r\n\t\t\t\t</data_list>\r\n\t\t\t</source>\r\n"
           "\t\t</source_list>\r\n\t</xdata>\r\n</xime>";
    if (!writer.write(res / "ime" / ("IME_" + pad2(i) + ".xml"), text, error)) return false;
    const std::string source = "/* Engine data of a benchmark input method. */\r\n#include <stddef.h>\r\n\r\nunsigned short " + data +
                               "_keys[10] = {'0', '1', 'a', 'd', 'g', 'j', 'm', 'p', 't', 'w'};\r\nchar " + data +
                               "_words[] = \"a\\0an\\0and\\0\";\r\n";
    if (!writer.write(res / "ime" / ("bench_input" + pad2(i)) / "bench_ime.c", source, error)) return false;
  }

  text = "<xhandwriting_cate>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<vendor_list>\r\n"
         "\t\t\t<vendor name=\"Bench Ink\" code=\"0x02\">VENDOR_BENCH_INK</vendor>\r\n\t\t</vendor_list>\r\n\t\t<item_list>\r\n";
  for (int i = 0; i < counts.handwritingItems; ++i) text += "\t\t\t<item>HW_" + pad2(i) + "</item>\r\n";
  text += "\t\t</item_list>\r\n\t</xdata>\r\n</xhandwriting_cate>\r\n";
  if (!writer.write(res / "handwriting.xml", text, error)) return false;
  for (int i = 0; i < counts.handwritingItems; ++i) {
    const std::string data = "bench_hw" + pad2(i) + "_strokes";
    text = "<xhandwriting>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<vendor>0x02</vendor>\r\n\t\t<description>Strokes " +
           std::to_string(i) + "</description>\r\n\t\t<path>bench_ink" + pad2(i) + "</path>\r\n\t\t<lang_list>\r\n\t\t\t<lang>" +
           table[static_cast<std::size_t>(i) % table.size()].name +
           "</lang>\r\n\t\t</lang_list>\r\n\t\t<source_list>\r\n\t\t\t<source file=\"bench_hw.c\">\r\n\t\t\t\t<data_list>\r\n"
           "\t\t\t\t\t<data>" + data + "</data>\r\n\t\t\t\t</data_list>\r\n\t\t\t</source>\r\n\t\t</source_list>\r\n\t</xdata>\r\n</xhandwriting>";
    if (!writer.write(res / "handwriting" / ("HW_" + pad2(i) + ".xml"), text, error)) return false;
    const std::string source = "/* Engine data of a benchmark handwriting engine. */\r\nsigned char " + data +
                               "[2][4][2] = {{{0, 0}, {1, 2}, {2, 4}, {3, 6}}, {{0, 6}, {2, 4}, {4, 2}, {6, 0}}};\r\n";
    if (!writer.write(res / "handwriting" / ("bench_ink" + pad2(i)) / "bench_hw.c", source, error)) return false;
  }

  text = "<xfont_cate>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<type_list>\r\n\t\t\t<type name=\"main\">\r\n\t\t\t\t<font_list>\r\n";
  for (int i = 0; i < counts.fontItems; ++i) text += "\t\t\t\t\t<font>FONT_" + pad2(i) + "</font>\r\n";
  text += "\t\t\t\t</font_list>\r\n\t\t\t</type>\r\n\t\t</type_list>\r\n\t\t<item_list>\r\n";
  for (int i = 0; i < counts.fontItems; ++i) text += "\t\t\t<item>FONT_" + pad2(i) + "</item>\r\n";
  text += "\t\t</item_list>\r\n\t</xdata>\r\n</xfont_cate>\r\n";
  if (!writer.write(res / "font.xml", text, error)) return false;
  for (int i = 0; i < counts.fontItems; ++i) {
    const std::string file = "bench" + pad2(i);
    text = "<xfont>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<lang_list>\r\n\t\t\t<lang>" +
           std::string(table[static_cast<std::size_t>(i) % table.size()].name) +
           "</lang>\r\n\t\t</lang_list>\r\n\t\t<format></format>\r\n\t\t<path>.</path>\r\n\t\t<file>" + file +
           ".ftg</file>\r\n\t\t<row_start></row_start>\r\n\t\t<row_cont_num></row_cont_num>\r\n\t\t<width>0x08</width>\r\n"
           "\t\t<height>0x10</height>\r\n\t\t<ascent></ascent>\r\n\t\t<xheight></xheight>\r\n\t\t<space_width></space_width>\r\n"
           "\t\t<ec>false</ec>\r\n\t\t<description>Benchmark font " + std::to_string(i) + "</description>\r\n\t</xdata>\r\n</xfont>";
    if (!writer.write(res / "font" / ("FONT_" + pad2(i) + ".xml"), text, error)) return false;
    if (!writer.write(res / "fonts" / (file + ".ftg"), std::string("FoNt\x01\x00\x08\x10", 8) + file, error)) return false;
    if (!writer.write(res / "fonts" / (file + ".enc"), "EnC!" + file, error)) return false;
  }

  text = "<x3rd_cate>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<item_list>\r\n";
  for (int i = 0; i < counts.thirdItems; ++i) text += "\t\t\t<item>THIRD_" + pad2(i) + "</item>\r\n";
  text += "\t\t</item_list>\r\n\t</xdata>\r\n</x3rd_cate>\r\n";
  if (!writer.write(res / "3rd.xml", text, error)) return false;
  for (int i = 0; i < counts.thirdItems; ++i) {
    const std::string file = "bench_" + pad2(i) + ".bin";
    text = "<x3rd>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<id>THIRD_" + pad2(i) + "</id>\r\n\t\t<description>Data block " +
           std::to_string(i) + "</description>\r\n\t\t<source_list>\r\n\t\t\t<source file=\"" + file +
           "\">\r\n\t\t\t\t<compile_option>\r\n\t\t\t\t</compile_option>\r\n\t\t\t</source>\r\n\t\t</source_list>\r\n\t</xdata>\r\n</x3rd>";
    if (!writer.write(res / "3rd" / ("THIRD_" + pad2(i) + ".xml"), text, error)) return false;
    if (!writer.write(res / "3rd" / file, std::string("\x11\x22\x33", 3) + std::to_string(i), error)) return false;
  }
  return true;
}

}  // namespace detail

namespace detail {

// Every other kind of one project (nothing without `allKinds`): the global
// project (index 0) takes the PLMN table, the setting item, the menus and the
// engine items; the projects of the group "default" share the image and
// melody records, and the first of them also has the theme and
// view-definition categories. A solution of one project has it all in the
// global project.
inline bool writeKindsOf(Writer& writer, const SolutionSpec& spec, GeneratedSolution& out,
                         const std::filesystem::path& projectFolder, const std::filesystem::path& res, int pIndex,
                         const std::string& group, const std::string& tag, int commonIds, std::string* error) {
  const KindCounts counts = kindCounts(spec);
  std::vector<CategoryLine> lines;
  auto count = [&](const std::string& kind, int n) {
    for (auto& entry : out.kinds)
      if (entry.first == kind) return void(entry.second += n);
    out.kinds.emplace_back(kind, n);
  };
  if (spec.allKinds && pIndex == 0) {
    for (const char* kind : {"plmn", "setting", "menu", "ime", "handwriting", "font", "3rd"})
      lines.push_back({kind, "..\\global_Res\\" + std::string(kind)});
    if (!writePlmn(writer, res, counts.plmnRows, error) || !writeSetting(writer, res, counts.settingNodes, error) ||
        !writeMenus(writer, res, counts.menuNodes, "TXT_" + tag + "_", commonIds, error) ||
        !writeEngines(writer, res, counts, error))
      return false;
    count("plmn", counts.plmnRows);
    count("setting", counts.settingNodes);
    count("menu", counts.menuNodes);
    count("ime", counts.imeItems);
    count("handwriting", counts.handwritingItems);
    count("font", counts.fontItems);
    count("3rd", counts.thirdItems);
  }
  // Media and the theme belong to base projects: those of the group
  // "default" (the groups after it are customer groups).
  const int others = std::max(1, spec.groups - 1);
  const int shares = spec.projects == 1 ? 1 : (spec.projects - 2) / others + 1;
  const bool base = spec.projects == 1 || (pIndex > 0 && (spec.groups <= 2 || (pIndex - 1) % others == 0));
  if (spec.allKinds && base) {
    const int slot = spec.projects == 1 ? 0 : (pIndex - 1) / (spec.groups <= 2 ? 1 : others);
    const int images = counts.images / shares + (slot == 0 ? counts.images % shares : 0);
    const int melodies = counts.melodies / shares + (slot == 0 ? counts.melodies % shares : 0);
    lines.push_back({"image", ".\\project\\Images"});
    lines.push_back({"melody", ".\\project\\Melodies"});
    if (!writeMediaKind(writer, true, projectFolder, res, tag, images, error) ||
        !writeMediaKind(writer, false, projectFolder, res, tag, melodies, error))
      return false;
    count("image", images);
    count("melody", melodies);
    if (slot == 0) {
      lines.push_back({"theme", ".\\project\\Themes"});
      lines.push_back({"vdd", ".\\project\\VDFs"});
      const std::filesystem::path vdf = out.folder / "system" / "global_Res" / "vdf";
      if (!writeThemeAndVdd(writer, projectFolder, vdf, group, counts.themeRecords, counts.vddRecords, error)) return false;
      count("theme", counts.themeRecords);
      count("vdd", counts.vddRecords);
    }
  }
  const std::string name = projectFolder.filename().string();
  return writer.write(projectFolder / (name + ".xml"), projectText(name, lines), error);
}

}  // namespace detail

// The limits of a string table that the generator stays within: its common
// labels are numbered from kCommonLabelStart and its NT labels from 0 up to
// kMaxLabelNumber, and the strings of one item (each ended by a 0 unit,
// a string the item lacks counted as the native one) are found through
// 16-bit offsets. More IDs than the tables of `spec.projects` projects hold
// within them are spread over more projects: more string tables, never more
// labels a table, whatever the size asked for.
inline constexpr int kCommonLabelStart = 256;
inline constexpr int kMaxLabelNumber = 4095;
inline constexpr std::uint64_t kMaxItemUnits = 0xFFFF;
inline bool tablesFit(const SolutionSpec& spec, int projects) {
  using namespace detail;
  const auto& table = languageTable();
  for (int pIndex = 0; pIndex < projects; ++pIndex) {
    const ProjectIds ids = projectIds(spec, projects, pIndex);
    if (ids.common > kMaxLabelNumber - kCommonLabelStart + 1 || ids.nt > kMaxLabelNumber + 1) return false;
    const std::uint64_t projectKey = projectKeyOf(spec, pIndex);
    std::uint64_t ntUnits = 1;  // the NT item's empty entry 0
    for (int i = 0; i < ids.nt; ++i) ntUnits += static_cast<std::uint64_t>(stringLength(table[0], ntStringKey(projectKey, i))) + 1;
    if (ntUnits > kMaxItemUnits) return false;
    const std::uint64_t nativeKey = languageKeyOf(projectKey, 0);
    for (std::size_t l = 0; l < static_cast<std::size_t>(spec.languages); ++l) {
      const std::uint64_t languageKey = languageKeyOf(projectKey, l);
      std::uint64_t units = 0;
      for (int i = 0; i < ids.common; ++i) {
        const std::uint64_t key = commonStringKey(languageKey, i);
        units += 1 + static_cast<std::uint64_t>(isLeftOut(spec, l, key) ? stringLength(table[0], commonStringKey(nativeKey, i))
                                                                        : stringLength(table[l], key));
      }
      if (units > kMaxItemUnits) return false;
    }
  }
  return true;
}
inline int projectsWithinTableLimits(const SolutionSpec& spec) {
  int projects = spec.projects;
  while (projects < 1000 && !tablesFit(spec, projects)) ++projects;
  return projects;
}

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
  const int projects = spec.withinTableLimits ? projectsWithinTableLimits(spec) : spec.projects;
  if (projects > 999) return fail("ids need more than 999 projects to stay within a string table's limits");
  if (projects != spec.projects) {
    SolutionSpec more = spec;
    more.projects = projects;
    return generateSolution(more, folder, out, error);
  }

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

  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::filesystem::path groupFolder = folder / groups[g];
    if (!writer.write(groupFolder / (groups[g] + ".xml"), groupText(members[g]), error)) return false;
    for (const auto& ap : members[g]) {
      const int pIndex = ap == "global" ? 0 : std::stoi(ap.substr(2));
      const ProjectIds split = projectIds(spec, spec.projects, pIndex);
      const int ntCount = split.nt;
      const int commonCount = split.common;
      GeneratedProject project{groups[g], ap, L"\\Solution\\", groupFolder / ap / "out_data", commonCount, ntCount};
      project.nodePath += std::wstring(groups[g].begin(), groups[g].end()) + L"\\" + std::wstring(ap.begin(), ap.end());
      out.projects.push_back(project);

      const std::filesystem::path res = groupFolder / (ap + "_Res");
      const std::string tag = upper(ap);
      if (!writeKindsOf(writer, spec, out, groupFolder / ap, res, pIndex, groups[g], tag, commonCount, error)) return false;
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
      cate += "\t\t</id_list>\r\n\t\t<id_list type=\"common\" start=\"" + std::to_string(kCommonLabelStart) + "\">\n";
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
      const std::uint64_t projectKey = projectKeyOf(spec, pIndex);
      std::string labels;
      const Language& english = table[0];
      for (int i = 0; i < ntCount; ++i) {
        labels += labelText(ntId(i), escapeText(makeString(english, ntStringKey(projectKey, i))));
        ++out.strings;
      }
      if (!writer.write(res / "lang" / "LANGUAGE_NT.xml", itemText(true, "0x0000", labels), error)) return false;
      for (std::size_t l = 0; l < out.languages.size(); ++l) {
        const Language& lang = table[l];
        const std::uint64_t langKey = languageKeyOf(projectKey, l);
        labels.clear();
        for (int i = 0; i < commonCount; ++i) {
          const std::uint64_t key = commonStringKey(langKey, i);
          if (isLeftOut(spec, l, key)) continue;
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
