// A small stand-in node class for the tests of CXResBase: it answers a few
// class codes with the shared handlers and writes a minimal model file with
// the hook sections.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "libcommon/client_state.h"
#include "libcommon/xmldom.h"
#include "model/core/xresbase.h"
#include "platform/text.h"
#include "support/requests.h"
#include "support/ui_messages.h"

namespace core_test {

// Class codes of the stand-in dispatcher.
inline constexpr std::uint32_t kChildInfo = 0;
inline constexpr std::uint32_t kNodeInfo = 1;
inline constexpr std::uint32_t kFilePath = 2;
inline constexpr std::uint32_t kChildNames = 5;
inline constexpr std::uint32_t kMove = 7;

class TestNode : public CXResBase {
 public:
  TestNode(std::uint32_t level, std::uint32_t cateType, const std::wstring& fullName, std::int32_t kind = 0)
      : CXResBase(level, cateType, fullName.c_str(), nullptr, kind) {}

  // Creates a child below this node and answers it.
  TestNode* Add(const std::wstring& name, std::uint32_t cateType = 0, std::int32_t kind = 0) {
    auto* child = new TestNode(m_level + 1, cateType, m_fullName + L"\\" + name, kind);
    AddChild(child, name);
    return child;
  }

  int saves = 0;
  int writes = 0;
  std::vector<std::wstring> deletedChildren;

  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT*) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT ExportBase(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT ExportTW3Delta(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT Import(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT _ImportBase(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT _ImportDelta(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }

  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t size) override {
    switch (VKT_CMD_CODE(request->command)) {
      case kChildInfo:
        return _getChildNodeInfoCMD(request, reply, size);
      case kNodeInfo:
        return _getNodeInfoCMD(request, reply, size);
      case kFilePath:
        return _getFilePathCMD(request, reply, size);
      case kChildNames:
        return _getChildNameListCMD(request, reply, size);
      case kMove:
        return _MoveItemCMD(request, reply, size);
      default:
        return VKT_ERR_UNSUCCESSFUL;
    }
  }

  VKT_RESULT _LoadBase(const std::wstring& file) override { return LoadFile(file, Side::Base); }
  VKT_RESULT _LoadDelta(const std::wstring& file) override { return LoadFile(file, Side::Delta); }
  VKT_RESULT _SaveBase(const std::wstring& file) override { return SaveFile(file); }
  VKT_RESULT _SaveDelta(const std::wstring& file) override { return SaveFile(file); }
  void OnChildDeleted(CXResBase* child) override { deletedChildren.push_back(child->GetName()); }

 private:
  VKT_RESULT LoadFile(const std::wstring& file, Side kind) {
    XmlDoc* doc = XmlDom_loadFile(file, 1, nullptr);
    if (!doc) return VKT_ERR_LOAD_FILE;
    if (kind == Side::Base)
      SetBaseFile(file);
    else
      SetDeltaFile(file);
    const bool ok = _LoadHookContent(doc, kind == Side::Base ? L"/xproject/xbase" : L"/xproject/xdelta", kind);
    XmlDom_releaseDoc(&doc);
    return ok ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  }

  VKT_RESULT SaveFile(const std::wstring& file) {
    ++saves;
    std::string text;
    _AppendThe1stLine(text);
    _AppendComment(text);
    // A base file holds "xbase", a delta file "xdelta" (what the file probe tells apart).
    const std::string part = HasDeltaFile() ? "xdelta" : "xbase";
    text += "<xproject>\r\n\t<xheader>\r\n";
    _AppendHeader_StandardContent(text);
    text += "\t</xheader>\r\n\t<" + part + ">\r\n";
    _AppendHookContent(text);
    text += "\t</" + part + ">\r\n</xproject>\r\n";
    if (!_IsFileChanged(text)) return VKT_SUCCESS;
    ++writes;
    return _WriteFile(file, text, true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  }
};

// A project stand-in that serves as the global project.
class TestGlobalProject : public TestNode, public IXGlobalProject {
 public:
  using TestNode::TestNode;
  IXGlobalProject* AsGlobalProject() override { return this; }
  bool IsCompileOptionDefined(std::wstring_view) const override { return false; }
  std::wstring GetSectionName() const override { return L"SEC"; }
  std::wstring GetOutCUSPath() const override { return L"/out/cus"; }
  std::wstring GetOutDataPath() const override { return L"/out/data"; }
};

// The request builder and the UI-message recorder live in tests/support
// (vkt_test); these names forward to them and go once the parallel branches
// have landed.
inline std::unique_ptr<_VKT_CMD_REQUEST> MakeRequest(std::uint32_t command, const std::wstring& path) {
  return vkt_test::makeRequest(command, path);
}
using vkt_test::UiMessages;

}  // namespace core_test
