/*
 * Drives the node dialogs of the setting editor from a table: each form names a node kind, the
 * size of its record and, per control, the byte offset where its value lives. Open reads the
 * node's record as raw bytes and spreads it over texts, checks, dims and lists; the dialog changes
 * those, and OK checks them, writes them into a copy of the record and hands that to the model.
 * Open has to run before OK, because it sizes the record and remembers the values that OK compares
 * with. An empty item path sends reads and writes to the category, otherwise they go to the item.
 */
#include "ui/logic/setting_node_form.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "libcommon/comm_record_fields.h"
#include "platform/text.h"

namespace vkt::ui {

namespace {

using C = SettingControl;

// The size is counted in WCHARs from the member's declared type, so the member must be a character
// array: a WCHAR[260] gives 260 units, while a pointer would give a meaningless count.
#define FIELD(id, label, control, rec, member) \
  SettingField { id, label, control, offsetof(rec, member), sizeof(rec::member) / sizeof(WCHAR), {} }
// Zero units mark a field that is not text. Open and fill touch only the single byte at the
// offset, so the member has to be a one-byte flag.
#define FLAG(id, label, control, rec, member) \
  SettingField { id, label, control, offsetof(rec, member), 0, {} }

const std::wstring kOutputFilter = L"Output Files (*.c;*.h;*.C;*.H)|*.c;*.h;*.C;*.H";

// Control ids are unique within one form only: 1295 is the struct's Start ID and the union's
// Declarator, and 1309 is the code text and the declarator's Value. Code that tests an id
// therefore has to know the form's kind as well. The order of emptyChecks decides which message
// comes first when several fields are empty.
std::vector<SettingNodeForm> makeForms() {
  using File = _VKT_SETTING_FILE_NODEVALUE;
  using Incl = _VKT_SETTING_INCLUDE_NODEVALUE;
  using Def = _VKT_SETTING_DEFINE_NODEVALUE;
  using Ifd = _VKT_SETTING_IFDEF_NODEVALUE;
  using Tdf = _VKT_SETTING_TYPEDEF_NODEVALUE;
  using Str = _VKT_SETTING_STRUCT_NODEVALUE;
  using Enm = _VKT_SETTING_ENUM_NODEVALUE;
  using Uni = _VKT_SETTING_UNION_NODEVALUE;
  using Ini = VKT_SETTING_INITIALIZER_DATA;
  using Txt = _VKT_SETTING_TEXT_NODEVALUE;
  using Dcl = _VKT_SETTING_DECLARATOR_NODEVALUE;
  std::vector<SettingNodeForm> forms;

  SettingNodeForm file{VKT_SETTING_NODE_FILE, 184, L"Library Zone", sizeof(File), {}, {}};
  file.fields = {FIELD(kSettingFilePath, L"File:", C::ReadOnly, File, fullPath),
                 FLAG(1363, L"For Reference", C::Check, File, wrapper)};
  // Set by position, so the path field has to stay first in the list above.
  file.fields[0].chooserFilter = kOutputFilter;
  file.emptyChecks = {{kSettingFilePath, L"File can not be empty!"}};
  forms.push_back(file);

  forms.push_back({VKT_SETTING_NODE_INCLUDE, 185, L"Include Node", sizeof(Incl),
                   {FIELD(1279, L"Include File:", C::Edit, Incl, file)},
                   {{1279, L"File can not be empty!"}}});
  forms.push_back({VKT_SETTING_NODE_DEFINE, 186, L"Define Node", sizeof(Def),
                   {FIELD(1282, L"Format:", C::Combo, Def, tokenFormat), FIELD(1280, L"ID:", C::Edit, Def, id),
                    FIELD(1281, L"String:", C::MultiLine, Def, tokenString)},
                   {{1280, L"ID can not be empty!"}}});
  forms.push_back({VKT_SETTING_NODE_IFDEF, 188, L"Ifdef Node", sizeof(Ifd),
                   {FIELD(1283, L"Define:", C::Edit, Ifd, def)},
                   {{1283, L"Define can not be empty!"}}});
  // Shares the record type of the ifdef form; only the kind, the dialog and the control id tell
  // the two apart.
  forms.push_back({VKT_SETTING_NODE_IFNDEF, 187, L"Ifndef Node", sizeof(Ifd),
                   {FIELD(1284, L"Define:", C::Edit, Ifd, def)},
                   {{1284, L"Define can not be empty!"}}});
  forms.push_back({VKT_SETTING_NODE_TYPEDEF, 189, L"Typedef Node", sizeof(Tdf),
                   {FIELD(1285, L"Type:", C::Combo, Tdf, type), FIELD(1286, L"Declarator:", C::Edit, Tdf, declarator),
                    FIELD(1287, L"Display:", C::Edit, Tdf, display)},
                   {{1285, L"Type can not be empty!"}, {1286, L"Declarator can not be empty!"}}});
  forms.push_back({VKT_SETTING_NODE_STRUCT, 191, L"Struct Node", sizeof(Str),
                   {FIELD(1292, L"Tag:", C::Edit, Str, tag), FIELD(1293, L"Declarator:", C::Edit, Str, declarator),
                    FIELD(1295, L"Start ID:", C::Edit, Str, mappingIdStart),
                    FIELD(1294, L"Display:", C::Edit, Str, display)},
                   {{1292, L"Tag can not be empty!"}, {1293, L"Declarator can not be empty!"}}});
  forms.push_back({VKT_SETTING_NODE_ENUM, 190, L"Enum Node", sizeof(Enm),
                   {FIELD(1289, L"Type:", C::Combo, Enm, storageType), FIELD(1288, L"Tag:", C::Edit, Enm, tag),
                    FIELD(1290, L"Declarator:", C::Edit, Enm, declarator),
                    FIELD(1291, L"Display Name:", C::Edit, Enm, display)},
                   {{1289, L"Type can not be empty!"},
                    {1288, L"Tag can not be empty!"},
                    {1290, L"Declarator can not be empty!"}}});
  forms.push_back({VKT_SETTING_NODE_UNION, 193, L"Union Node", sizeof(Uni),
                   {FIELD(1295, L"Declarator:", C::Edit, Uni, declarator),
                    FIELD(1296, L"Display:", C::Edit, Uni, display)},
                   {{1295, L"Declarator can not be empty!"}}});

  // Only type and name are required here. The mapping fields depend on whether a WPB file is
  // chosen, which a plain list of empty checks cannot express, so OK tests them itself.
  SettingNodeForm init{VKT_SETTING_NODE_INITIALIZER, 207, L"Initializer Node", sizeof(Ini), {}, {}};
  init.fields = {FIELD(kSettingInitType, L"Type:", C::DropList, Ini, type),
                 FIELD(1348, L"Name:", C::Edit, Ini, name),
                 FIELD(kSettingInitWpb, L"WPB File:", C::ReadOnly, Ini, wpbFile),
                 FIELD(1357, L"Mapping Type:", C::Edit, Ini, mappingType),
                 FIELD(1358, L"Mapping Name:", C::Edit, Ini, mappingName),
                 FIELD(1359, L"Macro:", C::Edit, Ini, mappingMacro),
                 FIELD(1360, L"Start Tag:", C::Edit, Ini, mappingStart),
                 FIELD(1361, L"End Tag:", C::Edit, Ini, mappingEnd),
                 FIELD(1362, L"Output File:", C::ReadOnly, Ini, outputFile),
                 FLAG(kSettingInitConst, L"Const", C::CheckDisabled, Ini, constFlag),
                 FLAG(1354, L"Pointer", C::CheckDisabled, Ini, pointerFlag)};
  // Positions 2 and 8 are the WPB File and Output File fields of the list above; a field inserted
  // before them shifts both indexes.
  init.fields[2].chooserFilter = L"WPB Files (*.wpb;*.WPB)|*.wpb;*.WPB";
  init.fields[8].chooserFilter = L"Header Files (*.h;*.H)|*.h;*.H";
  init.emptyChecks = {{kSettingInitType, L"Type can not be empty!"}, {1348, L"Name can not be empty!"}};
  forms.push_back(init);

  // Has no empty checks, so a code node may be stored without text.
  forms.push_back({VKT_SETTING_NODE_TEXT, 194, L"Code Editor", sizeof(Txt),
                   {FIELD(1309, L"Text:", C::MultiLine, Txt, text)},
                   {}});

  SettingNodeForm decl{VKT_SETTING_NODE_DECLARATOR, 192, L"Declarator Node", sizeof(Dcl), {}, {}};
  // Two entries are written out without the macros. Input Type is a four-byte number rather than
  // text, hence zero units. Array stands for three members together (both dimensions and isArray),
  // so Open and fill go through the whole record for it and do not use its offset.
  decl.fields = {FIELD(1298, L"Type:", C::Combo, Dcl, type),
                 FIELD(1297, L"Coding Name:", C::Edit, Dcl, name),
                 FIELD(1309, L"Value:", C::Edit, Dcl, enumValue),
                 FIELD(1304, L"Display Name:", C::Edit, Dcl, comment),
                 SettingField{kSettingDeclInputType, L"Input Type:", C::DropList, offsetof(Dcl, inputModule), 0, {}},
                 FIELD(1306, L"Input Param:", C::Edit, Dcl, inputParam),
                 FIELD(1307, L"Group ID:", C::Edit, Dcl, groupId),
                 FIELD(1315, L"CFG Item ID:", C::Edit, Dcl, mappingId),
                 FIELD(1313, L"Min:", C::ReadOnly, Dcl, minimum),
                 FIELD(1314, L"Max:", C::ReadOnly, Dcl, maximum),
                 SettingField{kSettingDeclDims, L"Array", C::Dims, offsetof(Dcl, dimension1), 260, {}},
                 FLAG(kSettingDeclStatic, L"Static", C::CheckDisabled, Dcl, isStatic),
                 FLAG(kSettingDeclConst, L"Const", C::CheckDisabled, Dcl, isConst),
                 FLAG(1303, L"Pointer", C::CheckDisabled, Dcl, isPointer),
                 FLAG(1300, L"Macro", C::CheckDisabled, Dcl, isMacro)};
  decl.emptyChecks = {{1298, L"Type can not be empty!"}, {1297, L"Name can not be empty!"}};
  forms.push_back(decl);
  return forms;
}

#undef FIELD
#undef FLAG

// Built on the first call and never changed afterwards, so the pointers settingNodeForm gives out
// stay valid while an editor holds them.
const std::vector<SettingNodeForm>& forms() {
  static const std::vector<SettingNodeForm> all = makeForms();
  return all;
}

std::wstring readText(const std::vector<unsigned char>& record, std::size_t offset, std::size_t units) {
  return plat::fromField(reinterpret_cast<const WCHAR*>(record.data() + offset), units);
}

// The whole field is zeroed first, two bytes per unit (260 units are 520 bytes), so a shorter text
// leaves no tail of the longer one it replaces in the stored record.
void writeText(std::vector<unsigned char>& record, std::size_t offset, std::size_t units, const std::wstring& text) {
  std::memset(record.data() + offset, 0, 2 * units);
  plat::copyToField(reinterpret_cast<WCHAR*>(record.data() + offset), units, text);
}

// The basic types keep their fixed order at the front and only the category's data types are
// sorted, by character code, so "Zeta" comes before "alpha". When the model cannot give its types,
// the list still offers the basic ones.
std::vector<std::wstring> typeList(ISettingCalls& calls, const std::wstring& category, bool withDataTypes) {
  std::vector<std::wstring> list = settingBasicTypes();
  if (!withDataTypes) return list;
  std::deque<std::wstring> types;
  if (calls.cateGetDataTypeList(category, types)) {
    std::vector<std::wstring> sorted(types.begin(), types.end());
    std::sort(sorted.begin(), sorted.end());
    list.insert(list.end(), sorted.begin(), sorted.end());
  }
  return list;
}

}  // namespace

const std::vector<std::wstring>& settingBasicTypes() {
  static const std::vector<std::wstring> types = {L"boolean", L"u8", L"u16", L"u32", L"u64",
                                                  L"s8",      L"s16", L"s32", L"s64"};
  return types;
}

// Returns null for a kind without a form.
const SettingNodeForm* settingNodeForm(int kind) {
  for (const SettingNodeForm& f : forms()) {
    if (f.kind == kind) return &f;
  }
  return nullptr;
}

// Both separators count, so "a\b/c.h" gives "c.h". A path without one is returned whole, and a
// path ending in one gives an empty name.
std::wstring settingFileNameOf(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

// The kind must have a form, as the other methods use form_ without a null check. When adding,
// `node` is the parent, not the node being edited.
SettingNodeEditor::SettingNodeEditor(ISettingCalls& calls, int kind, std::uint32_t node, bool add, std::wstring item,
                                     std::wstring category)
    : calls_(calls), form_(settingNodeForm(kind)), node_(node), add_(add), item_(std::move(item)),
      category_(std::move(category)) {
  // Derived from the member because the `item` parameter has already been moved from.
  if (category_.empty()) category_ = settingCategoryOf(item_);
}

// The buffer is brought to the form's size and zeroed before the call, so the model gets exactly
// the record size of this kind.
bool SettingNodeEditor::readRecord(std::vector<unsigned char>& record) {
  record.assign(form_->recordSize, 0);
  return item_.empty() ? calls_.cateGetValue(category_, node_, form_->kind, record.data(), record.size())
                       : calls_.itemGetValue(item_, node_, form_->kind, record.data(), record.size());
}

// Starts from cleared state, so opening again drops unsaved input. An added node starts from an
// all-zero record, which shows as empty texts and unticked flags.
void SettingNodeEditor::Open() {
  texts.clear();
  checks.clear();
  dims.clear();
  lists.clear();
  record_.assign(form_->recordSize, 0);
  // A record that cannot be read opens with empty fields.
  if (!add_ && !readRecord(record_)) record_.assign(form_->recordSize, 0);
  std::vector<std::wstring> modules;
  const bool needModules = form_->kind == VKT_SETTING_NODE_DECLARATOR;
  if (needModules) {
    calls_.cateGetInputModuleString(category_, modules);
    // The empty entry comes after the model's names, so that "none" can be chosen in the list and
    // fill can recognise it by its empty text.
    modules.emplace_back();  // none (14)
  }
  for (const SettingField& f : form_->fields) {
    switch (f.control) {
      case C::Check:
      case C::CheckDisabled: checks[f.id] = record_[f.offset] != 0; break;
      case C::Dims: {
        const auto& d = *reinterpret_cast<const _VKT_SETTING_DECLARATOR_NODEVALUE*>(record_.data());
        // The dimensions count only while isArray is set; leftover text in a record that is no
        // array is not shown. Empty dimensions are skipped, so a lone second dimension moves up to
        // the first row.
        if (d.isArray != 0) {
          for (const WCHAR* dim : {d.dimension1, d.dimension2}) {
            const std::wstring text = plat::fromField(dim, 260);
            if (!text.empty()) dims.push_back(text);
          }
        }
        break;
      }
      default:
        // The kind is tested too, because another form may use the same id for a text field.
        if (f.id == kSettingDeclInputType && form_->kind == VKT_SETTING_NODE_DECLARATOR) {
          std::uint32_t kind = 0;
          std::memcpy(&kind, record_.data() + f.offset, 4);
          lists[f.id] = modules;
          // The stored number is an index into the names, so 3 shows modules[3]. A number past the
          // end shows as empty, and OK then stores it as none.
          texts[f.id] = kind < modules.size() ? modules[kind] : std::wstring();
        } else {
          texts[f.id] = readText(record_, f.offset, f.units);
        }
        break;
    }
  }
  switch (form_->kind) {
    case VKT_SETTING_NODE_DEFINE:
      lists[1282] = {L"string", L"wstring", L"char", L"wchar", L"numeric", L"macro"};
      break;
    case VKT_SETTING_NODE_TYPEDEF: lists[1285] = typeList(calls_, category_, true); break;
    case VKT_SETTING_NODE_DECLARATOR: lists[1298] = typeList(calls_, category_, true); break;
    // An enum's storage can only be a basic type, so the category's data types are left out.
    case VKT_SETTING_NODE_ENUM: lists[1289] = typeList(calls_, category_, false); break;
    case VKT_SETTING_NODE_INITIALIZER: {
      std::deque<std::wstring> types;
      calls_.cateGetDataTypeList(category_, types);
      // Unlike the typedef and declarator lists, this one has no basic types and keeps the model's
      // order.
      lists[kSettingInitType].assign(types.begin(), types.end());
      // A new initializer is const, as the model makes it.
      if (add_) checks[kSettingInitConst] = true;
      break;
    }
    default: break;
  }
  // Taken last, once the fields are loaded. For a form without these controls the lookups merely
  // insert empty entries, which never reach a record because fill walks the form's own fields.
  rememberedPath_ = texts[kSettingFilePath];
  rememberedStatic_ = checks[kSettingDeclStatic];
  rememberedConst_ = checks[kSettingDeclConst];
}

// The limit matches the record's two dimension members and is tested before the text, so a full
// list reports it even for empty input. Empty text is refused without a message. A position past
// the end is clamped: with one dimension, position 5 inserts at 1.
SettingOutcome SettingNodeEditor::AddDim(std::size_t at, const std::wstring& text) {
  if (dims.size() >= 2) return SettingOutcome::fail(L"Max dim is 2");
  if (text.empty()) return SettingOutcome::fail({});
  dims.insert(dims.begin() + static_cast<std::ptrdiff_t>(std::min(at, dims.size())), text);
  return SettingOutcome::done();
}

// Without a click the new dimension goes to the end, and after a click on a filled row it goes
// right below it, so row 0 gives 1. A click outside the rows gives 1 even for an empty list, which
// AddDim clamps to 0. A click on an empty row gives no position.
std::optional<std::size_t> settingDimInsertIndex(const std::vector<std::wstring>& dims, bool clicked, int row) {
  if (!clicked) return dims.size();
  if (row < 0 || static_cast<std::size_t>(row) >= dims.size()) return std::size_t{1};
  if (dims[static_cast<std::size_t>(row)].empty()) return std::nullopt;
  return static_cast<std::size_t>(row) + 1;
}

// A path without a folder separator is refused without a message, before anything is compared.
SettingOutcome SettingNodeEditor::checkFile() {
  const std::wstring text = texts[kSettingFilePath];
  if (text.find_first_of(L"\\/") == std::wstring::npos) return SettingOutcome::fail({});
  // An unchanged path passes without further checks.
  if (text == rememberedPath_) return SettingOutcome::done();
  if (!add_) {
    // Edit: the zone may move to another folder but keeps its file name.
    const std::wstring name = settingFileNameOf(rememberedPath_);
    // With "a\zone.h" remembered, "b\zone.h" passes and "b\other.h" is refused. When no name was
    // remembered there is nothing to hold the path to.
    if (name.empty() || text.find(name) != std::wstring::npos) return SettingOutcome::done();
    return SettingOutcome::fail(L"Existed data zone!", L"Message");
  }
  // Only the file name is passed on, so the folder plays no part in the question whether a new
  // zone already exists.
  if (calls_.cateExistedDataZone(category_, settingFileNameOf(text))) {
    return SettingOutcome::fail(L"Existed data zone!", L"Message");
  }
  return SettingOutcome::done();
}

// The reverse of Open: the same walk over the form's fields, writing at the same offsets. The
// record must already have the form's size. A control without an entry is written as unticked or
// empty, and members that no field covers are left as they are.
void SettingNodeEditor::fill(std::vector<unsigned char>& record) const {
  for (const SettingField& f : form_->fields) {
    switch (f.control) {
      case C::Check:
      case C::CheckDisabled: {
        auto it = checks.find(f.id);
        record[f.offset] = it != checks.end() && it->second ? 1 : 0;
        break;
      }
      case C::Dims: {
        auto& d = *reinterpret_cast<_VKT_SETTING_DECLARATOR_NODEVALUE*>(record.data());
        // Both dimensions are written whatever the count, so a removed one is cleared. With only
        // "4" in the list, the record gets "4", an empty second dimension and isArray 1; an empty
        // list clears all three.
        plat::copyToField(d.dimension1, 260, dims.size() > 0 ? dims[0] : std::wstring());
        plat::copyToField(d.dimension2, 260, dims.size() > 1 ? dims[1] : std::wstring());
        d.isArray = dims.empty() ? 0 : 1;
        break;
      }
      default: {
        auto it = texts.find(f.id);
        const std::wstring text = it == texts.end() ? std::wstring() : it->second;
        if (f.id == kSettingDeclInputType && form_->kind == VKT_SETTING_NODE_DECLARATOR) {
          // The entry's position; the empty last entry is none (14).
          std::uint32_t kind = 0;
          auto list = lists.find(f.id);
          if (list != lists.end()) {
            // The position found is the number stored, matching the index Open reads. If a name
            // occurs twice, its first position is taken.
            auto pos = std::find(list->second.begin(), list->second.end(), text);
            if (pos != list->second.end()) kind = static_cast<std::uint32_t>(pos - list->second.begin());
            if (pos != list->second.end() && text.empty()) kind = VKT_SETTING_VALUEKIND_NONE;
          }
          std::memcpy(record.data() + f.offset, &kind, 4);
        } else if (f.units > 0) {
          writeText(record, f.offset, f.units, text);
        }
        break;
      }
    }
  }
}

// All checks come before the first call that changes the model, so a refused OK leaves the stored
// node and the editor's input untouched. Only the first failing check is reported.
SettingOutcome SettingNodeEditor::OK() {
  if (form_->kind == VKT_SETTING_NODE_FILE && texts[kSettingFilePath].empty()) {
    return SettingOutcome::fail(L"File can not be empty!");
  }
  // Run before the checks specific to a kind, which can then rely on the required fields being
  // filled.
  for (const auto& [id, message] : form_->emptyChecks) {
    if (texts[id].empty()) return SettingOutcome::fail(message);
  }
  if (form_->kind == VKT_SETTING_NODE_FILE) {
    SettingOutcome file = checkFile();
    if (!file.ok) return file;
  }
  if (form_->kind == VKT_SETTING_NODE_DECLARATOR) {
    // Only a change of the flags is checked, so a stored static const
    // declarator stays editable.
    const bool st = checks[kSettingDeclStatic], co = checks[kSettingDeclConst];
    // Ticking Const on a declarator stored as static is refused because Const changed; one stored
    // with both flags passes as long as neither is touched.
    if (st && co && (st != rememberedStatic_ || co != rememberedConst_)) {
      return SettingOutcome::fail(L"Static and Const can not be selected at the same time!");
    }
  }
  // Choosing a WPB file makes all six mapping fields required; without one they may stay empty.
  if (form_->kind == VKT_SETTING_NODE_INITIALIZER && !texts[kSettingInitWpb].empty()) {
    const std::pair<int, const wchar_t*> mapping[] = {
        {1357, L"Mapping type can not be empty when you selected the WPB file!"},
        {1358, L"Mapping name can not be empty when you selected the WPB file!"},
        {1359, L"Mapping macro can not be empty when you selected the WPB file!"},
        {1360, L"Mapping start tag can not be empty when you selected the WPB file!"},
        {1361, L"Mapping end tag can not be empty when you selected the WPB file!"},
        {1362, L"Mapping output file can not be empty when you selected the WPB file!"}};
    for (const auto& [id, message] : mapping) {
      if (texts[id].empty()) return SettingOutcome::fail(message);
    }
  }
  // Working from a copy of the loaded record keeps members the form does not show, such as a
  // declarator's compileOptions. Writing into a fresh buffer would wipe them. The copy also leaves
  // record_ as loaded if the model refuses the change.
  std::vector<unsigned char> record = record_;
  fill(record);
  // A new initializer is created through its own call, on the item path only, instead of the
  // general adding of a sub node below.
  if (add_ && form_->kind == VKT_SETTING_NODE_INITIALIZER) {
    _VKT_SETTING_INITIALIZERINFO info{};
    info.node = node_;
    std::memcpy(&info.data, record.data(), sizeof(info.data));
    const std::uint32_t created = calls_.itemCreateInitializer(item_, info);
    if (created == 0) return SettingOutcome::fail(L"Add sub initializer node fail!");
    // The creation takes only part of the record: store all of it, so the
    // tags and the output file are kept.
    calls_.itemSetValue(item_, created, VKT_SETTING_NODE_INITIALIZER, record.data(), record.size());
    // Until here node_ was the parent; from now on it is the new node, for the caller to pick up.
    // A failed creation returns earlier and keeps the parent, so OK can be tried again.
    node_ = created;
    return SettingOutcome::done();
  }
  if (add_) {
    const std::uint32_t created =
        item_.empty() ? calls_.cateAddSubNode(category_, node_, form_->kind, record.data(), record.size())
                      : calls_.itemAddSubNode(item_, node_, form_->kind, record.data(), record.size());
    // The model answers 0 when no node was created, so 0 is never taken over as a node handle.
    if (created == 0) return SettingOutcome::fail(L"Set setting data failed!", L"Message");
    node_ = created;
    return SettingOutcome::done();
  }
  const bool stored = item_.empty()
                          ? calls_.cateSetValue(category_, node_, form_->kind, record.data(), record.size())
                          : calls_.itemSetValue(item_, node_, form_->kind, record.data(), record.size());
  if (!stored) return SettingOutcome::fail(L"Set setting data failed!", L"Message");
  // Updated only after the model accepted the record, so a further OK builds on what is really
  // stored.
  record_ = record;
  return SettingOutcome::done();
}

// The display text comes from the record's comment member, and the input type stays the stored
// number rather than a name. Both dimensions are copied whether or not isArray is set, unlike in
// Open. The flags, the enum value, the group ID and the CFG item ID are not carried over, so these
// fields alone cannot rebuild the whole record.
SettingDeclaratorFields settingDeclaratorFieldsOf(const _VKT_SETTING_DECLARATOR_NODEVALUE& r) {
  using vkt_record_fields::field;
  SettingDeclaratorFields f;
  f.type = field(r.type);
  f.name = field(r.name);
  f.display = field(r.comment);
  f.inputType = static_cast<int>(r.inputModule);
  f.inputParam = field(r.inputParam);
  f.minimum = field(r.minimum);
  f.maximum = field(r.maximum);
  f.dim1 = field(r.dimension1);
  f.dim2 = field(r.dimension2);
  f.compileOptions = field(r.compileOptions);
  return f;
}

}  // namespace vkt::ui
