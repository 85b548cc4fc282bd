// The client core: start and stop of the model side of the process, the
// root object, and the one primitive through which every wrapper sends its
// command record, with the common frame the wrappers share.
//
// The original also kept a background thread that freed unused COM libraries
// while a solution was open; there is no COM here, so there is no such thread.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "client/client.h"
#include "client/client_frame.h"
#include "libcommon/commlogfilewriter.h"
#include "model/core/layout_renderer.h"
#include "model/lang/lang_layout_queries.h"
#include "model/core/xresbase.h"
#include "model/core/xsolution_root.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Process-wide client state: plain globals, used from one thread at a time.
bool g_initialised = false;
bool g_logFlag = false;
bool g_logFileOpen = false;
std::uint8_t g_modified = 0;

// The layout renderer's layout, row and parameter questions are answered by
// the string categories of the open solution.
CXLangLayoutQueries g_layoutQueries;

constexpr std::uint32_t kDefaultLogLevel = 40;
constexpr int kLogSizeLimitKB = 10240;

}  // namespace

// ===== start and stop =====================================================================

VKT_RESULT Client_init(std::uint8_t logFlag, std::uint8_t stopOnError) {
  g_logFlag = logFlag != 0;
  if (g_logFlag) Client_openLog(L"VKT", L"VKT.log");
  Client_setStopOnError(stopOnError == 1);
  LangCode_load();
  commSetLayoutQueries(&g_layoutQueries);
  g_initialised = true;
  return VKT_SUCCESS;
}

VKT_RESULT Client_term() {
  if (!g_initialised) return VKT_SUCCESS;
  if (g_logFlag) {
    LogWritter_exit();
    // The writer has forgotten its file: a later start-up chooses it again.
    g_logFileOpen = false;
  }
  LangCode_clear();
  if (commGetLayoutQueries() == &g_layoutQueries) commSetLayoutQueries(nullptr);
  return VKT_SUCCESS;
}

void Client_openLog(std::wstring_view subFolder, std::wstring_view fileName, std::wstring_view folder) {
  LogWritter_init(fileName);
  Client_setupLog(subFolder, fileName, 1, kDefaultLogLevel, folder);
}

void Client_setupLog(std::wstring_view subFolder, std::wstring_view fileName, std::uint8_t logSwitch,
                     std::uint32_t level, std::wstring_view folder) {
  if (logSwitch != 1) {
    LogWritter_setEnable(0);
    LogWritter_setLogLevel(0);
    return;
  }
  if (g_logFileOpen) {
    LogWritter_setEnable(1);
    LogWritter_setLogLevel(level);
    return;
  }
  // Beside the program, or in the user's folder when the program folder is
  // read-only; looked up now, never kept: tests move it.
  std::wstring path = folder.empty() ? plat::programWriteDir() : std::wstring(folder);
  path += L'/';
  path += subFolder;
  path += L'/';
  path += fileName;
  LogWritter_setLogFile(path, level, 1, kLogSizeLimitKB);
  g_logFileOpen = true;
}

// ===== the root object ====================================================================

VKT_RESULT Solution_open(CXSolutionRoot* root, const std::wstring& file) {
  if (root == nullptr) return VKT_ERR_UNSUCCESSFUL;
  return root->Open(file);
}

VKT_RESULT Solution_close(CXSolutionRoot** root) {
  if (root != nullptr && *root != nullptr) {
    // New nodes that no saved file lists leave nothing behind.
    (*root)->TakeBackNewNodes();
    delete *root;  // every node deletes its children
    *root = nullptr;
  }
  return VKT_SUCCESS;
}

VKT_RESULT Solution_getContext(CXSolutionRoot* root, _VKT_FILE_CONTEXT* context) {
  if (root == nullptr || context == nullptr) return VKT_ERR_UNSUCCESSFUL;
  std::memcpy(context, &root->GetGlobalContext(), sizeof(_VKT_FILE_CONTEXT));
  return VKT_SUCCESS;
}

CXResBase* Solution_rootNode(CXSolutionRoot* root) { return root; }

VKT_RESULT Solution_linkDependencies(CXSolutionRoot* root) {
  if (root == nullptr) return VKT_ERR_UNSUCCESSFUL;
  root->LinkDependencies();
  return VKT_SUCCESS;
}

