// CXLangCate in a customer project: what its change lists change, as the
// customize files keep it (the gate of the project refuses the rest by its
// line before anything changes), what of it did not load, and the first
// customization of a table.
//
// What the customize files keep: the category file holds the labels with
// customize data (a description or compile options of that side: the
// customer's own labels, and base labels it changed) with their reference
// and parameters, the base labels it switches off, and the layouts with a
// customize part (the customize font and, with it, customize rows); a table's
// customize file holds its non-empty customize strings. A label's ID, place,
// reference and parameters, and a layout's name, are the base file's for a
// base label or layout.
#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>

#include "libcommon/comm_folder_of.h"
#include "libcommon/comm_paths.h"
#include "libcommon/lang_id.h"
#include "libcommon/str_util.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "libcommon/xmldom_in_place.h"
#include "model/core/xchange_sides.h"
#include "model/core/xml_holders.h"
#include "model/lang/lang_text.h"
#include "model/lang/xlangcate.h"
#include "model/solution/xresgroup.h"
#include "platform/fs.h"
#include "platform/text.h"

// Named: the model's sources are compiled as unity units.
namespace lang_customer {

using Change = std::pair<std::optional<Side>, std::wstring>;

constexpr std::size_t kLabelIdChars = 256;

const _VKT_LANG_SYNCINFO* entriesOf(const _VKT_CMD_REQUEST& request, std::uint32_t& count) {
  const auto* entries = static_cast<const _VKT_LANG_SYNCINFO*>(vktGetArgPointer(request));
  count = entries ? request.argCount : 0;
  return entries;
}

// The side an entry's side number changes on a record: the active side is
// the customize side where the record has customize data; "both" and a
// number that names no side change none.
std::optional<Side> sideReached(std::optional<Side> side, bool hasDelta) {
  if (side == Side::Active) return hasDelta ? Side::Delta : Side::Base;
  if (side == Side::Both) return std::nullopt;
  return side;
}

std::wstring refused(const std::wstring& text) { return plat::cutUtf16(text, VKT_MESSAGE_UNITS); }

}  // namespace lang_customer

// ----- change lists ----------------------------------------------------------------------------

CXResBase::ChangeSides CXLangCate::SidesOfChange(const _VKT_CMD_REQUEST& request) const {
  if (request.command == VKT_CMD_LANGCATE_SYNC_LAYOUT) return _SidesOfLayoutChange(request);
  if (request.command == VKT_CMD_LANGCATE_SYNC_COMMON) return _SidesOfLabelChange(request, false);
  if (request.command == VKT_CMD_LANGCATE_SYNC_NT) return _SidesOfLabelChange(request, true);
  return {};
}

