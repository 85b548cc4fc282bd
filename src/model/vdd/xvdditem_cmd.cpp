// CXVDDItem: the commands of the view-definition editor (list, one record,
// compile options, the change list and save).
#include <cstring>

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "model/core/vkt_command_words.h"
#include "model/core/xchange_sides.h"
#include "model/solution/xlistcate.h"
#include "model/vdd/vkt_vdd_records.h"
#include "model/vdd/xvdditem.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Upper length, in wide characters, for a record ID read from a request's text argument. The
// entries of a change list have their own, shorter limit of 256.
constexpr std::size_t kVddTextUnits = 1024;

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The name relative to the folder as the editor's names run: a name inside
// the folder keeps its own separators after ".\" (the empty segment after
// "vdf" included), any other is made relative by the path layer.
std::wstring relativeName(const std::wstring& folder, const std::wstring& name) {
  // The separator test keeps a sibling folder out: with folder "C:\p_Res" the name
  // "C:\p_Res2\a.vdf" shares the prefix but is not inside. The size test comes first so that
  // name[folder.size()] exists. With that folder, "C:\p_Res/vdf//main/a.vdf" becomes
  // ".\vdf//main/a.vdf", the form kChangeSource takes apart.
  if (!folder.empty() && name.size() > folder.size() && name.compare(0, folder.size(), folder) == 0 &&
      isSeparator(name[folder.size()]))
    return L".\\" + name.substr(folder.size() + 1);
  std::wstring relative;
  if (!commMakeRelativePathW(folder, name, relative, 260)) return {};
  return relative;
}

}  // namespace

// Ties each command code to the kind of change it makes and to its handler. A new command needs
// its row here, with the right change kind; the two compile-option commands share one handler and
// differ just in the side their lambda passes.
XNodeCommands<CXVDDItem> CXVDDItem::Commands() {
  using C = CXVDDItem;
  using Call = XCommandCall;
  // Static, so that the rows outlive the call that hands them out.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_VDDITEM_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_VDDITEM_SAVE), XChange::kSave, [](C& c, const Call&) { return c.Save(nullptr); }},
      {VKT_CMD_CODE(VKT_CMD_VDDITEM_FILE_PATH), XChange::kNothing, &XForwardCommand<C, &C::_getFilePathCMD>},
      {VKT_CMD_CODE(VKT_CMD_VDDITEM_RECORD_LIST), XChange::kNothing, &XForwardCommand<C, &C::_getList>},
      {VKT_CMD_CODE(VKT_CMD_VDDITEM_RECORD), XChange::kNothing, &XForwardCommand<C, &C::_getRecord>},
      {VKT_CMD_CODE(VKT_CMD_VDDITEM_BASE_OPTIONS), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordCO(call.request, call.reply, call.size, Side::Base); }},
      {VKT_CMD_CODE(VKT_CMD_VDDITEM_DELTA_OPTIONS), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordCO(call.request, call.reply, call.size, Side::Delta); }},
      {VKT_CMD_CODE(VKT_CMD_VDDITEM_SYNC), XChange::kRecords, &XForwardCommand<C, &C::_syncRecord>},
  };
  return kRows;
}

VKT_RESULT CXVDDItem::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatch(Commands(), *this, {request, reply, replySize}, L"CXVDDItem::_ExcueteCMD");
}
std::optional<XCommandInfo> CXVDDItem::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXSourceItem>(*this, op);
}
std::vector<std::uint32_t> CXVDDItem::CommandOps() const { return XCommandOps<CXSourceItem>(*this); }

// Replies with the IDs in the order of m_order, the list that the add and move changes edit, not
// in the key order of the record map.
VKT_RESULT CXVDDItem::_getList(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  return _WriteTextList(reply, replySize, std::vector<std::wstring>(m_order.begin(), m_order.end()));
}

// The request's text is the record ID and the side comes from the command's row in Commands. An
// unknown ID fails; a known record without options on that side still replies, with an empty list.
VKT_RESULT CXVDDItem::_getRecordCO(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize, Side mode) {
  const CXVDDRecord* record = GetRecord(plat::fromField(vktArgText(*request), kVddTextUnits));
  if (!record) return VKT_ERR_UNSUCCESSFUL;
  std::vector<std::wstring> options;
  record->GetCompileOptionList(mode, options);
  return _WriteTextList(reply, replySize, options);
}

