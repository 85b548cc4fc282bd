/*
 * Turns a VDF file or studio project into C enumeration text by running external converters on
 * files in a temporary folder. GenerateIdEnum writes the template to the result path, hands that
 * path to the converter as its second argument and reads the same file back. A studio project
 * first goes through another converter, whose output then takes the place of the source. A step
 * that fails sets the error text and returns with ok still false.
 */
#include "ui/logic/vdf_id_enum.h"


#include <vector>

#include "libcommon/comm_process.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/logic/private_folder.h"

namespace vkt::ui {

namespace {

// IdEnumTemplate writes these four tags and regionFilled searches for them byte for byte, so a
// result in which a tag is missing or altered counts as not filled.
constexpr const char* kViewStart = "/*###VIEW_ENUM_ID_START_TAG_NO_REMOVE###*/";
constexpr const char* kViewEnd = "/*###VIEW_ENUM_ID_END_TAG_NO_REMOVE###*/";
constexpr const char* kWidgetStart = "/*###WIDGET_ENUM_ID_START_TAG_NO_REMOVE###*/";
constexpr const char* kWidgetEnd = "/*###WIDGET_ENUM_ID_END_TAG_NO_REMOVE###*/";

// The converter's path as found: "X.exe", else "X"; empty when neither is.
std::wstring findProgram(const std::wstring& exe) {
  if (plat::isRegularFile(exe)) return exe;
  // Both callers pass a name ending in ".exe", which is the four characters cut here:
  // "Kelvash.exe" is tried again as "Kelvash".
  const std::wstring bare = exe.substr(0, exe.size() - 4);
  return plat::isRegularFile(bare) ? bare : std::wstring();
}

// Whether the region between the two tags holds anything but blanks.
bool regionFilled(const std::string& text, const char* start, const char* end) {
  const std::size_t from = text.find(start);
  if (from == std::string::npos) return false;
  const std::size_t to = text.find(end, from);
  if (to == std::string::npos) return false;
  // The scan starts behind the start tag, whose own characters would otherwise count as content.
  // In the untouched template only a CR LF lies between the tags, so the answer is false.
  for (std::size_t i = from + std::string_view(start).size(); i < to; ++i) {
    if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n') return true;
  }
  return false;
}

std::wstring baseName(const std::wstring& path) {
  // Without a separator find_last_of gives npos, and adding 1 wraps it to 0, so the whole path is
  // the name. Only the last extension is dropped: "a/b.c.vdf" gives "b.c".
  std::wstring name = path.substr(path.find_last_of(L"/\\") + 1);
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

}  // namespace

std::string IdEnumTemplate() {
  std::string text;
  for (const char* line : {"enum", "{", kViewStart, kViewEnd, "};", "", "enum", "{", kWidgetStart, kWidgetEnd, "};"}) {
    text += line;
    text += "\r\n";
  }
  return text;
}

bool IsStudioProjectFile(const std::wstring& path) {
  const std::wstring name = path.substr(path.find_last_of(L"/\\") + 1);
  const std::size_t dot = name.rfind(L'.');
  return dot != std::wstring::npos && plat::equalsNoCase(name.substr(dot), L".pavoproj");
}

std::wstring IdEnumResultText(const std::wstring& text) {
  return L"The following result copy to the clipboard:\n\n" + text;
}

IdEnumResult GenerateIdEnum(const std::wstring& source, const std::wstring& programDir, bool theme) {
  IdEnumResult result;
  const std::wstring file = plat::resolvePath(plat::toNativeSeparators(source));
  if (source.empty() || !plat::isRegularFile(file)) {
    result.error = theme ? L"The theme file does not exist" : L"The VDF file does not exist";
    return result;
  }
  PrivateFolder folder("idenum");
  const std::wstring resultFile = folder.path() + L"/" + baseName(file) + L".h";
  if (folder.path().empty() || !plat::writeFileAtomic(resultFile, IdEnumTemplate())) {
    result.error = L"Can not create the template file";
    return result;
  }
  CommProcessOptions options;
  options.workingFolder = programDir + L"/Morvic";
  // Sets result.error itself when it answers false, so the callers below just return result.
  auto run = [&](const std::wstring& exe, std::vector<std::wstring> args) {
    const std::wstring program = findProgram(exe);
    if (program.empty()) {
      result.error = vkt::wformat(L"Can not find the converter %s", exe);
      return false;
    }
    args.insert(args.begin(), program);
    if (commExecuteExternalProcess(args, false, 60000, false, options) != VKT_SUCCESS) {
      result.error = vkt::wformat(L"The converter %s failed; nothing was copied to the clipboard.", program);
      return false;
    }
    return true;
  };
  std::wstring input = file;
  if (IsStudioProjectFile(file)) {
    // For "demo.pavoproj" the intermediate file is "Tmpdemo.vdf", while the result stays "demo.h".
    input = folder.path() + L"/Tmp" + baseName(file) + L".vdf";
    if (!run(programDir + L"/PAVOStudio/Wendrak.exe", {L"-p", file, L"-f", input})) return result;
  }
  if (!run(programDir + L"/Morvic/Kelvash.exe", {input, resultFile})) return result;
  std::string bytes;
  if (!plat::readFile(resultFile, bytes)) {
    result.error = L"Can not access the result file";
    return result;
  }
  // A converter can exit with success and still leave the template as it was, which this check
  // catches. One filled region is not enough: both need content.
  if (!regionFilled(bytes, kViewStart, kViewEnd) || !regionFilled(bytes, kWidgetStart, kWidgetEnd)) {
    result.error = L"The converter left the ID regions of the result empty; nothing was copied to the clipboard.";
    return result;
  }
  std::string text;
  // Drops a CR only when an LF follows, so "a\r\nb" becomes "a\nb" and a lone CR stays.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text += bytes[i];
  }
  result.text = plat::fromNarrow(text);
  result.ok = true;
  return result;
}

}  // namespace vkt::ui
