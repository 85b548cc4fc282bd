// CXThemeItem: the commands of the theme editor (lists, one record, compile
// options, the change list and save).
#include <cstring>

#include "libcommon/client_state.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/vkt_command_words.h"
#include "model/core/xchange_sides.h"
#include "model/solution/xlistcate.h"
#include "model/theme/vkt_theme_records.h"
#include "model/theme/xthemeitem.h"
#include "platform/text.h"

namespace {

// Units of an inline text of the request (terminator included).
constexpr std::size_t kThemeTextUnits = 1024;

// The inline argument holds two texts back to back, each 1024 units wide. This one starts at unit
// 0 and secondText at unit 1024, so changing the width shifts where the second text is read.
std::wstring firstText(const _VKT_CMD_REQUEST& request) { return plat::fromField(vktArgText(request), kThemeTextUnits); }
std::wstring secondText(const _VKT_CMD_REQUEST& request) {
  return plat::fromField(vktArgText(request) + kThemeTextUnits, kThemeTextUnits);
}

// The line refusing a change on the customize side that a theme item's
// customize file cannot hold: it only changes the files and compile options
// of the records of its base file, so a record added there, or one switched
// off, renamed or moved, would be answered and kept nowhere. Empty when
// `entries` hold none.
std::wstring customizeAddRefusal(const _VKT_THEME_SYNCINFO* entries, std::uint32_t count, const std::wstring& item) {
  // Null `entries` skips the loop and gives the empty text, which callers take as no refusal. The
  // first entry that breaks the rule decides the message, and later ones are not looked at.
  for (std::uint32_t i = 0; entries && i < count; ++i) {
    const _VKT_THEME_SYNCINFO& entry = entries[i];
    // The side of an entry is the number in text3[0]. Entries for other sides, or with a number
    // that is no side, pass here without a refusal.
    if (SideFromNumber(entry.text3[0]) != Side::Delta) continue;
    // An add carries the new record's ID in `value`, while the actions tested below name an
    // existing record in `id`, so the two messages read different fields.
    if (entry.action == CXSourceItem::kChangeAddBefore || entry.action == CXSourceItem::kChangeAddAfter)
      return plat::cutUtf16(
          vkt::wformat(L"[Error]: Cannot add the record %s to %s on the customize side: a theme item's customize "
                       L"file only changes the records of its base file. Add the record in the base project. "
                       L"Nothing was changed.",
                       plat::fromField(entry.value, 1024), item),
          VKT_MESSAGE_UNITS);
    if (entry.action == CXSourceItem::kChangeEnable || entry.action == CXSourceItem::kChangeDisable ||
        entry.action == CXSourceItem::kChangeRename || entry.action == CXSourceItem::kChangeMove)
      return plat::cutUtf16(
          vkt::wformat(L"[Error]: Cannot switch on or off, rename or move the record %s of %s on the customize side: "
                       L"a theme item's customize file only changes the files and compile options of the records "
                       L"of its base file. Nothing was changed.",
                       plat::fromField(entry.id, 256), item),
          VKT_MESSAGE_UNITS);
  }
  return {};
}

}  // namespace

