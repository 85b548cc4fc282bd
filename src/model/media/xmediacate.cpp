// The media categories' files: the type probe, loading the item list and the
// items, the writers, the exports, the empty customize set and new items.
#include "model/media/xmediacate.h"

#include <algorithm>

#include "libcommon/client_state.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/media/media_xml.h"
#include "model/solution/xcategory_factory.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

std::wstring folderOf(const std::wstring& file) {
  const std::size_t cut = file.find_last_of(L"/\\");
  return cut == std::wstring::npos ? std::wstring() : file.substr(0, cut);
}

// The entry up to its last "." (the node name of the item).
std::wstring nodeNameOf(const std::wstring& entry) {
  const std::size_t dot = entry.rfind(L'.');
  return dot == std::wstring::npos ? entry : entry.substr(0, dot);
}

// A path's file name without folder and without everything from its last ".".
std::wstring titleOf(const std::wstring& path) {
  std::wstring title = path;
  const std::size_t cut = title.find_last_of(L"/\\");
  if (cut != std::wstring::npos) title.erase(0, cut + 1);
  const std::size_t dot = title.rfind(L'.');
  if (dot != std::wstring::npos) title.erase(dot);
  return title;
}

}  // namespace

CXMediaCate::CXMediaCate(std::uint32_t cateType, const Kind& kind, const wchar_t* fullName,
                         _VKT_FILE_CONTEXT* ownerContext, ItemCreator creator)
    : CXCategory(cateType, fullName, ownerContext), m_kind(kind), m_creator(std::move(creator)) {}

CXMediaCate::~CXMediaCate() = default;