CXResBase::ChangeSides CXLangCate::_SidesOfLabelChange(const _VKT_CMD_REQUEST& request, bool nt) const {
  const CLabelList& list = nt ? m_ntLabels : m_commonLabels;
  const std::int32_t type = nt ? VKT_LANG_TYPE_NT : VKT_LANG_TYPE_COMMON;
  std::uint32_t count = 0;
  const _VKT_LANG_SYNCINFO* entries = lang_customer::entriesOf(request, count);
  // The last entry that gives a label customize data of its own (the
  // editor's add sends the label, then its description), by label.
  std::unordered_map<std::wstring, std::uint32_t> describedAt;
  for (std::uint32_t k = 0; k < count; ++k) {
    const _VKT_LANG_SYNCINFO& entry = entries[k];
    if (SideFromNumber(entry.labelSide[0]) != Side::Delta) continue;
    if (entry.action == VKT_LANG_ACT_ADD_OPTION || (entry.action == VKT_LANG_ACT_DESCRIPTION && entry.text[0] != 0))
      describedAt[plat::fromField(entry.id, lang_customer::kLabelIdChars)] = k;
  }
  const auto describedLater = [&](std::uint32_t from, const std::wstring& id) {
    const auto found = describedAt.find(id);
    return found != describedAt.end() && found->second > from;
  };
  // Whether a table of the type (a non-native one for a clear) has a base
  // text of `id` that an empty customize text would hide.
  const auto tableHidingBase = [&](const std::wstring& id, bool clear) {
    for (const CXResBase* child : m_children) {
      const auto* item = dynamic_cast<const CXLangItem*>(child);
      if (!item || item->GetLangType() != type || (clear && item->IsNative())) continue;
      if (const CLabelRecord* record = item->GetLabelRecord(id); record && CXLangItem::EmptyTextHidesBase(*record))
        return true;
    }
    return false;
  };
  // Whether a table of the type holds a customize text of `id`.
  const auto tableCustomizing = [&](const std::wstring& id) {
    for (const CXResBase* child : m_children) {
      const auto* item = dynamic_cast<const CXLangItem*>(child);
      std::wstring text;
      const CLabelRecord* record = item && item->GetLangType() == type ? item->GetLabelRecord(id) : nullptr;
      if (record && record->GetAttribute(Side::Delta, L"string", text, false) && !LangText_isEmpty(text)) return true;
    }
    return false;
  };
  std::wstring refusal;
  std::uint32_t at = 0;
  ChangeSides sides = XSidesOfList<
      _VKT_LANG_SYNCINFO>(request, request.command, [&](const _VKT_LANG_SYNCINFO& entry) -> lang_customer::Change {
    const std::uint32_t index = at++;
    const std::wstring id = plat::fromField(entry.id, lang_customer::kLabelIdChars);
    const std::wstring text = plat::fromField(entry.text, VKT_LANG_TEXT_UNITS);
    const std::optional<Side> side = SideFromNumber(entry.labelSide[0]);
    const CLabelData* label = list.GetLabel(id);
    // A label the customer project added itself: no base side, not a
    // base label switched off.
    const bool own = label && !label->HasBase() && !label->IsDisabled();
    const auto refuse = [&](const std::wstring& line) -> lang_customer::Change {
      if (refusal.empty()) refusal = lang_customer::refused(line);
      return {std::nullopt, id};
    };
    switch (entry.action) {
      case VKT_LANG_ACT_ADD_BEFORE:
      case VKT_LANG_ACT_ADD_AFTER: {
        // An ID the list holds is not added again.
        if (text.empty() || list.HasLabel(text)) return {std::nullopt, text};
        if (side != Side::Delta) return {Side::Base, text};
        if (!describedLater(index, text))
          return refuse(vkt::wformat(
              L"[Error]: Cannot add the label %s to %s on the customize side without a customize description: "
              L"the customize file keeps a label of the customer project's own by its description and "
              L"options. Give it its description in the same change. Nothing was changed.",
              text, m_fullName));
        return {Side::Delta, text};
      }
      // A label's ID, place, reference and parameters are its table's list.
      case VKT_LANG_ACT_REMOVE:
        if (!label) return {std::nullopt, id};
        // The editor's delete of a base label's customize side would take
        // the whole label (and every table's strings of it) out of view.
        if (!own && side == Side::Delta)
          return refuse(vkt::wformat(
              L"[Error]: Cannot delete the label %s of %s: it is a base label, which only the base project deletes. "
              L"To take back what the customer project changed of it, empty its customize description. Nothing "
              L"was changed.",
              id, m_fullName));
        return {own ? Side::Delta : Side::Base, id};
      case VKT_LANG_ACT_RENAME:
        if (!label || text.empty() || text == id || list.HasLabel(text)) return {std::nullopt, id};
        return {own ? Side::Delta : Side::Base, id};
      case VKT_LANG_ACT_CLEAR_PARAMS:
      case VKT_LANG_ACT_ADD_PARAM:
        if (!label) return {std::nullopt, id};
        return {own ? Side::Delta : Side::Base, id};
      case VKT_LANG_ACT_SET_REFERENCE: {
        if (!label) return {std::nullopt, id};
        if (label->refId == text) {
          // The reference stays; the tables copy the referred string
          // on the entry's side.
          if (text.empty()) return {std::nullopt, id};
          return {lang_customer::sideReached(side, own), id};
        }
        if (!own) return {Side::Base, id};
        if (nt)
          return refuse(
              vkt::wformat(L"[Error]: Cannot change the reference of the label %s of %s: the customize file keeps no "
                           L"reference of a no-translation label of the customer project's own. Nothing was changed.",
                           id, m_fullName));
        return {Side::Delta, id};
      }
      // Switching a base label off or on is the customer's; a label
      // with customize data is not switched off (the list refuses it).
      case VKT_LANG_ACT_ENABLE:
        return {label && label->IsDisabled() ? std::optional<Side>(Side::Delta) : std::nullopt, id};
      case VKT_LANG_ACT_DISABLE:
        if (!label || label->IsDisabled()) return {std::nullopt, id};
        if (label->HasDelta())
          return refuse(vkt::wformat(
              L"[Error]: Cannot switch off the label %s of %s: %s, and a customize file switches off only a "
              L"base label it changes nothing else of. Nothing was changed.",
              id, m_fullName,
              own ? L"it is the customer project's own label (delete it instead)"
                  : L"the customer project changed its description or options (take those back first)"));
        return {Side::Delta, id};
      case VKT_LANG_ACT_DESCRIPTION: {
        if (!label) return {std::nullopt, id};
        const std::optional<Side> reached = lang_customer::sideReached(side, label->HasDelta());
        std::vector<std::wstring> options;
        if (reached == Side::Delta && own && text.empty() && label->GetCompileOptionList(Side::Delta, options) == 0)
          return refuse(vkt::wformat(
              L"[Error]: Cannot take the description of the label %s of %s: the customize file keeps a label "
              L"of the customer project's own by its description, and without one the label would be gone "
              L"after the next open. Delete the label instead, or give it another description. Nothing was changed.",
              id, m_fullName));
        return {reached, id};
      }
      case VKT_LANG_ACT_ADD_OPTION:
      case VKT_LANG_ACT_REMOVE_OPTION:
        if (!label) return {std::nullopt, id};
        return {lang_customer::sideReached(side, label->HasDelta()), id};
      // The strings of the tables of the list's type.
      case VKT_LANG_ACT_SET_STRING:
      case VKT_LANG_ACT_CLEAR_TRANSLATION: {
        const bool clear = entry.action == VKT_LANG_ACT_CLEAR_TRANSLATION;
        const std::optional<Side> reached = lang_customer::sideReached(side, own);
        // An empty text takes the tables' customize texts back: none,
        // nothing changes.
        if (!clear && text.empty() && reached == Side::Delta && !tableCustomizing(id)) return {std::nullopt, id};
        // An empty text takes the customize text back; the empty string
        // itself cannot stand over a base text in a customize file.
        const bool emptied = clear || (!text.empty() && LangText_isEmpty(text));
        if (reached == Side::Delta && emptied)
          if (tableHidingBase(id, clear)) return refuse(CXLangItem::EmptyTextRefusal(id, m_fullName));
        return {reached, id};
      }
      default: return {std::nullopt, id};
    }
  });
  if (sides.refusal.empty()) sides.refusal = refusal;
  return sides;
}