// Fills one fixed-size structure from both sides of the record. A media or header name that cannot
// be formed leaves its field empty instead of failing the command.
VKT_RESULT CXVDDItem::_getRecord(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  const std::wstring id = plat::fromField(vktArgText(*request), kVddTextUnits);
  const CXVDDRecord* record = GetRecord(id);
  if (!record) return VKT_ERR_UNSUCCESSFUL;
  // The structure goes behind the reply's header, so the buffer must hold that offset plus the
  // whole structure. Checking here means a short buffer gets no partial record.
  if (!reply || replySize < VKT_REPLY_RECORDS_OFFSET + sizeof(_VKT_VDD_ITEMINFO)) return VKT_ERR_BUFFER_TOO_SMALL;
  // Value-initialized, because several fields below are filled on a condition and the whole
  // structure is copied to the caller.
  _VKT_VDD_ITEMINFO info{};
  plat::copyToField(info.id, 256, id);
  auto value = [&](Side mode, const wchar_t* name) {
    std::wstring text;
    record->GetAttribute(mode, name, text);
    return text;
  };
  // The media names keep an empty segment after "vdf": the set-media change
  // counts its separators to find the media folder again.
  auto media = [&](Side side, WCHAR* field) {
    std::wstring root;
    if (!_MediaFolder(side, root)) return;
    plat::copyToField(field, 512, root + L"/vdf//" + value(side, L"path") + L"/" + value(side, L"file"));
  };
  auto header = [&](Side mode, WCHAR* field) {
    if (const std::wstring file = _HeaderFile(*record, mode); !file.empty()) plat::copyToField(field, 512, file);
  };
  // The two sides use different tests: the base name needs a stored base path, while the delta
  // name depends on _HasDeltaMedia.
  if (!value(Side::Base, L"path").empty()) media(Side::Base, info.baseFile);
  header(Side::Base, info.baseHeader);
  if (_HasDeltaMedia(*record)) media(Side::Delta, info.deltaFile);
  header(Side::Delta, info.deltaHeader);
  plat::copyToField(info.insertAfter, 256, record->GetInsertAfter());
  info.disabled = record->IsDisabled() ? 1 : 0;
  std::memcpy(vktReplyRecords(reply), &info, sizeof(info));
  return VKT_SUCCESS;
}

// Names the side and the record ID each entry of a sync request touches, without applying
// anything. Most actions take the side from the number in text3; enable, disable and rename have
// it set here, as their entries carry none.
CXResBase::ChangeSides CXVDDItem::SidesOfChange(const _VKT_CMD_REQUEST& request) const {
  return XSidesOfList<_VKT_VDD_SYNCINFO>(request, VKT_CMD_VDDITEM_SYNC, [this](const _VKT_VDD_SYNCINFO& entry) {
    const std::wstring id = plat::fromField(entry.id, 256);
    std::optional<Side> side = SideFromNumber(entry.text3[0]);
    // A switch on or off is the customer's; an ID is the base record's,
    // unless the customer added the record.
    if (entry.action == kChangeEnable || entry.action == kChangeDisable) side = Side::Delta;
    // A record the customer added, found without a base part, is renamed on the delta side. A
    // record with a base part counts as base, and so does an ID that is not in the map.
    if (entry.action == kChangeRename) {
      const auto found = m_records.find(id);
      side = found != m_records.end() && !found->second->HasBase() ? Side::Delta : Side::Base;
    }
    return std::pair{side, id};
  });
}

