// CXResBase: the routing of command records, the base commands every node
// answers itself, and the shared record handlers the class dispatchers reuse.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/xcommand_rows.h"
#include "model/core/xresbase.h"
#include "model/core/xwrite_scope.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kNameRecordUnits = 1024;  // WCHAR[1024] of a text record
constexpr std::size_t kMoveTextUnits = 260;     // each name of a move request

std::wstring argText(const _VKT_CMD_REQUEST& request) {
  return plat::fromField(vktArgText(request), VKT_ARG_TEXT_UNITS);
}

// Why a file removeFile left in place is there still (errno as the failed
// removal left it, cleared before).
std::wstring whyNotRemoved(const std::wstring& file, int error) {
  if (plat::isDirectory(file)) return L"It is a folder.";
  if (plat::isReadOnly(file)) return L"It is read-only.";
  if (error != 0) return plat::fromNarrow(std::strerror(error)) + L".";
  return L"It cannot be removed.";
}

// The node that wrote `node`'s own file (the one its save writes) since
// `node` read it, while `node` holds changes of its own: the save of `node`
// is refused then (CXResBase::_SaveOwnFile), so nothing that must be saved
// there can be done. Empty otherwise.
std::wstring ownFileSavedOverBy(CXResBase& node, std::wstring& file) {
  const bool delta = node.HasDeltaFile();
  file = node.GetFilePath(delta ? Side::Delta : Side::Base);
  const XFileMemory::Kept* kept = node.FileMemory().Of(delta, file);
  if (!kept || kept->rewrittenBy.empty()) return {};
  std::string bytes;
  if (!plat::readFile(file, bytes) || kept->bytes == XFileFingerprint::of(bytes)) return {};
  return kept->rewrittenBy;
}

void writeEcho(void* reply, const _VKT_CMD_REQUEST* request) {
  _VKT_CMD_REPLY* header = vktReplyHeader(reply);
  header->command = request ? request->command : 0;
  header->reserved = 0;
}

// Writes a text as one WCHAR[units] record at `dest` (memcpy: the reply
// buffer is a byte buffer of the sender).
void writeTextRecord(std::uint8_t* dest, std::wstring_view text, std::size_t units) {
  std::vector<WCHAR> field(units);
  plat::copyToField(field.data(), units, text);
  std::memcpy(dest, field.data(), units * sizeof(WCHAR));
}

}  // namespace

VKT_RESULT XUnknownCMD(const _VKT_CMD_REQUEST* request, const wchar_t* where) {
  VKT_LOG(VKT_LOG_DEBUG, where, L"unknown CMD ID=0x%x", request ? request->command : 0u);
  return VKT_ERR_UNSUCCESSFUL;
}

// ----- routing -----------------------------------------------------------------------

VKT_RESULT CXResBase::ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  if (plat::WriteBoundary::current() == nullptr) {
    // Every command of an open solution changes files only inside it.
    const XSolutionWriteScope bounds(this, VKT_MSG_SAVE);
    return bounds.Result(_RouteCMD(request, reply, replySize));
  }
  return _RouteCMD(request, reply, replySize);
}

VKT_RESULT CXResBase::_RouteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  const std::uint32_t level = VKT_CMD_LEVEL(request->command);
  const std::uint32_t cateType = VKT_CMD_CATE_TYPE(request->command);
  if (level == m_level && cateType == m_cateType) {
    VKT_RESULT result = ExcueteBaseCMD(request, reply, replySize);
    if (result == VKT_ERR_NOT_HANDLED) result = _ExcueteCMD(request, reply, replySize);
    return result;
  }
  // The path must name this node before it can name one of its children.
  const std::wstring path = plat::fromField(request->nodePath, 260);
  if (path.compare(0, m_fullName.size(), m_fullName) != 0) return VKT_ERR_UNSUCCESSFUL;
  std::size_t pos = m_fullName.size();
  if (pos < path.size()) {
    if (path[pos] != L'\\') return VKT_ERR_UNSUCCESSFUL;
    ++pos;
  }
  const std::size_t end = path.find(L'\\', pos);
  const std::wstring name =
      plat::cutUtf16(path.substr(pos, end == std::wstring::npos ? std::wstring::npos : end - pos), 259);
  if (name.empty()) return VKT_ERR_UNSUCCESSFUL;
  CXResBase* child = GetChildByName(name);
  if (!child) return VKT_ERR_UNSUCCESSFUL;
  return _RouteToChild(*child, request, reply, replySize);
}

// ----- base commands ---------------------------------------------------------------------