std::wstring CXLangCate::_BaseLabelOfLayout(const std::wstring& layout) const {
  for (const CLabelList* list : {&m_commonLabels, &m_ntLabels})
    for (const std::wstring& id : list->GetIds()) {
      const CLabelData* label = list->GetLabel(id);
      if (label == nullptr || (!label->HasBase() && !label->IsDisabled())) continue;
      if (LangId_hasSegment(id, layout) || (!label->refId.empty() && LangId_hasSegment(label->refId, layout)))
        return id;
    }
  return {};
}

CXResBase::ChangeSides CXLangCate::_SidesOfLayoutChange(const _VKT_CMD_REQUEST& request) const {
  // The layouts the list gives a customize font before a later entry.
  std::set<std::wstring> customizedBefore;
  std::wstring refusal;
  ChangeSides sides = XSidesOfList<_VKT_LANG_SYNCINFO>(
      request, request.command, [&](const _VKT_LANG_SYNCINFO& entry) -> lang_customer::Change {
        const std::wstring name = plat::fromField(entry.id, lang_customer::kLabelIdChars);
        const std::wstring text = plat::fromField(entry.text, VKT_LANG_TEXT_UNITS);
        const std::optional<Side> side = SideFromNumber(entry.layoutSide);
        std::size_t index = 0;
        const CLangLayout* layout = FindLayout(name, index) ? &m_layouts[index] : nullptr;
        const bool customized = layout && (layout->HasDelta() || customizedBefore.count(name) != 0);
        const bool own = layout && !layout->HasBase();
        // A rename or delete of the layout renames or deletes the labels
        // named after it, in the list and in every table.
        const auto wholeLayout = [&]() -> lang_customer::Change {
          if (!own) return {Side::Base, name};
          if (const std::wstring label = _BaseLabelOfLayout(name); !label.empty()) return {Side::Base, label};
          return {Side::Delta, name};
        };
        switch (entry.action) {
          case VKT_LANG_ACT_LAYOUT_SET: {
            // A new layout on the customize side is the customer's own.
            const std::optional<Side> reached = layout ? lang_customer::sideReached(side, customized) : side;
            if (reached != Side::Delta) return {Side::Base, name};
            customizedBefore.insert(name);
            return {Side::Delta, name};
          }
          case VKT_LANG_ACT_LAYOUT_RENAME:
            if (!layout || text.empty()) return {std::nullopt, name};
            return wholeLayout();
          case VKT_LANG_ACT_LAYOUT_DELETE:
            if (!layout || (side != Side::Base && side != Side::Delta)) return {std::nullopt, name};
            // Of a base layout the customize side goes alone.
            if (side == Side::Delta && layout->HasBase())
              return {customized ? std::optional<Side>(Side::Delta) : std::nullopt, name};
            return wholeLayout();
          case VKT_LANG_ACT_LAYOUT_FONT: {
            if (!layout) return {std::nullopt, name};
            const std::optional<Side> reached = lang_customer::sideReached(side, customized);
            if (reached == Side::Delta) customizedBefore.insert(name);
            return {reached, name};
          }
          case VKT_LANG_ACT_ROW_ADD:
          case VKT_LANG_ACT_ROW_REMOVE:
          case VKT_LANG_ACT_ROW_REPLACE: {
            if (!layout) return {std::nullopt, name};
            const std::optional<Side> reached = lang_customer::sideReached(side, customized);
            if (reached == Side::Delta && !customized && refusal.empty())
              refusal = lang_customer::refused(vkt::wformat(
                  L"[Error]: Cannot change the customize rows of the layout %s of %s: it has no customize font, "
                  L"and a customize file keeps a layout's customize rows only with its customize font. Give it "
                  L"its customize font first (in the same change). Nothing was changed.",
                  name, m_fullName));
            return {reached == Side::Delta && !customized ? std::nullopt : reached, name};
          }
          default: return {std::nullopt, name};
        }
      });
  if (sides.refusal.empty()) sides.refusal = refusal;
  return sides;
}