// Applies a list of changes in the order given, so a later entry can refer to a record an earlier
// one added. A null list is accepted when the count is zero.
VKT_RESULT CXVDDItem::_syncRecord(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const auto* entries = static_cast<const _VKT_VDD_SYNCINFO*>(vktGetArgPointer(*request));
  if (!entries && request->argCount != 0) return VKT_ERR_UNSUCCESSFUL;
  // Both refusals look at the whole list before the loop starts, so a list with a forbidden delete
  // or rename has none of its entries applied.
  if (CXListCate::RefuseBaseDeletes(*this, {}, entries, request->argCount, kChangeDelete,
                                    [](const _VKT_VDD_SYNCINFO& entry) { return SideFromNumber(entry.text3[0]); }) ||
      CXListCate::RefuseRenames(*this, {}, entries, request->argCount, kChangeRename))
    return VKT_ERR_UNSUCCESSFUL;
  for (std::uint32_t i = 0; i < request->argCount; ++i) {
    const _VKT_VDD_SYNCINFO& entry = entries[i];
    // Changes of no side (enable, disable, rename) carry none.
    if (!_ApplyChange(entry.action, plat::fromField(entry.id, 256), plat::fromField(entry.text1, 256),
                      SideFromNumber(entry.text3[0])))
      return VKT_ERR_UNSUCCESSFUL;
  }
  return VKT_SUCCESS;
}