VKT_RESULT CXResBase::ExcueteBaseCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  const std::uint32_t code = VKT_CMD_CODE(request->command);
  // Only what the base rows name is answered here (CommandChange).
  if (!CXResBase::CommandChange(code)) return VKT_ERR_NOT_HANDLED;
  if (code >= VKT_BASE_GET_PRELOAD_FILE && code <= VKT_BASE_SET_POSTBUILD_ARGS) {
    const Hook hook = static_cast<Hook>((code & 0x7) / 2);
    const bool isArgs = (code & 1) != 0;
    const bool isSet = (code & 0x8) != 0;
    const Side kind = GetCurrentKind();
    if (!isSet) {
      std::wstring text;
      if (isArgs)
        GetHookArgs(hook, text, kind);
      else
        GetHookFile(hook, text, kind, false);
      _WriteReplyText(reply, replySize, text);
      return VKT_SUCCESS;
    }
    const std::wstring text = argText(*request);
    if (isArgs) {
      SetHookArgs(hook, text, kind);
      if (kind == Side::Base) _SyncHookSettings();
      return VKT_SUCCESS;
    }
    if (VKT_FAILED(SetHookFile(hook, text, kind))) return VKT_ERR_UNSUCCESSFUL;
    _SyncHookSettings();
    return VKT_SUCCESS;
  }
  switch (code) {
    case VKT_BASE_GET_CONTEXT:
      return _getContextCMD(request, reply, replySize);
    case VKT_BASE_SAVE:
      return Save(nullptr);
    case VKT_BASE_DELETE_ITEM:
      return _DeleteItemCMD(request, reply, replySize);
    case VKT_BASE_GET_OBJECT: {
      if (!reply || replySize < VKT_REPLY_RECORDS_OFFSET + sizeof(void*)) return VKT_ERR_BUFFER_TOO_SMALL;
      CXResBase* self = this;
      std::memcpy(vktReplyRecords(reply), &self, sizeof(self));
      return VKT_SUCCESS;
    }
    case VKT_BASE_GET_ENVIRONMENT: {
      std::wstring text;
      const VKT_RESULT result = _getEnvironmentCMD(text, request->mode1);
      _WriteReplyText(reply, replySize, text, VKT_REPLY_DEFAULT_SIZE / 2);
      return result;
    }
    case VKT_BASE_GET_ABSOLUTE_FOLDER:
      return _getAbsoluteFolderCMD(request, reply, replySize);
    default:
      return VKT_ERR_NOT_HANDLED;
  }
}

// The base commands' rows: what each changes. A category or an item keeps no
// hook settings in its file, so a hook set there is kept nowhere.
std::optional<XCommandInfo> CXResBase::CommandChange(std::uint32_t op) const {
  if (op >= VKT_BASE_GET_PRELOAD_FILE && op <= VKT_BASE_SET_POSTBUILD_ARGS)
    return XCommandInfo{(op & 0x8) != 0 ? XChange::kNotKept : XChange::kNothing, L"change the hook settings"};
  switch (op) {
    case VKT_BASE_GET_CONTEXT:
    case VKT_BASE_GET_OBJECT:
    case VKT_BASE_GET_ENVIRONMENT:
    case VKT_BASE_GET_ABSOLUTE_FOLDER: return XCommandInfo{XChange::kNothing};
    case VKT_BASE_SAVE: return XCommandInfo{XChange::kSave};
    case VKT_BASE_DELETE_ITEM: return XCommandInfo{XChange::kDelete, L"delete"};
    default: return std::nullopt;
  }
}

std::vector<std::uint32_t> CXResBase::CommandOps() const {
  std::vector<std::uint32_t> ops;
  for (std::uint32_t op = VKT_BASE_GET_PRELOAD_FILE; op <= VKT_BASE_SET_POSTBUILD_ARGS; ++op) ops.push_back(op);
  for (const std::uint32_t op : {VKT_BASE_GET_CONTEXT, VKT_BASE_SAVE, VKT_BASE_DELETE_ITEM, VKT_BASE_GET_OBJECT,
                                 VKT_BASE_GET_ENVIRONMENT, VKT_BASE_GET_ABSOLUTE_FOLDER})
    ops.push_back(op);
  return ops;
}

// ----- reply helpers ---------------------------------------------------------------------

bool CXResBase::_WriteReplyCount(void* reply, std::uint32_t replySize, std::uint64_t count,
                                 std::uint64_t recordSize) {
  if (!reply || replySize < sizeof(_VKT_CMD_REPLY)) return false;
  const std::uint64_t needed = vktReplyBytesNeeded(count, recordSize);
  _VKT_CMD_REPLY* header = vktReplyHeader(reply);
  header->recordCount = count;
  header->bytesNeeded = needed;
  return needed <= 0xFFFFFFFFull && needed <= replySize;
}

