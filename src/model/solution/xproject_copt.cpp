// CXProject: the compile-option map. The defined options come from the
// "#define" header files that VKT.INI names (when its switch is on) or else
// from the RTE file of the project settings; the option comments come from
// the RTE readme file.
#include <string_view>

#include "libcommon/comm_text.h"
#include "libcommon/wformat.h"
#include "model/solution/xproject.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// The lines of a text file, each with its line end as "\n" (a CR before it
// is dropped); the last line has none when the file does not end with one.
bool readLines(const std::wstring& file, std::vector<std::wstring>& lines) {
  std::string bytes;
  if (!plat::isRegularFile(file) || !plat::readFile(file, bytes)) return false;
  const std::wstring text = plat::decodeTextFile(bytes);
  std::wstring line;
  for (wchar_t c : text) {
    if (c == L'\n') {
      if (!line.empty() && line.back() == L'\r') line.pop_back();
      lines.push_back(line + L"\n");
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return true;
}

std::wstring trimLineEnd(std::wstring text) {
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
  return text;
}

// The option a "#define" line defines, or the empty text. The rest of the
// line is split at blanks and tabs; a second token counts only as 1 or (1).
std::wstring definedOption(const std::wstring& line) {
  static constexpr std::wstring_view kDefine = L"#define ";
  if (line.compare(0, kDefine.size(), kDefine) != 0) return {};
  std::vector<std::wstring> tokens;
  commSplitStringW(trimLineEnd(line.substr(kDefine.size())), tokens, L" \t");
  if (tokens.empty()) return {};
  if (tokens.size() >= 2) {
    std::wstring value = tokens[1];
    const std::size_t start = value.find_first_not_of(L'(');
    value.erase(0, start == std::wstring::npos ? value.size() : start);
    while (!value.empty() && value.back() == L')') value.pop_back();
    if (value != L"1") return {};
  }
  return tokens[0];
}

}  // namespace

VKT_RESULT CXProject::_BuildMapForComiplerOption() {
  if (m_coSwitch) {
    m_definedOptions.clear();
    for (const std::wstring& file : m_coHeaderFiles) {
      std::vector<std::wstring> lines;
      if (!readLines(file, lines)) {
        const VKT_RESULT answer =
            OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO,
                          vkt::wformat(L"[Warning]: Can not open compiler option header file: %s\r\n", file), false);
        return answer == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
      }
      for (const std::wstring& line : lines) {
        const std::wstring option = definedOption(line);
        if (!option.empty()) m_definedOptions.insert(option);
      }
    }
  } else if (!m_coFile.empty()) {
    std::vector<std::wstring> lines;
    if (!readLines(m_coFile, lines)) {
      const VKT_RESULT answer = OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                                              vkt::wformat(L"[Warning]: Can not open RTE file: %s\r\n", m_coFile), false);
      return answer == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
    }
    m_definedOptions.clear();
    for (const std::wstring& line : lines) {
      const std::size_t open = line.find(L'"');
      const std::size_t close = open == std::wstring::npos ? open : line.find(L'"', open + 1);
      if (close == std::wstring::npos) break;
      m_definedOptions.insert(line.substr(open + 1, close - open - 1));
    }
  } else {
    m_definedOptions.clear();
  }

  if (!m_coReadme.empty()) {
    std::vector<std::wstring> lines;
    if (!readLines(m_coReadme, lines)) {
      OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                    vkt::wformat(L"[Warning]: Cannot open RTE readme file: %s\r\n", m_coReadme), false);
    } else {
      m_optionComments.clear();
      bool inside = false;
      for (const std::wstring& line : lines) {
        if (line.rfind(L"######__MMI_VKT_COMPILER_OPTION_INPUT_START__#####", 0) == 0) {
          inside = true;
          continue;
        }
        if (line.rfind(L"######__MMI_VKT_COMPILER_OPTION_INPUT_END__#####", 0) == 0) {
          inside = false;
          continue;
        }
        if (!inside) continue;
        const std::size_t slashes = line.find(L"//");
        if (slashes == std::wstring::npos) continue;
        std::wstring name = line.substr(0, slashes);
        const std::size_t cut = name.find_first_of(L" \t");
        if (cut != std::wstring::npos) name.resize(cut);
        if (name.empty()) continue;
        m_optionComments[name] = line.substr(slashes + 2);
      }
    }
  } else {
    m_optionComments.clear();
  }
  return VKT_SUCCESS;
}