VKT_RESULT CXMediaCate::Import(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXMediaCate::_ImportBase(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXMediaCate::_ImportDelta(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }

std::wstring CXMediaCate::_EntryOf(const CXResBase& child) { return titleOf(child.GetFilePath(VKT_KIND_ACTIVE)); }

std::vector<std::wstring> CXMediaCate::GetUnloadedItems() const {
  std::vector<std::wstring> texts;
  for (const auto& side : m_kept)
    for (const auto& entry : side) texts.push_back(entry.second);
  for (const CXResBase* child : m_children)
    if (child->HasUnloadedParts()) texts.push_back(child->GetName());
  return texts;
}

const wchar_t* CXMediaCate::RootElement() const { return XCateRootOf(GetCateType(), XCateFile::Category); }

VKT_RESULT CXMediaCate::_PostError(const std::wstring& text) {
  return OutputMessage(VKT_MSG_LOAD, VKT_SEVERITY_ERROR, plat::cutUtf16(text, 16383), true) == VKT_ERR_USER_CANCEL
             ? VKT_ERR_USER_CANCEL
             : VKT_SUCCESS;
}

// ----- loading ------------------------------------------------------------------------------------

VKT_RESULT CXMediaCate::_CheckFileType(const std::wstring& file) {
  XmlDocHolder doc;
  std::wstring reason;
  doc.doc = XmlDom_loadFile(file, 1, &reason);
  if (!doc.doc) {
    _PostError(vkt::wformat(L"[Error] Load category file %s fail!\r\n%s", file, plat::cutUtf16(reason, 1023)));
    return VKT_ERR_LOAD_FILE;
  }
  if (!_CheckRootElement(doc.doc, file, RootElement())) return VKT_ERR_LOAD_FILE;
  XmlNode* node = nullptr;
  const bool delta =
      XmlDom_selectNode(doc.doc, L"/" + std::wstring(RootElement()) + L"/xdelta", &node) && node != nullptr;
  XmlDom_releaseNode(&node);
  return delta ? VKT_SUCCESS_NO : VKT_SUCCESS_YES;
}

VKT_RESULT CXMediaCate::_LoadBase(const std::wstring& file) { return _LoadFile(false, file); }
VKT_RESULT CXMediaCate::_LoadDelta(const std::wstring& file) { return _LoadFile(true, file); }

VKT_RESULT CXMediaCate::_LoadFile(bool delta, const std::wstring& file) {
  const std::wstring function = std::wstring(m_kind.className) + (delta ? L"::_LoadDelta()" : L"::_LoadBase()");
  VKT_LOG(VKT_LOG_DEBUG, function.c_str(), L"Load %s", file);
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  std::wstring message;
  bool flagged = false;
  XmlDocHolder doc;
  std::wstring reason;
  doc.doc = XmlDom_loadFile(file, 1, &reason);
  if (!doc.doc) {
    const wchar_t* text = !delta ? L"[Error] Load category file %s fail!\r\n%s"
                          : m_kind.boot ? L"[Error] Load delta category file %s fail!\r\n%s"
                                        : L"[Error] Load customize category file %s fail!\r\n%s";
    message = vkt::wformat(text, file, plat::cutUtf16(reason, 1023));
    flagged = true;
  } else if (!_CheckRootElement(doc.doc, file,
                                XCateRootOf(GetCateType(), delta ? XCateFile::CustomizeCategory : XCateFile::Category))) {
    // Posted by the check; a file of another kind is never read as a list.
  } else {
    if (delta)
      SetDeltaFile(file);
    else
      SetBaseFile(file);
    m_kept[delta ? 1 : 0].clear();
    const std::wstring folder = folderOf(file);
    XmlListHolder list;
    long count = 0;
    if (!XmlDom_selectNodes(doc.doc, L"/" + std::wstring(RootElement()) + L"/xdata/item_list/item", &list.list,
                            &count)) {
      message = !delta ? L"[Error]: Get item list fail! Invalid Category file!\r\n"
                : GetCateType() == VKT_CATE_MELODY
                    ? L"[Error]: Get customize item list fail! Invalid Delta Category file!\r\n"
                    : L"[Error]: Get item list fail! Invalid Delta Category file!\r\n";
      flagged = true;
    } else {
      result = VKT_SUCCESS;
      std::wstring previous;  // the entry before, for entries kept in place
      for (long i = 0; i < count; ++i) {
        std::wstring entry;
        if (!XmlDom_getListItemText(list.list, i, entry)) {
          message = L"[Error]: Get item list fail!\r\n";
          flagged = true;
          result = VKT_ERR_UNSUCCESSFUL;
          break;
        }
        if (entry.empty()) {
          message = L"[Error]: Invalid item data!\r\n";
          flagged = true;
          result = VKT_ERR_UNSUCCESSFUL;
          break;
        }
        bool stop = false;
        const VKT_RESULT answer = delta ? _LoadDeltaEntry(folder, entry, message, stop)
                                        : _LoadBaseEntry(folder, entry, message, stop);
        if (answer == VKT_ERR_NOT_HANDLED) m_kept[delta ? 1 : 0].emplace_back(previous, entry);
        if (stop) {
          // Stop-on-error: the message is posted once at the end.
          flagged = !message.empty();
          result = answer == VKT_ERR_NOT_HANDLED ? VKT_ERR_UNSUCCESSFUL : answer;
          break;
        }
        if (answer != VKT_SUCCESS && answer != VKT_ERR_NOT_HANDLED) {
          result = answer;
          break;
        }
        previous = entry;
      }
    }
  }
  if (flagged && !message.empty() && _PostError(message) == VKT_ERR_USER_CANCEL) result = VKT_ERR_USER_CANCEL;
  return result;
}

// VKT_SUCCESS: loaded or skipped; VKT_ERR_NOT_HANDLED: the entry did not
// load and is kept; any other answer ends the load.
VKT_RESULT CXMediaCate::_LoadBaseEntry(const std::wstring& folder, const std::wstring& entry, std::wstring& message,
                                       bool& stop) {
  const bool stopOnError = Client_isStopOnError();
  const std::wstring name = nodeNameOf(entry);
  const std::wstring itemFile = folder + L"/" + m_kind.itemFolder + L"/" + entry + L".xml";
  if (GetChildByName(name) || GetChildByName(entry)) {
    message = vkt::wformat(L"[Error]: Duplicate item %s.\r\n", entry);
    if (stopOnError) {
      stop = true;
      return VKT_ERR_UNSUCCESSFUL;
    }
    // A cancel here ends the load as a failure, not as a cancel. The second
    // line is kept, so a save does not drop what the user wrote twice.
    const VKT_RESULT posted = _PostError(message);
    message.clear();
    return posted == VKT_ERR_USER_CANCEL ? VKT_ERR_UNSUCCESSFUL : VKT_ERR_NOT_HANDLED;
  }
  // Entry names become node and file names; one that cannot be does not load.
  CXResBase* item = XIsValidNodeName(name) && XIsValidNodeName(entry)
                        ? m_creator((GetFullName() + L"\\" + name).c_str(), GetParentContext())
                        : nullptr;
  if (item) item->SetParent(this);
  if (item && item->Load(itemFile) == VKT_SUCCESS) {
    AddChild(item, entry);
    return VKT_SUCCESS;
  }
  delete item;
  const std::wstring function = std::wstring(m_kind.className) + L"::_LoadBase()";
  VKT_LOG(VKT_LOG_DEBUG, function.c_str(), L"Load item %s fail!", entry);
  message = vkt::wformat(L"[Error]: Load item %s fail!\r\n", entry);
  if (stopOnError) {
    stop = true;
    return VKT_ERR_NOT_HANDLED;
  }
  const VKT_RESULT posted = _PostError(message);
  message.clear();
  return posted == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_NOT_HANDLED;
}

VKT_RESULT CXMediaCate::_LoadDeltaEntry(const std::wstring& folder, const std::wstring& entry, std::wstring& message,
                                        bool& stop) {
  const bool stopOnError = Client_isStopOnError();
  const std::wstring function = std::wstring(m_kind.className) + L"::_LoadDelta()";
  const std::wstring name = nodeNameOf(entry);
  const std::wstring itemFile = folder + L"/" + m_kind.itemFolder + L"/" + entry + L".xml";
  auto report = [&](const std::wstring& text, VKT_RESULT kept) {
    message = text;
    if (stopOnError) {
      stop = true;
      return kept;
    }
    const VKT_RESULT posted = _PostError(message);
    message.clear();
    return posted == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : kept;
  };
  CXResBase* child = GetChildByName(name);
  if (!child) child = GetChildByName(entry);
  if (!child) {
    VKT_LOG(VKT_LOG_DEBUG, function.c_str(), L"Can not find base item %s.", entry);
    return report(vkt::wformat(m_kind.boot ? L"[Error]: Cannot find base item %s!\r\n" : L"Cannot find base item %s.",
                               name),
                  VKT_ERR_NOT_HANDLED);
  }
  // A second line of one item is kept, so the save writes back what it read.
  if (child->HasDeltaFile())
    return report(vkt::wformat(m_kind.boot ? L"[Error]: Duplicate delta item %s.\r\n" : L"Duplicate customize item %s.",
                               name),
                  VKT_ERR_NOT_HANDLED);
  if (!m_kind.boot && child->_CheckFileType(itemFile) != VKT_SUCCESS_NO) {
    message = vkt::wformat(L"Invalid document type! Fail to load customize item file %s", itemFile);
    stop = true;
    return VKT_ERR_LENGTH_MISMATCH;
  }
  const VKT_RESULT loaded = child->Load(itemFile);
  if (m_kind.boot ? loaded != VKT_SUCCESS : VKT_FAILED(loaded)) {
    VKT_LOG(VKT_LOG_DEBUG, function.c_str(), m_kind.boot ? L"Load delta item %s fail!" : L"Load customize item %s fail!",
            name);
    return report(vkt::wformat(m_kind.boot ? L"[Error]: Load delta item %s fail.\r\n" : L"Load customize item %s fail.",
                               name),
                  VKT_SUCCESS);
  }
  return VKT_SUCCESS;
}

// ----- writers ------------------------------------------------------------------------------------

std::string CXMediaCate::_BuildText(bool delta) const {
  std::string text;
  _AppendThe1stLine(text);
  _AppendComment(text);
  const std::string root = plat::toUtf8(RootElement());
  text += "<" + root + ">\r\n<xheader>\r\n";
  _AppendHeader_StandardContent(text);
  text += "</xheader>\r\n";
  if (delta) text += "<xdelta>\r\n</xdelta>\r\n";
  text += "<xdata>\r\n\t<item_list>\r\n";
  const auto& kept = m_kept[delta ? 1 : 0];
  // A kept entry follows the entry it followed when read, loaded or kept
  // itself (a run of damaged entries stays a run); each is written once.
  std::vector<bool> written(kept.size(), false);
  std::function<void(const std::wstring&)> writeKeptAfter = [&](const std::wstring& previous) {
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (written[i] || kept[i].first != previous) continue;
      written[i] = true;
      text += "\t\t<item>" + ToModelText(kept[i].second) + "</item>\r\n";
      writeKeptAfter(kept[i].second);
    }
  };
  writeKeptAfter({});
  for (const CXResBase* child : m_children) {
    const std::wstring entry = _EntryOf(*child);
    text += "\t\t<item>" + ToModelText(entry) + "</item>\r\n";
    writeKeptAfter(entry);
  }
  // Kept entries whose predecessor went meanwhile still go back.
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (written[i]) continue;
    written[i] = true;
    text += "\t\t<item>" + ToModelText(kept[i].second) + "</item>\r\n";
    writeKeptAfter(kept[i].second);
  }
  text += "\t</item_list>\r\n</xdata>\r\n</" + root + ">\r\n";
  return text;
}