void CXResBase::_WriteReplyText(void* reply, std::uint32_t replySize, std::wstring_view text,
                                std::size_t maxUnits) {
  // The senders pass 65,536 bytes for text replies; a smaller buffer still
  // gets no byte past its end.
  if (!reply || replySize < VKT_REPLY_RECORDS_OFFSET + sizeof(WCHAR)) return;
  const std::size_t units = std::min<std::size_t>(maxUnits, (replySize - VKT_REPLY_RECORDS_OFFSET) / 2);
  const std::u16string wide = plat::toUtf16(plat::cutUtf16(text, units - 1));
  std::uint8_t* dest = vktReplyRecords(reply);
  std::memcpy(dest, wide.data(), wide.size() * sizeof(char16_t));
  const char16_t zero = 0;
  std::memcpy(dest + wide.size() * sizeof(char16_t), &zero, sizeof(zero));
}

// ----- shared record handlers ----------------------------------------------------------------

VKT_RESULT CXResBase::_getChildNodeInfoCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  if (!_WriteReplyCount(reply, replySize, m_children.size(), sizeof(_VKT_NODE_INFO)))
    return VKT_ERR_BUFFER_TOO_SMALL;
  std::uint8_t* dest = vktReplyRecords(reply);
  for (const CXResBase* child : m_children) {
    _VKT_NODE_INFO info{};
    child->GetNodeInfo(info);
    std::memcpy(dest, &info, sizeof(info));
    dest += sizeof(info);
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::_getNodeInfoCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (reply && replySize >= sizeof(_VKT_CMD_REPLY)) writeEcho(reply, request);
  if (!_WriteReplyCount(reply, replySize, 1, sizeof(_VKT_NODE_INFO))) return VKT_ERR_BUFFER_TOO_SMALL;
  _VKT_NODE_INFO info{};
  GetNodeInfo(info);
  std::memcpy(vktReplyRecords(reply), &info, sizeof(info));
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::_getFilePathCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  if (!_WriteReplyCount(reply, replySize, 1, sizeof(_VKT_STRING_RECORD))) return VKT_ERR_BUFFER_TOO_SMALL;
  writeTextRecord(vktReplyRecords(reply), GetFilePath(Side::Active), kNameRecordUnits);
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::_getChildNameListCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  const bool written = _WriteNameFields(reply, replySize, m_children, kNameRecordUnits,
                                        [](const CXResBase* child) { return child->GetName(); });
  return written ? VKT_SUCCESS : VKT_ERR_BUFFER_TOO_SMALL;
}

VKT_RESULT CXResBase::_getThemeCategoryCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  return _WriteNameFields(reply, replySize, m_themeCategories, kNameRecordUnits) ? VKT_SUCCESS
                                                                                 : VKT_ERR_BUFFER_TOO_SMALL;
}

