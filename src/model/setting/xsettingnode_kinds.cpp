// The kind table of the setting nodes: one line per kind that has a class.
// A kind without a line creates nothing, so an element of that kind fails
// the load of its tree (as an unknown tag would).
#include "model/setting/xsettingarraynode.h"
#include "model/setting/xsettingarrayvaluenode.h"
#include "model/setting/xsettingdeclaratornode.h"
#include "model/setting/xsettingdefinenode.h"
#include "model/setting/xsettingelsenode.h"
#include "model/setting/xsettingenumnode.h"
#include "model/setting/xsettingfilenode.h"
#include "model/setting/xsettingifdefnode.h"
#include "model/setting/xsettingifndefnode.h"
#include "model/setting/xsettingincludenode.h"
#include "model/setting/xsettinginitializernode.h"
#include "model/setting/xsettingnode.h"
#include "model/setting/xsettingrootnode.h"
#include "model/setting/xsettingstructnode.h"
#include "model/setting/xsettingtextlinenode.h"
#include "model/setting/xsettingtextnode.h"
#include "model/setting/xsettingtypedefnode.h"
#include "model/setting/xsettingunionnode.h"
#include "model/setting/xsettingvaluenode.h"

// Stores, at the index of each node kind, the address of the XSettingCreate instance that makes
// that kind's class. Creating a node is then an array read and a call through the pointer, so
// callers need neither a switch over the kinds nor the class headers. Slots without a line keep
// what the caller put there, so they must already be null to mean that a kind has no class. Each
// line writes its own slot, so their order does not matter.
void XSettingFillKindTable(CXSettingNode::KindTable& table) {
  // The index has to match the kind that the class's constructor passes to its base, as
  // CXSettingRootNode passes VKT_SETTING_NODE_ROOT. With a mismatch, GetType would report another
  // kind than the one asked for.
  table[VKT_SETTING_NODE_ROOT] = &XSettingCreate<CXSettingRootNode>;
  table[VKT_SETTING_NODE_FILE] = &XSettingCreate<CXSettingFileNode>;
  table[VKT_SETTING_NODE_INCLUDE] = &XSettingCreate<CXSettingIncludeNode>;
  table[VKT_SETTING_NODE_DEFINE] = &XSettingCreate<CXSettingDefineNode>;
  table[VKT_SETTING_NODE_IFDEF] = &XSettingCreate<CXSettingIfdefNode>;
  table[VKT_SETTING_NODE_IFNDEF] = &XSettingCreate<CXSettingIfndefNode>;
  table[VKT_SETTING_NODE_ELSE] = &XSettingCreate<CXSettingElseNode>;
  table[VKT_SETTING_NODE_TYPEDEF] = &XSettingCreate<CXSettingTypedefNode>;
  table[VKT_SETTING_NODE_STRUCT] = &XSettingCreate<CXSettingStructNode>;
  table[VKT_SETTING_NODE_ENUM] = &XSettingCreate<CXSettingEnumNode>;
  table[VKT_SETTING_NODE_UNION] = &XSettingCreate<CXSettingUnionNode>;
  table[VKT_SETTING_NODE_INITIALIZER] = &XSettingCreate<CXSettingInitializerNode>;
  table[VKT_SETTING_NODE_TEXT] = &XSettingCreate<CXSettingTextNode>;
  table[VKT_SETTING_NODE_DECLARATOR] = &XSettingCreate<CXSettingDeclaratorNode>;
  table[VKT_SETTING_NODE_ARRAY] = &XSettingCreate<CXSettingArrayNode>;
  table[VKT_SETTING_NODE_VALUE] = &XSettingCreate<CXSettingValueNode>;
  table[VKT_SETTING_NODE_ARRAYVALUE] = &XSettingCreate<CXSettingArrayValueNode>;
  table[VKT_SETTING_NODE_TEXTLINE] = &XSettingCreate<CXSettingTextLineNode>;
}
