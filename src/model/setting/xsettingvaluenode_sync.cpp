// CXSettingValueNode: values that follow declaration changes (struct
// members added or renamed, arrays resized, #defines changed).
#include <memory>
#include <vector>

#include "libcommon/comm_text.h"
#include "libcommon/commlog.h"
#include "model/setting/isettinglookup.h"
#include "model/setting/xsettingnode_kind.h"
#include "model/setting/xsettingvaluenode.h"
#include "platform/text.h"

namespace {

const wchar_t* const kStructUpdate = L"CXSettingValueNode::SyncStructUpdate()";
// Typedef chains end here (a typedef naming itself must not hang the sync).
constexpr int kMaxTypedefDepth = 64;

// May be null when no lookup is installed, so every caller tests it before use and reports failure
// or, in Register, falls back to AddChild.
ISettingLookup* lookup() { return XSettingLookup(); }

CXSettingNode* lookupDataType(const std::wstring& name) {
  ISettingLookup* global = lookup();
  return global ? global->FindDataTypeNode(name) : nullptr;
}

// Resolves one step only: the node's type name is looked up and the node found is returned as it
// is, even if that is a typedef. _AppendValues calls this again on a typedef node to walk the
// chain. The argument must not be null; the result may be.
CXSettingNode* typeOf(const CXSettingNode* declarator) {
  return lookupDataType(declarator->GetText(CXSettingNode::Text::kType));
}


// The size a dimension text gives; false when it is empty, longer than
// `limit` characters, does not evaluate or is not above 0 (`positive`).
bool dimensionSize(const std::wstring& raw, std::size_t limit, bool positive, int& size) {
  // Blanks go before the length test, so they do not count towards `limit`. `size` is written only
  // on success.
  std::wstring text = raw;
  commRemoveBlanksW(text);
  ISettingLookup* global = lookup();
  std::int32_t value = 0;
  if (text.empty() || text.size() > limit || !global || !global->_CalculateStatement(text, value)) return false;
  // Without `positive`, zero and negative results get through. The resize methods use that: 0
  // empties an array, and a negative size is refused later by _RemoveValuesFrom.
  if (positive && value <= 0) return false;
  size = value;
  return true;
}

CXSettingValueNode* asValue(CXSettingNode* node) {
  return node && node->GetType() == VKT_SETTING_NODE_VALUE ? static_cast<CXSettingValueNode*>(node) : nullptr;
}

// A non-empty dim is what marks a value as an array element or row. The sync code tests the first
// child with this to tell an array value from a struct value.
bool hasDim(CXSettingNode* node) {
  const CXSettingValueNode* value = asValue(node);
  return value && !value->GetDim().empty();
}

// Appends a built child to a parent that is itself being built.
void adopt(CXSettingNode* parent, std::unique_ptr<CXSettingValueNode> child) { parent->AddChild(child.release()); }

// Registers with the global category only; false (the node destroyed) when
// no tree holds the parent.
bool registerOnly(std::unique_ptr<CXSettingValueNode> value) {
  // Ownership passes to the tree only once AddNode succeeds, so release() must come after it. On
  // failure the unique_ptr still owns the node and destroys it on return.
  ISettingLookup* global = lookup();
  if (!global || !global->AddNode(value.get())) return false;
  value.release();
  return true;
}

}  // namespace

// ----- creation -------------------------------------------------------------------------------------

std::unique_ptr<CXSettingValueNode> CXSettingValueNode::NewValue(CXSettingNode* parent, _VKT_FILE_CONTEXT* context,
                                                                 const wchar_t* text, CXSettingNode* declarator,
                                                                 const wchar_t* dim) {
  auto value = std::make_unique<CXSettingValueNode>(parent, context);
  // Null and L"" differ: null skips SetData altogether and leaves the texts as constructed, while
  // L"" still sends a mode 0 record with an empty value.
  if (text) {
    auto record = std::make_unique<VKT_SETTING_VALUE_DATA>();
    *record = {};
    record->valueKind = VKT_SETTING_VALUEKIND_NONE;
    record->mode = VKT_SETTING_MODE_VALUE;
    plat::copyToField(record->value, 1024, text);
    value->SetData(record.get());
  }
  // Applied after SetData and only to an empty dim, so a dim that is already set is kept.
  if (dim && value->m_dim.empty()) value->m_dim = dim;
  if (declarator) {
    // Name and handle are taken together. Array elements are created with a null declarator and
    // stay unbound, which is why SyncStructUpdate has to be handed a handle for them.
    value->m_name = declarator->GetText(Text::kName);
    value->m_declarator = declarator->GetId();
  }
  return value;
}