XNodeCommands<CXThemeItem> CXThemeItem::Commands() {
  using C = CXThemeItem;
  using Call = XCommandCall;
  // Each row ties a command code to the kind of change it makes and to its handler.
  // XForwardCommand serves the handlers that take request, reply and size. The lambdas serve the
  // rest: Save takes a null argument, and the two options commands share _getRecordCO and differ
  // only in the side they pass.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_THEMEITEM_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_THEMEITEM_SAVE), XChange::kSave, [](C& c, const Call&) { return c.Save(nullptr); }},
      {VKT_CMD_CODE(VKT_CMD_THEMEITEM_FILE_PATH), XChange::kNothing, &XForwardCommand<C, &C::_getFilePathCMD>},
      {VKT_CMD_CODE(VKT_CMD_THEMEITEM_RECORD_LIST), XChange::kNothing, &XForwardCommand<C, &C::_getRecordList>},
      {VKT_CMD_CODE(VKT_CMD_THEMEITEM_RECORD), XChange::kNothing, &XForwardCommand<C, &C::_getRecord>},
      {VKT_CMD_CODE(VKT_CMD_THEMEITEM_BASE_OPTIONS), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordCO(call.request, call.reply, call.size, Side::Base); }},
      {VKT_CMD_CODE(VKT_CMD_THEMEITEM_DELTA_OPTIONS), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordCO(call.request, call.reply, call.size, Side::Delta); }},
      {VKT_CMD_CODE(VKT_CMD_THEMEITEM_SYNC), XChange::kRecords, &XForwardCommand<C, &C::_syncRecord>},
      {VKT_CMD_CODE(VKT_CMD_THEMEITEM_THEME_LIST), XChange::kNothing, &XForwardCommand<C, &C::_getThemeList>},
      {VKT_CMD_CODE(VKT_CMD_THEMEITEM_NODE_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getNodeInfoCMD>},
  };
  return kRows;
}

VKT_RESULT CXThemeItem::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatch(Commands(), *this, {request, reply, replySize}, L"CXThemeItem::_ExcueteCMD");
}
std::optional<XCommandInfo> CXThemeItem::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXSourceItem>(*this, op);
}
std::vector<std::uint32_t> CXThemeItem::CommandOps() const { return XCommandOps<CXSourceItem>(*this); }

// The first text names the theme. An empty one asks for the records of the whole item, joined in
// the order of m_themeList, and an ID held by two themes is then listed twice.
VKT_RESULT CXThemeItem::_getRecordList(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  const std::wstring theme = firstText(*request);
  std::vector<std::wstring> ids;
  auto take = [&](const std::wstring& name) {
    // A name without a group adds nothing, so an unknown theme is answered with an empty list
    // instead of an error.
    if (CXThemeGroup* group = GetGroup(name))
      for (const std::wstring& id : group->GetRecordIDList()) ids.push_back(id);
  };
  if (theme.empty()) {
    for (const std::wstring& name : m_themeList) take(name);
  } else {
    take(theme);
  }
  return _WriteTextList(reply, replySize, ids);
}

VKT_RESULT CXThemeItem::_getThemeList(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  return _WriteTextList(reply, replySize, m_themeList);
}

// Takes the theme from the first text and the record ID from the second, then answers with one
// fixed-size structure holding the file and header names of both sides.
VKT_RESULT CXThemeItem::_getRecord(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  CXThemeGroup* group = GetGroup(firstText(*request));
  if (!group) return VKT_ERR_UNSUCCESSFUL;
  // The structure goes behind the reply's header, so the buffer must hold that offset as well as
  // the structure itself. Testing it here means nothing is written to a short buffer.
  if (!reply || replySize < VKT_REPLY_RECORDS_OFFSET + sizeof(_VKT_THEME_ITEMINFO)) return VKT_ERR_BUFFER_TOO_SMALL;
  const std::wstring id = secondText(*request);
  // Zeroed at the start because some fields are filled only under a condition: a record without
  // customize data leaves deltaFile and deltaHeader empty.
  _VKT_THEME_ITEMINFO info{};
  std::wstring value;
  group->GetRecordAttribute(id, Side::Base, L"id", value);
  plat::copyToField(info.id, 256, value);
  // Folder and file name are kept as separate attributes, so each name in the answer is joined
  // from a pair: path with file for the source, hpath with hfile for the header.
  auto side = [&](Side mode, WCHAR* fileField, WCHAR* headerField) {
    std::wstring path, file, hpath, hfile;
    group->GetRecordAttribute(id, mode, L"path", path);
    group->GetRecordAttribute(id, mode, L"file", file);
    group->GetRecordAttribute(id, mode, L"hpath", hpath);
    group->GetRecordAttribute(id, mode, L"hfile", hfile);
    plat::copyToField(fileField, 512, _AbsoluteName(path, file));
    plat::copyToField(headerField, 512, _AbsoluteName(hpath, hfile));
  };
  side(Side::Base, info.baseFile, info.baseHeader);
  if (group->RecordHasDelta(id)) side(Side::Delta, info.deltaFile, info.deltaHeader);
  // Cut to 255 units so that the 256-unit field keeps room for its terminator.
  if (const std::wstring* after = group->GetRecordInsertAfter(id))
    plat::copyToField(info.insertAfter, 256, plat::cutUtf16(*after, 255));
  info.disabled = group->IsRecordDisabled(id) ? 1 : 0;
  std::memcpy(vktReplyRecords(reply), &info, sizeof(info));
  return VKT_SUCCESS;
}