std::uint8_t Solution_isModified() { return g_modified; }
void Solution_setModified(std::uint8_t modified) { g_modified = modified; }

// ===== sending ============================================================================

VKT_RESULT Client_sendCMD(CXResBase* target, _VKT_CMD_REQUEST* request, void* reply,
                          std::uint32_t replySize) {
  if (target == nullptr || request == nullptr) return VKT_ERR_UNSUCCESSFUL;
  return target->ExcueteCMD(request, reply, replySize);
}

// ===== the common frame of the wrappers ====================================================

namespace vkt::client {

std::uint32_t baseWord(std::uint32_t code, std::wstring_view path) {
  return Cmd_makeWord(code, Path_getLevel(path));
}

ReplyBuffer::ReplyBuffer() { std::memset(fixed_, 0, sizeof fixed_); }

bool ReplyBuffer::grow(std::uint32_t bytes) {
  if (bytes < sizeof(_VKT_CMD_REPLY)) return false;
  // Only the header is cleared: the handler writes every record it counts.
  std::unique_ptr<std::uint8_t[]> heap(new (std::nothrow) std::uint8_t[bytes]);
  if (!heap) return false;
  plat::adviseLargeBlock(heap.get(), bytes);
  std::memset(heap.get(), 0, sizeof(_VKT_CMD_REPLY));
  heap_ = std::move(heap);
  heapSize_ = bytes;
  return true;
}

Command::Command(std::uint32_t word, std::wstring_view path) : word_(word) {
  std::memset(&request_, 0, sizeof request_);
  plat::copyToField(path_, kPathUnits, path);
  request_.command = word_;
  std::memcpy(request_.nodePath, path_, sizeof path_);
}

void Command::putText(std::uint8_t* area, std::size_t areaBytes, std::size_t byteOffset,
                      std::size_t fieldUnits, std::wstring_view text) {
  if (byteOffset >= areaBytes || fieldUnits == 0) return;
  fieldUnits = std::min(fieldUnits, (areaBytes - byteOffset) / sizeof(WCHAR));
  // The area is only 4-byte aligned: build the field aside, then copy it in.
  std::u16string field(fieldUnits, u'\0');
  plat::copyToField(field.data(), fieldUnits, text);
  std::memcpy(area + byteOffset, field.data(), fieldUnits * sizeof(WCHAR));
}

Command& Command::text(std::wstring_view text, Copy copy) {
  std::size_t units = copy == Copy::Whole ? VKT_ARG_TEXT_UNITS : kTextUnits;
  putText(request_.args, VKT_ARG_AREA_SIZE, 0, units, text);
  return *this;
}

Command& Command::twoTexts(std::wstring_view first, std::wstring_view second, std::size_t firstUnits,
                           Copy secondCopy, std::size_t secondUnits) {
  putText(request_.args, VKT_ARG_AREA_SIZE, 0, firstUnits, first);
  const std::size_t offset = firstUnits * sizeof(WCHAR);
  const std::size_t units = secondCopy == Copy::Whole ? VKT_ARG_TEXT_UNITS : secondUnits;
  putText(request_.args, VKT_ARG_AREA_SIZE, offset, units, second);
  return *this;
}

Command& Command::value16(std::uint16_t value) {
  std::memcpy(request_.args, &value, sizeof value);
  return *this;
}

Command& Command::argValue32(std::size_t byteOffset, std::uint32_t value) {
  if (byteOffset + sizeof value <= VKT_ARG_AREA_SIZE)
    std::memcpy(request_.args + byteOffset, &value, sizeof value);
  return *this;
}

Command& Command::argText(std::size_t byteOffset, std::size_t fieldUnits, std::wstring_view text) {
  putText(request_.args, VKT_ARG_AREA_SIZE, byteOffset, fieldUnits, text);
  return *this;
}

Command& Command::record(const void* data, std::size_t size) {
  if (data == nullptr || size > VKT_ARG_AREA_SIZE) {
    failed_ = true;
    return *this;
  }
  std::memcpy(request_.args, data, size);
  return *this;
}

Command& Command::buildContext(const _VKT_BUILD_CONTEXT& context) {
  // The context's own path field, terminated within its 260 characters.
  std::memcpy(path_, context.nodePath, sizeof path_);
  path_[kPathUnits - 1] = 0;
  std::memcpy(request_.nodePath, path_, sizeof path_);
  std::memcpy(request_.args, &context, sizeof context);
  request_.argCount = 1;
  request_.argSize = sizeof context;
  return *this;
}

std::uint8_t* Command::allocateArray(std::size_t count, std::size_t recordSize) {
  request_.argCount = static_cast<std::uint32_t>(count);
  array_.reset();
  if (count > 0) {
    array_.reset(new (std::nothrow) std::uint8_t[count * recordSize]());
    if (!array_) failed_ = true;
  }
  vktSetArgPointer(request_, array_.get());
  return array_.get();
}

Command& Command::textArray(const std::vector<std::wstring>& texts, Overlong overlong) {
  return recordArray(texts.size(), sizeof(_VKT_STRING_RECORD), [&](std::size_t i, void* slot) {
    _VKT_STRING_RECORD record{};
    if (overlong == Overlong::Fill && plat::utf16Length(texts[i]) >= kTextUnits) {
      const std::u16string units = plat::toUtf16(texts[i]);
      std::memcpy(record.text, units.data(), sizeof record.text);
    } else {
      plat::copyToField(record.text, kTextUnits, texts[i]);
    }
    std::memcpy(slot, &record, sizeof record);
  });
}

Command& Command::replyText(std::size_t byteOffset, std::size_t fieldUnits, std::wstring_view text) {
  putText(replyInput(), reply_.size(), byteOffset, fieldUnits, text);
  return *this;
}

VKT_RESULT Command::send(CXResBase* root) {
  if (failed_) return VKT_ERR_UNSUCCESSFUL;
  request_.command = word_;
  std::memcpy(request_.nodePath, path_, sizeof path_);
  return Client_sendCMD(root, &request_, reply_.data(), reply_.size());
}

VKT_RESULT Command::sendNoReply(CXResBase* root) {
  if (failed_) return VKT_ERR_UNSUCCESSFUL;
  request_.command = word_;
  std::memcpy(request_.nodePath, path_, sizeof path_);
  return Client_sendCMD(root, &request_, nullptr, 0);
}

VKT_RESULT Command::sendGrow(CXResBase* root) {
  VKT_RESULT result = send(root);
  if (result != VKT_ERR_BUFFER_TOO_SMALL) return result;
  const auto needed = static_cast<std::uint32_t>(reply_.header().bytesNeeded);
  // A handler that asks for no more than it had would only fail again.
  if (needed <= reply_.size() || !reply_.grow(needed)) return result;
  return send(root);
}

std::wstring Command::outText(std::size_t maxUnits) const {
  std::wstring text = plat::fromField(reinterpret_cast<const WCHAR*>(reply_.records()),
                                      reply_.recordBytes() / sizeof(WCHAR));
  if (maxUnits != static_cast<std::size_t>(-1)) text = plat::cutUtf16(text, maxUnits > 0 ? maxUnits - 1 : 0);
  return text;
}

bool Command::outRecord(void* out, std::size_t size) const {
  if (out == nullptr || size > reply_.recordBytes()) return false;
  std::memcpy(out, reply_.records(), size);
  return true;
}

std::uint32_t Command::outValue32() const {
  std::uint32_t value = 0;
  std::memcpy(&value, reply_.records(), sizeof value);
  return value;
}

void* Command::outPointer() const {
  void* pointer = nullptr;
  std::memcpy(&pointer, reply_.records(), sizeof pointer);
  return pointer;
}

std::size_t Command::recordCount(std::size_t recordSize) const {
  if (recordSize == 0) return 0;
  const std::uint64_t fits = reply_.recordBytes() / recordSize;
  return static_cast<std::size_t>(std::min<std::uint64_t>(reply_.header().recordCount, fits));
}

void Command::outTextList(std::vector<std::wstring>& list) const {
  forEachRecord(sizeof(_VKT_STRING_RECORD), [&](const std::uint8_t* p) {
    WCHAR field[kTextUnits];
    std::memcpy(field, p, sizeof field);
    list.push_back(plat::fromField(field, kTextUnits));
  });
}

}  // namespace vkt::client