// Carries out one change on m_order and m_records, which must keep naming the same IDs. True means
// applied or knowingly ignored; false stops _syncRecord and fails the command. The meaning of text
// depends on the action: a new ID, an anchor ID, a file name or a compile option.
bool CXVDDItem::_ApplyChange(std::uint32_t action, const std::wstring& id, const std::wstring& text,
                             std::optional<Side> side) {
  if (action == kChangeAddBefore || action == kChangeAddAfter) {
    if (side != Side::Base && side != Side::Delta) return false;
    // Adding an ID that exists is accepted without a change, so the list gets no second entry for
    // it.
    if (text.empty() || GetRecord(text)) return true;
    auto record = std::make_unique<CXVDDRecord>();
    record->SetAttribute(Side::Base, L"id", text);
    if (side == Side::Delta) record->SetInsertAfter(id);
    // With the order A, B, adding X before B gives A, X, B and adding it after B gives A, B, X. An
    // anchor that is not found puts X at the end.
    auto anchor = _FindNoCase(id);
    if (anchor == m_order.end())
      m_order.push_back(text);
    else
      m_order.insert(action == kChangeAddBefore ? anchor : anchor + 1, text);
    m_records.emplace(text, std::move(record));
    return true;
  }
  // Relies on the action codes being numbered without a gap in meaning from kChangeAddBefore to
  // kChangeRemoveOption. A code outside that range is ignored before the record is looked up; a
  // code inside it needs an existing record.
  if (action < kChangeAddBefore || action > kChangeRemoveOption) return true;
  CXVDDRecord* record = GetRecord(id);
  if (!record) return false;
  switch (action) {
    case kChangeDelete: {
      if (side != Side::Base && side != Side::Delta) return false;
      // The names are read before anything is removed, since the steps below erase the record or
      // clear these values.
      std::wstring folder, file;
      record->GetAttribute(*side, L"path", folder);
      record->GetAttribute(*side, L"file", file);
      std::wstring vdf;
      // The media file goes with the next successful save, and only from
      // inside the global project's vdf folder.
      if (!file.empty() && (!_IsPAVOStudioBuildEnabled() || side == Side::Delta) && _MediaFolder(*side, vdf)) {
        const std::wstring media = _MediaFile(*side, folder, file);
        // The media file must lie strictly below the vdf folder: a name that resolves to the
        // folder itself, or to a place outside it, is not noted for deletion.
        if (!media.empty() && plat::isSameOrInside(vdf + L"/vdf", media) && !plat::isSamePath(vdf + L"/vdf", media))
          m_pendingDeletes.Note({{id, media}});
      }
      std::wstring baseFile;
      record->GetAttribute(Side::Base, L"file", baseFile, false);
      // Deleting the base side, or a record that has no base file, removes the record from the
      // list and the map. Deleting the delta side of a record with a base file clears just the
      // customer's values and options, so the base record shows again.
      if (side == Side::Base || baseFile.empty()) {
        auto pos = _FindExact(id);
        if (pos != m_order.end()) m_order.erase(pos);
        // The erase destroys the record, so the record pointer must not be used after it.
        m_records.erase(id);
      } else {
        for (const wchar_t* name : kValueNames) record->RemoveAttribute(Side::Delta, name);
        record->ClearCompileOptions(Side::Delta);
      }
      return true;
    }
    case kChangeEnable:
      // Enabling also drops the customer's media file, header file and compile options, which
      // leaves the record on its base values for them. Disabling drops the two file names but
      // keeps the options.
      record->SetDisabled(false);
      record->RemoveAttribute(Side::Delta, L"file");
      record->RemoveAttribute(Side::Delta, L"hfile");
      record->ClearCompileOptions(Side::Delta);
      return true;
    case kChangeDisable:
      record->SetDisabled(true);
      record->RemoveAttribute(Side::Delta, L"file");
      record->RemoveAttribute(Side::Delta, L"hfile");
      return true;
    case kChangeRename: {
      // Every ID stays once in the list and names one record.
      if (text.empty() || (text != id && GetRecord(text))) return false;
      if (text == id) return true;
      auto pos = _FindExact(id);
      if (pos != m_order.end()) *pos = text;
      // Extracting the node changes the key without copying or destroying the record. The list
      // entry, the map key and the "id" attribute must all get the new name, because GenHeader and
      // Link fail on a record whose attribute differs from its list ID.
      auto node = m_records.extract(id);
      node.key() = text;
      node.mapped()->SetAttribute(Side::Base, L"id", text);
      m_records.insert(std::move(node));
      _SortOrder();
      return true;
    }
    case kChangeSource: {
      // A number that names no side sets no side's file.
      std::wstring folder;
      if (!side || !_MediaFolder(*side, folder)) return true;
      const std::wstring relative = relativeName(plat::cutUtf16(folder, 259), text);
      // No relative name means no file: the side's file attribute is cleared and its path stays as
      // it was.
      if (relative.empty()) {
        record->SetAttribute(*side, L"file", L"");
        return true;
      }
      std::size_t last = relative.find_last_of(L"\\/");
      if (last == std::wstring::npos) return true;
      record->SetAttribute(*side, L"file", relative.substr(last + 1));
      // The folder starts after the third separator. In ".\vdf//main/a.vdf" the separators at 1, 5
      // and 6 are counted and the last is at 11, so the path is the four characters from 7,
      // "main", and the file is "a.vdf". With fewer than three separators before the last one, the
      // path attribute keeps its value.
      std::size_t third = std::wstring::npos;
      int seen = 0;
      for (std::size_t p = 0; p < last; ++p)
        if (isSeparator(relative[p]) && ++seen == 3) {
          third = p;
          break;
        }
      if (third != std::wstring::npos)
        record->SetAttribute(*side, L"path", relative.substr(third + 1, last - third - 1));
      return true;
    }
    // Stores the header relative to the side's context folder, split at the last backslash:
    // ".\inc\view.h" gives hpath ".\inc" and hfile "view.h". A name that cannot be made relative,
    // or has no backslash, is accepted without a change.
    case kChangeHeader: {
      std::wstring relative;
      if (!side) return true;
      if (!commMakeRelativePathW(_ContextFolder(side == Side::Base ? Side::Base : Side::Delta), text,
                                 relative, 260))
        return true;
      const std::size_t cut = relative.rfind(L'\\');
      if (cut == std::wstring::npos) return true;
      record->SetAttribute(*side, L"hpath", relative.substr(0, cut));
      record->SetAttribute(*side, L"hfile", relative.substr(cut + 1));
      return true;
    }
    case kChangeMove: {
      auto pos = _FindExact(id);
      if (pos == m_order.end()) return false;
      // Kept because the ID is taken out before its anchor is looked up. The order matters:
      // erasing invalidates deque iterators, and a record moved after itself then finds no anchor
      // and gets its old place back.
      const std::deque<std::wstring> before = m_order;
      m_order.erase(pos);
      auto anchor = _FindNoCase(text);
      if (anchor == m_order.end()) {
        // No anchor: nothing moves.
        m_order = before;
        return false;
      }
      // Moving A after C in A, B, C leaves B, C after the erase and B, C, A after this insert.
      m_order.insert(anchor + 1, id);
      if (side == Side::Delta) record->SetInsertAfter(text);
      return true;
    }
    case kChangeAddOption:
      // An option belongs to one side's list, so an entry whose number names no side is accepted
      // and ignored.
      if (side) record->AddCompileOption(*side, text, 1);
      return true;
    case kChangeRemoveOption:
      if (side) record->RemoveCompileOption(*side, text);
      return true;
    default:
      return true;
  }
}