// `mode` comes from the command's row in Commands(), not from the request, so one handler answers
// for both the base and the customize options.
VKT_RESULT CXThemeItem::_getRecordCO(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize, Side mode) {
  CXThemeGroup* group = GetGroup(firstText(*request));
  if (!group) return VKT_ERR_UNSUCCESSFUL;
  std::vector<std::wstring> options;
  group->GetRecordCompileOptionList(secondText(*request), mode, options);
  return _WriteTextList(reply, replySize, options);
}

// Reports which sides and record IDs a change list touches, without changing the item. It uses the
// same refusal test as _syncRecord, so both give the same answer for the same list.
CXResBase::ChangeSides CXThemeItem::SidesOfChange(const _VKT_CMD_REQUEST& request) const {
  ChangeSides sides =
      XSidesOfList<_VKT_THEME_SYNCINFO>(request, VKT_CMD_THEMEITEM_SYNC, [](const _VKT_THEME_SYNCINFO& entry) {
        return std::pair{SideFromNumber(entry.text3[0]), plat::fromField(entry.id, 256)};
      });
  // The refusal concerns customize entries only, so a list without them needs no second pass.
  if (sides.customize)
    sides.refusal = customizeAddRefusal(static_cast<const _VKT_THEME_SYNCINFO*>(vktGetArgPointer(request)),
                                        request.argCount, m_fullName);
  return sides;
}