VKT_RESULT CXResBase::_setThemeCategoryCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  m_themeCategories.clear();
  const auto* records = static_cast<const _VKT_STRING_RECORD*>(vktGetArgPointer(*request));
  if (!records) return VKT_SUCCESS;
  for (std::uint32_t i = 0; i < request->argCount; ++i)
    m_themeCategories.push_back(plat::fromField(records[i].text, kNameRecordUnits));
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::_getContextCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (reply && replySize >= sizeof(_VKT_CMD_REPLY)) writeEcho(reply, request);
  if (!_WriteReplyCount(reply, replySize, 1, sizeof(_VKT_FILE_CONTEXT))) return VKT_ERR_BUFFER_TOO_SMALL;
  std::memcpy(vktReplyRecords(reply), m_context.get(), sizeof(_VKT_FILE_CONTEXT));
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::_MoveItemCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  if (reply && replySize >= sizeof(_VKT_CMD_REPLY)) writeEcho(reply, request);
  if (!_WriteReplyCount(reply, replySize, 1, sizeof(_VKT_NODE_INFO))) return VKT_ERR_BUFFER_TOO_SMALL;
  const std::wstring name = GetFileNameOfPath(plat::fromField(vktArgText(*request), kMoveTextUnits));
  const std::wstring anchorName =
      GetFileNameOfPath(plat::fromField(vktArgText2(*request), VKT_ARG_TEXT2_UNITS));
  CXResBase* child = GetChildByName(name);
  if (!child) return VKT_ERR_UNSUCCESSFUL;
  CXResBase* anchor = nullptr;
  if (!anchorName.empty()) {
    anchor = GetChildByName(anchorName);
    if (!anchor) return VKT_ERR_UNSUCCESSFUL;
    // Moving a child after itself means nothing; it stays where it is.
    if (anchor == child) return VKT_ERR_UNSUCCESSFUL;
  }
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return VKT_ERR_UNSUCCESSFUL;
  if (anchor && std::find(m_children.begin(), m_children.end(), anchor) == m_children.end())
    return VKT_ERR_UNSUCCESSFUL;
  m_children.erase(it);
  if (!anchor) {
    m_children.insert(m_children.begin(), child);
  } else {
    auto at = std::find(m_children.begin(), m_children.end(), anchor);
    m_children.insert(at + 1, child);
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXResBase::_DeleteItemCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring name = GetFileNameOfPath(plat::fromField(request->nodePath, 260));
  CXResBase* child = GetChildByName(name);
  if (!child) return VKT_ERR_UNSUCCESSFUL;
  if (std::find(m_children.begin(), m_children.end(), child) == m_children.end())
    return VKT_ERR_UNSUCCESSFUL;
  // The delete is saved in this node's file: when another copy of that file
  // (XSharedFile) wrote it since, over changes of this copy's own, the save
  // would be refused and the child would come back at the next open. The
  // child and its file stay.
  std::wstring ownFile;
  if (const std::wstring writer = ownFileSavedOverBy(*this, ownFile); !writer.empty()) {
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                  vkt::wformat(L"[Error]: Delete %s fail! %s was saved through %s since %s read it: its changes "
                               L"are not laid over that save, so the delete cannot be saved and %s stays.\r\n",
                               name, ownFile, writer, m_fullName, name),
                  false);
    return VKT_ERR_UNSUCCESSFUL;
  }
  // The child's own file goes with it, after the save that drops its line
  // succeeded. A file that is already gone does not keep the node: it could
  // never be removed otherwise; one that exists but cannot be deleted keeps
  // it. A node that shows another node's file (a customer project's
  // category or item over its base project's file) leaves that file alone:
  // it is the other node's, and no line speaks of it. A file another
  // record names, or may name (what did not load), stays with a line.
  const std::wstring file = child->GetFilePath(Side::Active);
  const bool ownsFile = !file.empty() && plat::exists(file) && !XFileKeepers::ShowsAnothersFile(*child);
  if (ownsFile && !XFileKeepers::Find(*this, {file}, child).front()) {
    const bool blocked = plat::isDirectory(file) || plat::isReadOnly(file) ||
                         !plat::withinWriteBoundary(file, plat::WriteAction::kRemove);
    if (blocked) {
      const std::wstring why = plat::withinWriteBoundary(file, plat::WriteAction::kRemove)
                                   ? whyNotRemoved(file, 0)
                                   : std::wstring(L"It lies outside the solution's folders.");
      VKT_LOG(VKT_LOG_ERROR, L"CXResBase::_DeleteItemCMD", L"Delete file %s fail!", file);
      OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                    vkt::wformat(L"[Error]: Delete file %s fail! %s %s stays.\r\n", file, why, name), false);
      return VKT_ERR_UNSUCCESSFUL;
    }
  }
  // Out of the lists until the save answered: a failed save puts it back
  // where it stood, and nothing changed.
  const std::size_t at =
      static_cast<std::size_t>(std::find(m_children.begin(), m_children.end(), child) - m_children.begin());
  std::vector<std::wstring> keys;
  for (const auto& [key, node] : m_childMap)
    if (node == child) keys.push_back(key);
  m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(at));
  for (const std::wstring& key : keys) m_childMap.erase(key);
  if (const VKT_RESULT saved = Save(nullptr); VKT_FAILED(saved)) {
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(at), child);
    for (const std::wstring& key : keys) m_childMap[key] = child;
    return saved;
  }
  if (!ownsFile) {
    delete child;
    return VKT_SUCCESS;
  }
  // Asked once the save is done: it may have taken a keeper with it (a
  // copy of this node's file loaded again without the child).
  if (const std::optional<XFileKeepers::Keeper> keeper = XFileKeepers::Find(*this, {file}).front()) {
    delete child;
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, XFileKeepers::StaysLine(file, *keeper), true);
    return VKT_SUCCESS;
  }
  errno = 0;
  if (plat::removeFile(file)) {
    delete child;
    return VKT_SUCCESS;
  }
  // The file could not go after all (taken away from under the checks
  // above): the child comes back with its line, so that no file is left
  // behind that nothing names, and the delete answers that it failed.
  const std::wstring why = whyNotRemoved(file, errno);
  m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(at), child);
  for (const std::wstring& key : keys) m_childMap[key] = child;
  const bool listedAgain = VKT_SUCCEEDED(Save(nullptr));
  OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                vkt::wformat(listedAgain ? L"[Error]: Delete file %s fail! %s %s stays.\r\n"
                                         : L"[Error]: Delete file %s fail! %s %s stays; save %s again to list it.\r\n",
                             file, why, name, m_fullName),
                false);
  return VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXResBase::_getAbsoluteFolderCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  const bool delta = HasDeltaFile();
  const std::wstring& stored = delta ? m_deltaFolder : m_baseFolder;
  std::wstring folder;
  if (!commMakeAbsolutePathW(GetContextFolder(delta ? Side::Delta : Side::Base), stored, folder,
                             kCommPathChars))
    folder = stored;
  _WriteReplyText(reply, replySize, folder);
  return VKT_SUCCESS;
}