VKT_RESULT CXMediaCate::_Write(bool delta, bool store, const std::wstring& file) {
  const std::wstring& status = (store ? delta : delta) ? m_deltaFile : m_baseFile;
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, plat::cutUtf16(status, 16383), true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  const std::string text = _BuildText(delta);
  if (store) return _SaveFileText(delta, file, text);
  return _WriteFile(file, text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// A boot-image category file is never written (no editor changes it).
VKT_RESULT CXMediaCate::Save(const wchar_t* file) { return m_kind.boot ? VKT_SUCCESS : CXResBase::Save(file); }
VKT_RESULT CXMediaCate::_SaveBase(const std::wstring& file) {
  return m_kind.boot ? VKT_SUCCESS : _Write(false, true, file);
}
VKT_RESULT CXMediaCate::_SaveDelta(const std::wstring& file) {
  return m_kind.boot ? VKT_SUCCESS : _Write(true, true, file);
}
VKT_RESULT CXMediaCate::ExportDelta(const std::wstring& file) {
  return m_kind.boot ? VKT_ERR_UNSUCCESSFUL : _Write(true, false, file);
}
// The exports write every kind's category file, the boot kind's too: the
// exported project lists the category and would not open without it.
VKT_RESULT CXMediaCate::_SaveActive(const std::wstring& file) { return _Write(false, false, file); }
VKT_RESULT CXMediaCate::_SaveTW3Delta(const std::wstring& file) { return _Write(true, false, file); }

VKT_RESULT CXMediaCate::SaveAll() {
  if (m_kind.boot) return VKT_SUCCESS;
  VKT_RESULT result = Save(nullptr);
  if (VKT_FAILED(result)) return result;
  for (CXResBase* child : m_children) {
    result = child->Save(nullptr);
    if (VKT_FAILED(result)) return result;
  }
  return result;
}

// ----- exports and new files ------------------------------------------------------------------------

VKT_RESULT CXMediaCate::_Export(bool tw3, const std::wstring& folder) {
  const std::wstring title = titleOf(GetFilePath(VKT_KIND_ACTIVE));
  const std::wstring target = plat::toNativeSeparators(folder) + L"/project/" + title + L".xml";
  plat::createDirectories(folderOf(target));
  const VKT_RESULT written = tw3 ? _SaveTW3Delta(target) : _SaveActive(target);
  if (written != VKT_SUCCESS) return written;
  for (CXResBase* child : m_children) {
    const VKT_RESULT answer = tw3 ? child->ExportTW3Delta(folder) : child->ExportBase(folder);
    if (m_kind.boot && tw3 ? VKT_FAILED(answer) : answer != VKT_SUCCESS) return answer;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXMediaCate::ExportBase(const std::wstring& folder) { return _Export(false, folder); }
VKT_RESULT CXMediaCate::ExportTW3Delta(const std::wstring& folder) { return _Export(true, folder); }

bool CXMediaCate::CreateEmptyDelta(const std::wstring& file) {
  if (m_kind.boot) {
    const _VKT_FILE_CONTEXT* context = GetParentContext();
    const std::wstring folder =
        (context ? plat::toNativeSeparators(plat::fromField(context->deltaFolder, 1024)) : std::wstring()) +
        L"/project/boot";
    plat::createDirectories(folder);
    for (CXResBase* child : m_children) child->CreateEmptyDelta(folder + L"/" + titleOf(child->GetFilePath(VKT_KIND_ACTIVE)) + L".xml");
    _SaveDelta(file);
    OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, vkt::wformat(L": Create delta category %s file.\r\n", file), true);
    return true;
  }
  const std::wstring folder = folderOf(plat::toNativeSeparators(file)) + L"/" + m_kind.itemFolder;
  for (CXResBase* child : m_children) {
    if (file.empty()) continue;
    plat::createDirectories(folder);
    child->CreateEmptyDelta(folder + L"/" + titleOf(child->GetFilePath(VKT_KIND_ACTIVE)) + L".xml");
  }
  if (VKT_FAILED(ExportDelta(file))) return false;
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, vkt::wformat(L": Create customize category %s file.\r\n", file),
                true);
  return true;
}

CXResBase* CXMediaCate::CreateItem(const std::wstring& name, const std::wstring&) {
  if (m_kind.boot || !XIsValidNodeName(name) || GetChildByName(name)) return nullptr;
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  if (!context) return nullptr;
  CXResBase* item = m_creator((GetFullName() + L"\\" + name).c_str(), GetParentContext());
  if (!item) return nullptr;
  item->SetParent(this);
  const std::wstring folder =
      plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024)) + L"/project/" + m_kind.itemFolder;
  plat::createDirectories(folder);
  if (VKT_FAILED(item->_SaveBase(folder + L"/" + name + L".xml"))) {
    delete item;
    return nullptr;
  }
  std::wstring media;
  if (auto* mediaItem = dynamic_cast<IXMediaItem*>(item); mediaItem && mediaItem->GetMediaFolder(3, media) == VKT_SUCCESS)
    plat::createDirectories(media);
  AddChild(item, name);
  return item;
}
