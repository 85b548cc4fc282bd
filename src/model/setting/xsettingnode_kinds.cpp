// The kind table of the setting nodes: one line per kind that has a class.
// A kind without a line creates nothing, so an element of that kind fails
// the load of its tree (as an unknown tag would).
#include "model/setting/xsettingnode.h"

void XSettingFillKindTable(CXSettingNode::KindTable& table) { (void)table; }
