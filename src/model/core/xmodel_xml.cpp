// The model's reading of its XML files (xmodel_xml.h).
#include "model/core/xmodel_xml.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

#include "libcommon/client_state.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/xload_aside.h"
#include "model/core/xsave_probe.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Loads, scans and attribute reads of model files, each ending in the encoding notice when the
// bytes come from disk. A load or scan first asks the caller's held texts and, on a hit, parses
// from memory with neither a notice nor a noted read. Otherwise it passes the wrapper a callback
// that records the bytes under a stamp taken beforehand. The set of files already named is shared
// by all threads and guarded by its own mutex.
struct EncodingNotices {
  std::mutex lock;
  std::set<std::wstring> files;
};
EncodingNotices& encodingNotices() {
  static EncodingNotices notices;
  return notices;
}

}  // namespace

void XNoticeWindows1252(const std::wstring& file, std::size_t offset) {
  if (offset == std::string_view::npos) return;
  // A load apart is done again in its turn, which names the file then.
  if (XLoadAside::HoldBackNotice()) return;
  // Normalized so that spellings such as "a/./b.xml" and "a/b.xml" share one key and warn once.
  const std::wstring key = plat::widePath(std::filesystem::path(plat::narrowPath(file)).lexically_normal().string());
  {
    EncodingNotices& notices = encodingNotices();
    // Held only for the insert: the block ends before the log and the UI callback, so neither runs
    // under this non-recursive lock.
    std::lock_guard<std::mutex> hold(notices.lock);
    if (!notices.files.insert(key).second) return;
  }
  const std::wstring text = vkt::wformat(
      L"[Warning]: %s is not valid UTF-8 (byte offset %d): it is read as Windows-1252, and a save of a change "
      L"writes its characters above 127 as character references.\r\n",
      file, static_cast<long long>(offset));
  VKT_LOG(VKT_LOG_ALERT, L"XmlDom_loadFile", L"%s", text);
  _VKT_UI_MESSAGE message{};
  message.severity = 2;
  plat::copyToField(message.text, VKT_MESSAGE_UNITS + 1, plat::cutUtf16(text, VKT_MESSAGE_UNITS));
  Client_callUICallback(0, &message);
}

void XForgetEncodingNotices() {
  EncodingNotices& notices = encodingNotices();
  std::lock_guard<std::mutex> hold(notices.lock);
  notices.files.clear();
}

namespace {

// What an open's read hands XOpenReads: the file's stamp is taken before
// its bytes are read.
XmlDom_BytesSeen noteOpenRead(const std::wstring& file) {
  std::optional<plat::FileStamp> stamp = XOpenReads::StampBeforeRead(file);
  if (!stamp) return {};
  // Holds `file` by reference but the stamp by value, so the callback must not outlive the
  // caller's string.
  return [&file, stamp = *stamp](std::string_view bytes) { XOpenReads::Note(file, stamp, bytes); };
}

}  // namespace

void XReadTexts::Add(std::wstring file, std::string text) { m_texts.emplace_back(std::move(file), std::move(text)); }

const std::string* XReadTexts::Of(const std::wstring& file) const {
  // The first match wins when a file was added twice. The pointer returned goes into the vector,
  // so a later Add can invalidate it.
  for (const auto& [held, text] : m_texts)
    if (held == file || plat::isSamePath(held, file)) return &text;
  return nullptr;
}

XmlDoc* XLoadModelFile(const std::wstring& file, int keepWhiteSpace, std::wstring* errorText, const XReadTexts* texts) {
  // The test is on the pointer, so an empty held text still replaces the file.
  if (const std::string* text = texts ? texts->Of(file) : nullptr)
    return XmlDom_loadMemory(*text, keepWhiteSpace, errorText);
  std::size_t invalidAt = std::string_view::npos;
  XmlDoc* doc = XmlDom_loadFile(file, keepWhiteSpace, errorText, &invalidAt, noteOpenRead(file));
  XNoticeWindows1252(file, invalidAt);
  return doc;
}

bool XScanModelFile(const std::wstring& file, XmlDom_FlatFile& flat, const XReadTexts* texts) {
  if (const std::string* text = texts ? texts->Of(file) : nullptr) return XmlDom_scanMemory(*text, flat);
  flat.sawBytes = noteOpenRead(file);
  const bool scanned = XmlDom_scanFile(file, flat);
  // `flat` belongs to the caller and may outlive `file`, which the callback refers to.
  flat.sawBytes = nullptr;
  XNoticeWindows1252(file, flat.invalidUtf8At);
  return scanned;
}

bool XReadModelAttributeList(const std::wstring& file, const std::wstring& xpath, const std::wstring& attributeName,
                             std::vector<std::wstring>& values) {
  std::size_t invalidAt = std::string_view::npos;
  const bool read = XmlDom_readAttributeList(file, xpath, attributeName, values, &invalidAt);
  XNoticeWindows1252(file, invalidAt);
  return read;
}