void CXSettingValueNode::Register(std::unique_ptr<CXSettingValueNode> value) {
  ISettingLookup* global = lookup();
  // A value whose parent is still being built cannot be registered yet, so AddNode answers false
  // and the parent adopts the value below. It then reaches the tree together with that parent.
  // This lets the same creation code serve both nested values and values added straight to a
  // registered parent.
  if (global && global->AddNode(value.get())) {
    value.release();
    return;
  }
  CXSettingNode* parent = value->GetParent();
  parent->AddChild(value.release());
}

bool CXSettingValueNode::_FillStructMembers(CXSettingNode* value, _VKT_FILE_CONTEXT* context,
                                            CXSettingNode* structNode) {
  // Builds the children in member order, which SyncStructUpdate relies on when it pairs child i
  // with member i. A member that cannot be built stops the loop with false and leaves the earlier
  // children in `value`, so callers drop the half-filled value instead of registering it.
  for (std::size_t i = 0; i < structNode->GetChildCount(); ++i) {
    CXSettingNode* member = structNode->GetChild(i);
    if (member->GetType() != VKT_SETTING_NODE_DECLARATOR) return false;
    // Arrays are tested before the type, because an array of structs must become one array value
    // with elements below it and not a single struct value.
    if (member->IsArray()) {
      if (CreateArrayValue(value, context, member) != VKT_SUCCESS) return false;
      continue;
    }
    CXSettingNode* type = typeOf(member);
    if (!type) return false;
    if (XSettingIsStruct(type)) {
      if (CreateStructMemberValue(value, context, member) != VKT_SUCCESS) return false;
      continue;
    }
    const std::int32_t kind = type->GetType();
    if (kind != VKT_SETTING_NODE_BASICTYPE && kind != VKT_SETTING_NODE_ENUM && kind != VKT_SETTING_NODE_UNION)
      return false;
    adopt(value, NewValue(value, context, L"0", member));
  }
  return true;
}

VKT_RESULT CXSettingValueNode::CreateStructMemberValue(CXSettingNode* parent, _VKT_FILE_CONTEXT* context,
                                                       CXSettingNode* member) {
  // Recursion for nested structs runs through here: _FillStructMembers calls back for each
  // struct-typed member. The value is registered only after all its members are built, so a
  // failure below registers nothing from this level.
  CXSettingNode* type = typeOf(member);
  if (!XSettingIsStruct(type)) return VKT_ERR_UNSUCCESSFUL;
  auto value = NewValue(parent, context, L"0", member);
  if (!_FillStructMembers(value.get(), context, type)) return VKT_ERR_UNSUCCESSFUL;
  Register(std::move(value));
  return VKT_SUCCESS;
}

