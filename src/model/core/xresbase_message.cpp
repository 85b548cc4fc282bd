// CXResBase::OutputMessage: every progress, information and error line of
// the model reaches the user interface here, prefixed with the node's path;
// the callback's answer 2 is the user's cancel.
#include <memory>

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xlist_values.h"
#include "model/core/xresbase.h"
#include "model/core/xsave_probe.h"
#include "platform/text.h"

VKT_RESULT CXResBase::OutputMessage(std::uint32_t kind, std::uint32_t severity, std::wstring_view text,
                                    bool addLineEnd) {
  // A save run to learn what it would write says nothing.
  if (kind == VKT_MSG_SAVE && XSaveProbe::Active()) return VKT_SUCCESS;
  std::wstring path = m_fullName;
  commReplaceStringW(path, L"\\", L"::", true);
  std::wstring line = L"[" + path + L"] ";
  line += text;
  if (severity == VKT_SEVERITY_STATUS) {
    // A status line shows only what follows its last backslash (a file name
    // at the end of a status text).
    const std::size_t pos = line.rfind(L'\\');
    if (pos != std::wstring::npos) line.erase(0, pos + 1);
  }
  if (severity == VKT_SEVERITY_INFO || severity == VKT_SEVERITY_ERROR) {
    // A line for the message pane ends its line exactly once: many texts
    // bring their own line end (which the flag once doubled into a blank
    // line after them), and errors without one ran into the next message.
    if (line.empty() || line.back() != L'\n') line += L"\r\n";
  } else if (addLineEnd) {
    line += L"\r\n";
  }
  // Not zeroed here: copyToField clears the rest of the field (zeroing the
  // whole message first cleared its 32 KiB twice for every line).
  std::unique_ptr<_VKT_UI_MESSAGE> message(new _VKT_UI_MESSAGE);
  message->severity = severity;
  message->reserved = 0;
  plat::copyToField(message->text, 16384, line);
  return Client_callUICallback(kind, message.get()) == 2 ? VKT_ERR_USER_CANCEL : VKT_SUCCESS;
}

bool XRefuseListValues(CXResBase& node, const wchar_t* list, const std::vector<std::wstring>& values,
                       std::size_t maxUnits, std::size_t fieldUnits) {
  for (const std::wstring& value : values)
    if (std::wstring fault = XmlDom_listValueFault(value, maxUnits); !fault.empty()) {
      // Filled to the end of its field and nothing else wrong with what
      // arrived: too long, by how much the field does not tell.
      if (fieldUnits != 0 && plat::utf16Length(value) >= fieldUnits && XmlDom_listValueFault(value, fieldUnits).empty())
        fault =
            vkt::wformat(L"it is more than %u characters long, and a value holds at most %u", fieldUnits - 1, maxUnits);
      node.OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                         plat::cutUtf16(vkt::wformat(L"[Error]: Cannot set the %s of %s: the value \"%s\" %s. "
                                                     L"Nothing was changed.",
                                                     list, node.GetFullName(), XmlDom_valueForMessage(value), fault),
                                        VKT_MESSAGE_UNITS),
                         true);
      return true;
    }
  return false;
}