// ----- what did not load -----------------------------------------------------------------------

std::wstring CXLangCate::_CustomizeItemFile(const std::wstring& text) const {
  return plat::toNativeSeparators(commFolderOfW(plat::toNativeSeparators(GetFilePath(Side::Delta)))) + L"/lang/" +
         text + L".xml";
}

std::wstring CXLangCate::UnreadCustomizeFile(const CXResBase* item) const {
  if (!m_endedCustomizeLoad.empty()) return m_endedCustomizeLoad;
  if (!HasDeltaFile()) return {};
  for (const KeptItemLine& line : m_keptItems[1])
    if (item == nullptr || line.text.substr(0, line.text.find(L'.')) == item->GetName())
      return _CustomizeItemFile(line.text);
  return {};
}

// ----- the first customization of a table ------------------------------------------------------

CXResBase* CXLangCate::MakeCustomizeItem(CXResBase& node, plat::CreationJournal& made, VKT_RESULT& answer) {
  answer = VKT_ERR_UNSUCCESSFUL;
  auto* item = dynamic_cast<CXLangItem*>(&node);
  if (!item || item->GetParent() != this || !HasDeltaFile() || item->HasDeltaFile()) return nullptr;
  return _CustomizeTableOf(*item, made, answer);
}

CXLangItem* CXLangCate::_CustomizeTableOf(const CXLangItem& item, plat::CreationJournal& made, VKT_RESULT& answer) {
  answer = VKT_ERR_UNSUCCESSFUL;
  const std::int32_t type = item.GetLangType();
  const std::wstring base = item.GetFilePath(Side::Base);
  if (base.empty() || (type != VKT_LANG_TYPE_COMMON && type != VKT_LANG_TYPE_NT)) return nullptr;
  const std::wstring node = m_fullName + L"\\" + item.GetName();
  // Where the open looks for it, and writes it when it is not there.
  const std::wstring file = _CustomizeItemFile(item.GetName());
  if (plat::exists(file) || plat::isSymbolicLink(file)) {
    answer = _RefuseFound(node, {file});
    return nullptr;
  }
  const CLabelList& list = type == VKT_LANG_TYPE_COMMON ? m_commonLabels : m_ntLabels;
  std::vector<std::wstring> own;
  for (const std::wstring& id : list.GetIds())
    if (!list.LabelHasBase(id) && !list.IsLabelDisabled(id)) own.push_back(id);
  const CLabelKeys ownKeys(own);

  auto fresh = std::make_unique<CXLangItem>(node.c_str(), GetParentContext(), type, item.IsNative());
  fresh->SetCategory(this);
  fresh->SetParent(this);
  if (_LoadItemInForm(*fresh, XFileForm::Base, base, &list.GetKeys(), nullptr) != VKT_SUCCESS) return nullptr;
  // The table writes the customize form of what it holds (no customize
  // string yet) and reads it as the open does, with the customer's own
  // labels.
  CreateFolderTree(file);
  const VKT_RESULT written = fresh->_SaveDelta(file);
  if (const VKT_RESULT found = _RefuseFound(node, made.refused()); VKT_FAILED(found)) {
    answer = found;
    return nullptr;
  }
  if (written != VKT_SUCCESS || _LoadItemInForm(*fresh, XFileForm::Customize, file, &ownKeys, nullptr) != VKT_SUCCESS ||
      !fresh->HasDeltaFile())
    return nullptr;
  answer = VKT_SUCCESS;
  return fresh.release();
}