// Here the theme is in the second text, unlike in the read commands, which take it from the first.
// The tests ahead of the loop look at the whole list before any entry is applied.
VKT_RESULT CXThemeItem::_syncRecord(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const std::wstring theme = secondText(*request);
  const auto* entries = static_cast<const _VKT_THEME_SYNCINFO*>(vktGetArgPointer(*request));
  // A null list is accepted when the count is 0: the loop then does not run and the command
  // succeeds.
  if (!entries && request->argCount != 0) return VKT_ERR_UNSUCCESSFUL;
  if (CXListCate::RefuseBaseDeletes(*this, theme, entries, request->argCount, kChangeDelete,
                                    [](const _VKT_THEME_SYNCINFO& entry) { return SideFromNumber(entry.text3[0]); }))
    return VKT_ERR_UNSUCCESSFUL;
  // Must stay ahead of the loop, because the message tells the user that nothing was changed.
  if (const std::wstring refused = customizeAddRefusal(entries, request->argCount, m_fullName); !refused.empty()) {
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR, refused, true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  for (std::uint32_t i = 0; i < request->argCount; ++i) {
    const _VKT_THEME_SYNCINFO& entry = entries[i];
    const std::wstring id = plat::fromField(entry.id, 256);
    const std::wstring value = plat::fromField(entry.value, 1024);
    // Empty when the number is no side. Each case below has to deal with that itself before it
    // dereferences `mode`.
    const std::optional<Side> mode = SideFromNumber(entry.text3[0]);
    // Looked up again for each entry, since an earlier add in the same list may have created the
    // group. A list can thus add a record to a new theme and then set its source file.
    CXThemeGroup* group = GetGroup(theme);
    switch (entry.action) {
      case kChangeAddBefore:
      case kChangeAddAfter: {
        // An empty `mode` also compares unequal to Side::Base, so an entry without a valid side
        // fails here too.
        if (mode != Side::Base) return VKT_ERR_UNSUCCESSFUL;
        if (!group) {
          // The first add to a theme sets up its group with the base attributes `name` and
          // `option`. This comes before the test of `value`, so an add with an empty ID still
          // leaves the group in place.
          group = &_GroupFor(theme);
          group->SetAttribute(Side::Base, L"name", theme);
          group->SetAttribute(Side::Base, L"option", L"true");
        }
        // An ID the group holds is skipped: the list keeps each ID once.
        if (value.empty() || group->HasRecord(value)) break;
        auto record = std::make_unique<CXThemeRecord>();
        record->SetAttribute(Side::Base, L"id", value);
        group->AddRecord(std::move(record));
        break;
      }
      case kChangeDelete: {
        if (!group || !group->HasRecord(id)) return VKT_ERR_UNSUCCESSFUL;
        if (mode == Side::Base) {
          group->RemoveRecord(id);
        } else if (mode == Side::Delta) {
          std::wstring baseFile;
          group->GetRecordAttribute(id, Side::Base, L"file", baseFile);
          // On the customize side the base file name decides. A record without one has nothing in
          // the base to fall back on and goes entirely. Otherwise only its customize values and
          // options are cleared, and the base record stays.
          if (baseFile.empty()) {
            group->RemoveRecord(id);
          } else {
            for (const wchar_t* name : kValueNames) group->RemoveRecordAttribute(id, Side::Delta, name);
            group->GetRecord(id)->ClearCompileOptions(Side::Delta);
          }
        } else {
          return VKT_ERR_UNSUCCESSFUL;
        }
        break;
      }
      case kChangeSource:
      case kChangeHeader: {
        if (!group) return VKT_ERR_UNSUCCESSFUL;
        std::wstring relative;
        if (!commMakeRelativePathW(_BaseFolder(), value, relative, 260)) break;
        // Splits at the last backslash: `img\sub\a.rs` has it at index 7, giving the folder
        // `img\sub` and the file `a.rs`. Without a backslash, a known record or a side, the entry
        // is skipped and the list goes on.
        const std::size_t cut = relative.rfind(L'\\');
        if (cut == std::wstring::npos || !group->HasRecord(id) || !mode) break;
        const bool source = entry.action == kChangeSource;
        group->SetRecordAttribute(id, *mode, source ? L"path" : L"hpath", relative.substr(0, cut));
        group->SetRecordAttribute(id, *mode, source ? L"file" : L"hfile", relative.substr(cut + 1));
        break;
      }
      case kChangeAddOption:
      case kChangeRemoveOption: {
        CXThemeGroup* holder = nullptr;
        // Option entries do not use the request's theme. The first theme in m_themeList order that
        // holds the ID takes the change, so that order matters when two themes share an ID.
        for (const std::wstring& name : m_themeList) {
          CXThemeGroup* candidate = GetGroup(name);
          if (candidate && candidate->HasRecord(id)) {
            holder = candidate;
            break;
          }
        }
        if (!holder) break;
        if (entry.action == kChangeAddOption) {
          // Adding is strict and removing is lenient: an add without a valid side, or one the
          // group rejects, ends the command with an error, while a removal without a side does
          // nothing.
          if (!mode || !holder->AddRecordCompileOption(id, *mode, value, 1)) return VKT_ERR_UNSUCCESSFUL;
        } else if (mode) {
          holder->RemoveRecordCompileOption(id, *mode, value);
        }
        break;
      }
      // An action without a case changes nothing and does not fail the list.
      default:
        break;
    }
  }
  return VKT_SUCCESS;
}