VKT_RESULT CXSettingValueNode::CreateArrayValue(CXSettingNode* parent, _VKT_FILE_CONTEXT* context,
                                                CXSettingNode* declarator) {
  // Expects the array node as the declarator's first child, with one child per dimension. For
  // `x[2][3]` the sizes are 2 and 3, giving two rows with dim "0", each holding three leaves "0"
  // with dim "1". For `x[4]` of a basic type it gives four leaves with dim "0".
  if (declarator->GetChildCount() == 0) return VKT_ERR_UNSUCCESSFUL;
  const CXSettingNode* array = declarator->GetChild(0);
  const std::size_t dimensions = array->GetChildCount();
  if (array->GetType() != VKT_SETTING_NODE_ARRAY || dimensions < 1 || dimensions > 2) return VKT_ERR_UNSUCCESSFUL;
  int sizes[2] = {0, 0};
  // Every dimension must evaluate to more than 0 before any node is created, so a bad size leaves
  // nothing to undo.
  for (std::size_t i = 0; i < dimensions; ++i)
    if (!dimensionSize(array->GetChild(i)->GetDisplayName(), 1023, true, sizes[i])) return VKT_ERR_UNSUCCESSFUL;
  CXSettingNode* type = typeOf(declarator);
  if (!type) return VKT_ERR_UNSUCCESSFUL;
  // Only one-dimensional arrays of structs are supported; SyncStructUpdate and _AppendValues keep
  // the same rule.
  if (dimensions == 2 && XSettingIsStruct(type)) return VKT_ERR_UNSUCCESSFUL;

  // The array value is bound to the declarator; its rows and elements carry only a dim. Containers
  // get an empty text, scalar leaves get "0".
  auto value = NewValue(parent, context, L"", declarator);
  CXSettingNode* holder = value.get();
  for (int i = 0; i < sizes[0]; ++i) {
    if (dimensions == 2) {
      auto row = NewValue(holder, context, L"", nullptr, L"0");
      for (int k = 0; k < sizes[1]; ++k) adopt(row.get(), NewValue(row.get(), context, L"0", nullptr, L"1"));
      adopt(holder, std::move(row));
    } else if (XSettingIsStruct(type)) {
      auto element = NewValue(holder, context, nullptr, nullptr, L"0");
      for (std::size_t m = 0; m < type->GetChildCount(); ++m) {
        CXSettingNode* member = type->GetChild(m);
        // Children of the struct that are not declarators are passed over here, whereas
        // _FillStructMembers answers false for them.
        if (member->GetType() != VKT_SETTING_NODE_DECLARATOR) continue;
        if (member->IsArray()) {
          if (CreateArrayValue(element.get(), context, member) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
          continue;
        }
        CXSettingNode* memberType = typeOf(member);
        if (!memberType) return VKT_ERR_UNSUCCESSFUL;
        if (XSettingIsStruct(memberType)) {
          if (CreateStructMemberValue(element.get(), context, member) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
          continue;
        }
        adopt(element.get(), NewValue(element.get(), context, L"0", member));
      }
      adopt(holder, std::move(element));
    } else {
      adopt(holder, NewValue(holder, context, L"0", nullptr, L"0"));
    }
  }
  // Registered last, once every element is in place. Each early return above destroys the
  // unfinished value through its unique_ptr.
  Register(std::move(value));
  return VKT_SUCCESS;
}

VKT_RESULT CXSettingValueNode::_SyncCreateStructMemberValues(CXSettingNode* parent, CXSettingNode* member) {
  return CreateStructMemberValue(parent, GetContext(), member);
}

VKT_RESULT CXSettingValueNode::_SyncCreateArrayValues(CXSettingNode* parent, CXSettingNode* declarator) {
  return CreateArrayValue(parent, GetContext(), declarator);
}

VKT_RESULT CXSettingValueNode::_SyncCreateStructValues(CXSettingNode* element, CXSettingNode* declarator) {
  CXSettingNode* type = typeOf(declarator);
  // The element is only filled. _AppendValues registers it afterwards, so a failure here leaves
  // the tree unchanged.
  if (!XSettingIsStruct(type) || !asValue(element)) return VKT_ERR_UNSUCCESSFUL;
  return _FillStructMembers(element, GetContext(), type) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// ----- struct values ----------------------------------------------------------------------------------

bool CXSettingValueNode::SyncStructUpdate(std::uint32_t handle) {
  ISettingLookup* global = lookup();
  if (!global) return false;
  // The value's own binding wins over the argument. The handle matters for array elements, which
  // have no declarator of their own and follow that of the array.
  CXSettingNode* declaration = global->GetNodeByHandle(m_declarator ? m_declarator : handle);
  if (!declaration || declaration->GetType() != VKT_SETTING_NODE_DECLARATOR) return false;
  CXSettingNode* type = typeOf(declaration);
  if (!XSettingIsStruct(type)) return false;

  // An array of structs: every element follows the same declaration.
  if (GetChildCount() > 0 && hasDim(GetChild(0))) {
    // Elements are unbound, so each call gets the array's declaration explicitly. The first
    // element that fails ends the update; elements already handled keep their changes.
    for (std::size_t i = 0; i < GetChildCount(); ++i) {
      CXSettingValueNode* element = asValue(GetChild(i));
      if (!element || !element->SyncStructUpdate(declaration->GetId())) return false;
    }
    return true;
  }

  // Children and members are paired by position. Each member without a child gets one appended, so
  // the child count grows with `i`: with three members and two children, i = 2 creates the third
  // value and the loop ends.
  const std::size_t members = type->GetChildCount();
  for (std::size_t i = 0; i < members; ++i) {
    CXSettingNode* member = type->GetChild(i);
    if (member->GetType() != VKT_SETTING_NODE_DECLARATOR) return false;
    CXSettingNode* memberType = typeOf(member);
    if (!memberType) return false;
    const bool array = member->IsArray();
    const int dimensions = member->GetArrayDimensionCount();

    if (i >= GetChildCount()) {
      // A member was added.
      if (array) {
        if (_SyncCreateArrayValues(this, member) != VKT_SUCCESS) return false;
      } else if (XSettingIsStruct(memberType)) {
        if (_SyncCreateStructMemberValues(this, member) != VKT_SUCCESS) return false;
      } else if (!registerOnly(NewValue(this, GetContext(), L"0", member))) {
        return false;
      }
      continue;
    }

    CXSettingValueNode* child = asValue(GetChild(i));
    if (!child) {
      VKT_LOG(VKT_LOG_DEBUG, kStructUpdate, L"Not support non-value node struct sync.");
      return false;
    }
    // The handle is the first test, the name the second. A member declared anew under the same
    // name has a new handle, so the value is bound to it again. If handle and name both differ, a
    // value without a dim belongs to some other member, and the update stops instead of giving it
    // the wrong declaration.
    if (child->m_declarator != member->GetId()) {
      if (child->m_name == member->GetText(Text::kName))
        child->m_declarator = member->GetId();
      else if (child->m_dim.empty())
        return false;
    }
    // Past the binding check, a child without a dim is bound to this member. That is why the plain
    // struct case below can pass handle 0 and let the child use its own declarator.
    if (XSettingIsStruct(memberType)) {
      if (array) {
        if (dimensions != 1) {
          VKT_LOG(VKT_LOG_DEBUG, kStructUpdate, L"Not support two-dim struct sync.");
          return false;
        }
        for (std::size_t k = 0; k < child->GetChildCount(); ++k) {
          CXSettingNode* element = child->GetChild(k);
          if (!element) return false;
          CXSettingValueNode* elementValue = asValue(element);
          if (!elementValue) {
            VKT_LOG(VKT_LOG_DEBUG, kStructUpdate, L"Not support ifdef or ifndef sync of struct sync.");
            return false;
          }
          // Elements are unbound, so the member's handle tells them which struct to follow.
          if (!elementValue->SyncStructUpdate(member->GetId())) return false;
        }
      } else if (!child->m_dim.empty()) {
        CXSettingValueNode* parent = asValue(child->GetParent());
        if (!parent || !child->SyncStructUpdate(parent->m_declarator)) return false;
      } else if (!child->SyncStructUpdate(0)) {
        return false;
      }
    } else if (array) {
      // A resize that fails fails the update.
      if (dimensions == 1) {
        if (!child->SyncOneDimArray(member)) return false;
      } else if (dimensions == 2) {
        if (!child->SyncTwoDimArray(member)) return false;
      } else {
        return false;
      }
    } else {
      // A renamed member keeps its handle, passes the binding check, and its leaf takes the new
      // name here.
      child->m_name = member->GetText(Text::kName);
    }
  }
  // Array elements are told apart by their dim and stay nameless; only a value standing for a
  // declaration takes its name.
  if (m_dim.empty()) m_name = declaration->GetText(Text::kName);
  return true;
}

// ----- arrays -----------------------------------------------------------------------------------------

bool CXSettingValueNode::SyncOneDimArray(CXSettingNode* declarator) {
  int size = 0;
  if (!declarator || !dimensionSize(declarator->GetArrayDimension(0), 255, false, size)) return false;
  // A count of -1 for a missing child is not greater than a valid size, so it goes to
  // _AppendValues, which refuses it. Example: six values and a declared size of 4 remove positions
  // 4 and 5; a size of 8 appends two elements with dim "0".
  const int have = GetValueChildCount();
  if (have == size) return true;
  return have > size ? _RemoveValuesFrom(size) : _AppendValues(declarator, size, L"0");
}

bool CXSettingValueNode::SyncTwoDimArray(CXSettingNode* declarator) {
  int rows = 0;
  int columns = 0;
  if (!declarator || !dimensionSize(declarator->GetArrayDimension(0), 255, false, rows)) return false;
  const bool rowsChange = GetValueChildCount() != rows;
  if (!dimensionSize(declarator->GetArrayDimension(1), 255, false, columns)) return false;
  CXSettingValueNode* first = GetChildCount() > 0 ? asValue(GetChild(0)) : nullptr;
  if (!first) return false;
  // The old column count must be read before the rows change, because removing rows may delete
  // `first`.
  const int firstColumns = first->GetValueChildCount();
  const bool columnsChange = firstColumns != columns;
  if (rowsChange) {
    // Rows go first. A new row is already built with the new column count, so the column step
    // below finds nothing to do in it. Going from 2x3 to 4x5 appends two rows of five, then adds
    // two cells to each of the two old rows.
    const bool ok = GetValueChildCount() > rows ? _RemoveValuesFrom(rows) : _AppendValues(declarator, rows, L"0");
    if (!ok) return false;
  }
  if (columnsChange) {
    for (std::size_t i = 0; i < GetChildCount(); ++i) {
      CXSettingValueNode* row = asValue(GetChild(i));
      if (!row) continue;
      // The first row's old width decides the direction for all rows. When shrinking, a row
      // already shorter than `columns` makes _RemoveValuesFrom answer false.
      const bool ok = firstColumns > columns ? row->_RemoveValuesFrom(columns) : row->_AppendValues(declarator, columns, L"1");
      if (!ok) return false;
    }
  }
  return true;
}

bool CXSettingValueNode::_RemoveValuesFrom(int index) {
  const int have = GetValueChildCount();
  if (index < 0 || index > have) return false;
  if (index == have) return true;
  // Handles are collected before anything is deleted, since deleting while walking the children
  // would shift the positions still to be visited.
  std::vector<std::uint32_t> doomed;
  int position = 0;
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    if (GetChild(i)->GetType() != VKT_SETTING_NODE_VALUE) continue;
    // `position` counts value children only, so blocks in between do not shift the index. With
    // five values and index 2, positions 2, 3 and 4 are collected.
    if (position++ >= index) doomed.push_back(GetChild(i)->GetId());
  }
  ISettingLookup* global = lookup();
  // A failed deletion stops the loop; values deleted before it stay deleted.
  for (std::uint32_t id : doomed)
    if (!global || !global->DeleteNode(id)) return false;
  return true;
}

bool CXSettingValueNode::_AppendValues(CXSettingNode* declarator, int count, const std::wstring& dim) {
  const int have = GetValueChildCount();
  if (have < 0) return false;
  if (count <= have) return true;
  CXSettingNode* type = typeOf(declarator);
  // Typedefs are followed to the type behind them, because the kind tests below know only basic,
  // enum and struct types.
  for (int depth = 0; type && type->GetType() == VKT_SETTING_NODE_TYPEDEF; ++depth) {
    if (depth >= kMaxTypedefDepth) return false;
    type = typeOf(type);
  }
  if (!type) return false;
  const int dimensions = declarator->GetArrayDimensionCount();
  const std::int32_t kind = type->GetType();
  if (kind == VKT_SETTING_NODE_BASICTYPE || kind == VKT_SETTING_NODE_ENUM) {
    // dim "0" on a two-dimensional declarator means whole rows are being appended to the array
    // value. With dim "1" this value is itself a row and receives plain cells.
    const bool row = dimensions == 2 && dim == L"0";
    int columns = 0;
    if (row && !dimensionSize(declarator->GetArrayDimension(1), 31, false, columns)) return false;
    for (int i = have; i < count; ++i) {
      auto element = NewValue(this, GetContext(), row ? L"" : L"0", nullptr, dim.c_str());
      for (int k = 0; row && k < columns; ++k)
        adopt(element.get(), NewValue(element.get(), GetContext(), L"0", nullptr, L"1"));
      // Cells are adopted before the row is registered, so the tree receives a complete row. If
      // registration fails, rows added in earlier rounds remain.
      if (!registerOnly(std::move(element))) return false;
    }
    return true;
  }
  if (kind == VKT_SETTING_NODE_STRUCT) {
    if (dimensions != 1) return false;
    for (int i = have; i < count; ++i) {
      auto element = NewValue(this, GetContext(), L"", nullptr, dim.c_str());
      // Filled while still outside the tree, so nested arrays and structs attach to the element
      // through the AddChild path of Register and enter the tree with it.
      if (_SyncCreateStructValues(element.get(), declarator) != VKT_SUCCESS) return false;
      if (!registerOnly(std::move(element))) return false;
    }
  }
  return true;
}

// ----- #define changes along member paths --------------------------------------------------------------

std::unique_ptr<std::wstring> CXSettingValueNode::_SplitPathItem(const std::wstring& path, std::wstring& first) {
  // Examples: "\a\b" gives first "a" and rest "\b"; "\b" gives first "b" and an empty, non-null
  // rest; an empty path gives an empty first and null.
  if (path.empty()) {
    first.clear();
    return nullptr;
  }
  // A path must start with a backslash; otherwise the answer is null and `first` keeps its former
  // content.
  if (path[0] != L'\\') return nullptr;
  const std::size_t next = path.find(L'\\', 1);
  if (next == std::wstring::npos) {
    first = path.substr(1);
    return std::make_unique<std::wstring>();
  }
  first = path.substr(1, next - 1);
  return std::make_unique<std::wstring>(path.substr(next));
}

bool CXSettingValueNode::SyncValueByPath(const std::wstring* path, const _VKT_SETTING_SYNCINFO& change) {
  // A null path means the walk has arrived and this value is the array to resize. The handle must
  // still lead to a #define node, and only operation 5 is accepted.
  if (!path) {
    ISettingLookup* global = lookup();
    CXSettingNode* define = global ? global->GetNodeByHandle(change.handle) : nullptr;
    if (change.operation != 5 || !define || define->GetType() != VKT_SETTING_NODE_DEFINE) return false;
    return _SyncArrayByDefine(define, change);
  }
  std::wstring first;
  const std::unique_ptr<std::wstring> rest = _SplitPathItem(path->substr(0, 259), first);
  // An empty rest becomes null, so the child named by the last component is called with a null
  // path and takes the branch above. For "\a\b" this value looks for "a", that child looks for
  // "b", and "b" resizes itself.
  const std::wstring* next = rest && !rest->empty() ? rest.get() : nullptr;
  // Also catches a malformed path, for which _SplitPathItem leaves `first` empty.
  if (first.empty()) return false;
  if (GetChildCount() > 0 && hasDim(GetChild(0))) {
    // A path step on an array applies to every element.
    for (std::size_t i = 0; i < GetChildCount(); ++i) {
      CXSettingValueNode* element = asValue(GetChild(i));
      if (!element || !element->_SyncValueByPath(next, first, change)) return false;
    }
    return true;
  }
  return _SyncValueByPath(next, first, change);
}

bool CXSettingValueNode::_SyncValueByPath(const std::wstring* rest, const std::wstring& name,
                                          const _VKT_SETTING_SYNCINFO& change) {
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    CXSettingValueNode* child = asValue(GetChild(i));
    if (!child) return true;
    if (!child->m_dim.empty()) {
      const std::wstring again = L"\\" + name;
      if (!child->SyncValueByPath(&again, change)) return false;
      continue;
    }
    if (child->m_name.empty()) return false;
    // Children with another name are skipped, and finding no match at all still counts as success.
    if (child->m_name == name && !child->SyncValueByPath(rest, change)) return false;
  }
  return true;
}

bool CXSettingValueNode::_SyncArrayByDefine(CXSettingNode*, const _VKT_SETTING_SYNCINFO&) {
  auto info = std::make_unique<_VKT_SETTING_INITVALUEINFO>();
  *info = {};
  // Neither parameter is used. The value finds its declarator through the lookup, and the resize
  // evaluates the dimension texts again, which is how the #define's current value reaches the
  // array.
  if (!GetInitializerValueInfo(*info)) return false;
  ISettingLookup* global = lookup();
  CXSettingNode* declarator = global ? global->FindInitializerValueDeclarator(*info) : nullptr;
  if (!declarator || declarator->GetType() != VKT_SETTING_NODE_DECLARATOR) return false;
  switch (declarator->GetArrayDimensionCount()) {
    case 1: return SyncOneDimArray(declarator);
    case 2: return SyncTwoDimArray(declarator);
    default: return false;
  }
}

bool CXSettingValueNode::GetInitializerValueInfo(_VKT_SETTING_INITVALUEINFO& info) const {
  ISettingLookup* global = lookup();
  return global && global->GetInitializerValueInfo(GetId(), info);
}