void CXLangCate::_PassNewTableOn(const CXLangItem& table) {
  const auto* group = GetParent() ? dynamic_cast<const CXResGroup*>(GetParent()->GetParent()) : nullptr;
  if (!group || group->IsCustomerGroup()) return;
  for (const auto& [project, category] : _CustomerCategories()) {
    auto* customer = dynamic_cast<CXLangCate*>(category);
    // A category whose customize file did not load takes it at the open
    // that reads that file again.
    if (!customer || customer->GetChildByName(table.GetName()) || !customer->UnreadCustomizeFile(nullptr).empty())
      continue;
    // The files made for it (only where none were), handed over to go
    // again when the category file cannot list it.
    std::vector<plat::CreationJournal::Entry> files;
    std::unique_ptr<CXLangItem> fresh;
    {
      plat::CreationJournal made(plat::CreationJournal::Replacing::kRefused);
      VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
      fresh.reset(customer->_CustomizeTableOf(table, made, answer));
      if (fresh)
        files = made.handOver();
      else
        made.takeBack();
    }
    if (CXLangItem* taken = fresh.get()) {
      customer->AddChild(fresh.release(), table.GetName());
      if (customer->ListCustomizeItem(*taken)) continue;
      customer->_DestroyChild(taken);
      std::vector<plat::CreationJournal::Entry> now;
      for (const plat::CreationJournal::Entry& entry : files) now.push_back(plat::asItIsNow(entry));
      plat::removeCreated(now);
    }
    // The base table stands (written and listed); this customer category
    // shows it once an open writes its customize file.
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_INFO,
                  plat::cutUtf16(vkt::wformat(L"[Warning]: The string table %s was made in %s (%s), but not in the "
                                              L"customer project %s: it shows the table after the solution is "
                                              L"opened again.",
                                              table.GetName(), GetFullName(),
                                              plat::toNativeSeparators(table.GetFilePath(Side::Base)), project),
                                 VKT_MESSAGE_UNITS),
                  true);
  }
}

namespace lang_customer {

// The item lines of a category document, as the loader reads them; false
// when the bytes are no document.
bool itemLinesOf(std::string_view bytes, std::vector<std::wstring>& lines) {
  XmlDocHolder doc;
  doc.doc = XmlDom_loadMemory(bytes, 1, nullptr);
  if (doc.doc == nullptr) return false;
  lines.clear();
  XmlForEachNode(reinterpret_cast<XmlNode*>(doc.doc), L"/xlang_cate/xdata/item_list/item",
                 [&lines](XmlNode* element, long) {
                   std::wstring read;
                   if (element != nullptr) XmlDom_getText(element, read);
                   lines.push_back(read);
                   return true;
                 });
  return true;
}

}  // namespace lang_customer

std::optional<std::string> CXLangCate::_WithItemLines(std::string_view bytes,
                                                      const std::vector<const CXLangItem*>& items) {
  std::vector<std::wstring> lines;
  if (!lang_customer::itemLinesOf(bytes, lines)) return std::nullopt;
  std::string added;
  for (const CXLangItem* item : items) {
    const std::string line = _ItemLine(*item);
    std::vector<std::wstring> text;
    if (!lang_customer::itemLinesOf("<xlang_cate><xdata><item_list>" + line + "</item_list></xdata></xlang_cate>",
                                    text) ||
        text.size() != 1)
      return std::nullopt;
    if (std::find(lines.begin(), lines.end(), text.front()) != lines.end()) continue;
    lines.push_back(text.front());
    added += line;
  }
  if (added.empty()) return std::string(bytes);
  std::optional<std::string> edited = XmlDom_appendLinesInPlace(bytes, "xlang_cate/xdata/item_list", added);
  // Only as the loader reads it back: the lines it held, then these.
  std::vector<std::wstring> after;
  if (!edited || !lang_customer::itemLinesOf(*edited, after) || after != lines) return std::nullopt;
  return edited;
}

bool CXLangCate::ListCustomizeItem(const CXResBase& node) {
  const auto* item = dynamic_cast<const CXLangItem*>(&node);
  if (!item || !HasDeltaFile() || !item->HasDeltaFile()) return true;
  return _WriteOwnFileInPlace(
      true, {}, {}, [&](std::string_view bytes) { return _WithItemLines(bytes, {item}); },
      L"The line of the customize item " + item->GetName(), L"category");
}
