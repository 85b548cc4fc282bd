/*
 * Turns names typed into the export and new-delta dialogs into paths, and builds the texts shown
 * afterwards. Both checks trim the input first, then either fill the refusal and leave the path
 * empty or do the reverse, so a caller tests the refusal before using the path. The paths are
 * computed as plain strings: nothing here looks at the disk or keeps state. The message builders
 * work backwards from such a path, taking the project's name from its folder.
 */
#include "ui/logic/export_names.h"

#include <cwctype>

#include "ui/logic/ws_popup.h"

namespace vkt::ui {

// The ranges are spelled out, so an accented letter is refused whatever the locale. An empty name
// passes, which is why both callers test for emptiness themselves.
bool isProjectNameText(const std::wstring& name) {
  for (wchar_t c : name) {
    const bool ok = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_';
    if (!ok) return false;
  }
  return true;
}

std::wstring trimBlanks(const std::wstring& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::iswspace(static_cast<wint_t>(text[b]))) ++b;
  while (e > b && std::iswspace(static_cast<wint_t>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

namespace {
// The path without its last component (either separator), or "".
std::wstring parentOf(const std::wstring& path) {
  // Closing separators go first, so "p/Base/" and "p/Base" both give "p". A single component has
  // no parent and gives "".
  std::wstring p = path;
  while (!p.empty() && (p.back() == L'/' || p.back() == L'\\')) p.pop_back();
  const std::size_t cut = p.find_last_of(L"\\/");
  return cut == std::wstring::npos ? std::wstring() : p.substr(0, cut);
}
std::wstring lastComponent(const std::wstring& path) {
  std::wstring p = path;
  while (!p.empty() && (p.back() == L'/' || p.back() == L'\\')) p.pop_back();
  const std::size_t cut = p.find_last_of(L"\\/");
  return cut == std::wstring::npos ? p : p.substr(cut + 1);
}
}  // namespace

NameCheck checkExportProjectName(const std::wstring& baseLocation, const std::wstring& typed) {
  const std::wstring name = trimBlanks(typed);
  if (name.empty()) return {L"Please name your new project!", {}};
  if (!isProjectNameText(name)) return {L"Project name only contains [A-Z,a-z,0-9,'_'].", {}};
  // The base location is a file, so two steps up are needed: "p/Base/Base.xml" becomes "p/Base",
  // then "p", and the typed name is put below that.
  return {{}, parentOf(parentOf(baseLocation)) + L"/" + name};
}

NameCheck checkDeltaProjectName(const std::wstring& baseFolder, const std::wstring& baseTitle,
                                const std::wstring& typed) {
  const std::wstring name = trimBlanks(typed);
  // The base title is compared before the other checks, so its message wins whenever several would
  // apply.
  if (equalsNoCase(name, baseTitle)) return {L"Same name as BASE project!", {}};
  if (!isProjectNameText(name)) return {L"Project name only contains [A-Z, a-z, 0-9, '_'].", {}};
  if (baseFolder.empty() || name.empty()) return {L"Please setup DELTA project name!", {}};
  // Here the base is given as a folder, so one step up is enough: "p/Base" and "New" give
  // "p/New/New.xml".
  return {{}, parentOf(baseFolder) + L"/" + name + L"/" + name + L".xml"};
}

std::wstring exportLinkLine(const std::wstring& target) {
  return target + L"/" + lastComponent(target) + L".xml\r\n";
}

namespace {
// What makes a solution show the project in folder `name`: its line in the
// ap_list of the group file that holds the folder.
std::wstring listingHint(const std::wstring& name, const std::wstring& groupFile) {
  const std::wstring where =
      groupFile.empty() ? L"the resource group file of the folder that holds it" : L"the resource group file " + groupFile;
  return L"add <ap name=\"" + name + L"\">.\\" + name + L"</ap> to the ap_list of " + where +
         L" and open the solution again";
}
}  // namespace

std::wstring exportProjectFileLines(const std::wstring& target, const std::wstring& groupFile) {
  return L"Your new project's file is at the link below. It is a project, not a solution: to work on it, " +
         listingHint(lastComponent(target), groupFile) + L".\r\n" + exportLinkLine(target);
}

std::wstring newDeltaProjectMessage(const std::wstring& projectFile, const std::wstring& solutionFile,
                                    const std::wstring& groupFile) {
  // The name for the group file line comes from the folder that holds the project file, so
  // "p/New/New.xml" yields "New".
  return L"Delta project creat successful!\n\nThe new delta project's file:\n" + projectFile +
         L"\n\nIt is a project, not a solution, so the solution " + solutionFile +
         L" stays open. To work on the new project, " + listingHint(lastComponent(parentOf(projectFile)), groupFile) +
         L".";
}

std::wstring exportHookMessage(bool tw3, bool hasDelta, const HookFiles& hooks) {
  if (!hasDelta) return tw3 ? L"Export TW3 project success!\r\n" : L"Export Base project success!\r\n";
  std::wstring text = tw3 ? L"Export TW3 project success!\r\n" : L"";
  text += L"Please configure following customize process(es) for new Base:\r\n";
  static const wchar_t* const kStages[4] = {L"Pre-load process\r\n", L"Post-load process\r\n",
                                            L"Pre-build process\r\n", L"Post-build process\r\n"};
  for (std::size_t i = 0; i < 4; ++i) {
    // Slots i and i + 4 are the same stage in the base and the delta part, so a stage set in both
    // is listed once. With no hook set, the request line stands alone.
    if (!hooks[i].empty() || !hooks[i + 4].empty()) text += kStages[i];
  }
  return text;
}

}  // namespace vkt::ui
