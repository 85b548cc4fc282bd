// CXHandwritingItem: the item file with its language list, creation, the get
// and set commands and the language search.
#include "model/font/xhandwritingitem.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "libcommon/comm_paths.h"
#include "libcommon/xmldom.h"
#include "model/font/engine_record_io.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

template <std::size_t N>
std::wstring handwritingField(const WCHAR (&f)[N]) {
  return plat::fromField(f, N);
}

}  // namespace

CXHandwritingItem::CXHandwritingItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXEngineItem(VKT_CATE_HANDWRITING, XEngineKind{L"handwriting", L"Handwriting", 1, false, true}, fullName, parentContext) {}

CXHandwritingItem::~CXHandwritingItem() = default;

VKT_RESULT CXHandwritingItem::_cleanLang() {
  m_languages.clear();
  return VKT_SUCCESS;
}

VKT_RESULT CXHandwritingItem::Load(const std::wstring& file) {
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  XmlDoc* doc = _OpenItemFile(file, L"Load item file %s fail! %s", result);
  if (!doc) return result;
  bool ok = _ReadMember(doc, L"/xhandwriting/xdata/vendor", m_vendor) &&
            _ReadMember(doc, L"/xhandwriting/xdata/description", m_description) &&
            _ReadMember(doc, L"/xhandwriting/xdata/path", m_path);
  ok = ok && _ReadTextList(doc, L"/xhandwriting/xdata/lang_list/lang", m_languages);
  ok = ok && _LoadSourceList(doc, L"/xhandwriting/xdata/source_list/source");
  XmlDom_releaseDoc(&doc);
  return ok ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

std::string CXHandwritingItem::BuildFileText() const {
  std::string text = "<xhandwriting>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n";
  text += "\t\t<vendor>" + ToModelText(m_vendor) + "</vendor>\r\n";
  text += "\t\t<description>" + ToModelText(m_description) + "</description>\r\n";
  text += "\t\t<path>" + ToModelText(m_path) + "</path>\r\n";
  text += "\t\t<lang_list>\r\n";
  for (const std::wstring& language : m_languages) text += "\t\t\t<lang>" + ToModelText(language) + "</lang>\r\n";
  text += "\t\t</lang_list>\r\n";
  _AppendSourceList(text);
  text += "\t</xdata>\r\n</xhandwriting>";
  return text;
}

VKT_RESULT CXHandwritingItem::Create(const std::wstring& file, const void* record) {
  if (!record) return VKT_ERR_UNSUCCESSFUL;
  const auto r = XEngineRecordFrom<_VKT_HANDWRITING_ITEMDATA>(record);
  // A new engine serves a language; without one there is nothing to create.
  if (!r->languages || r->languageCount == 0 || handwritingField(r->languages[0]).empty()) return VKT_ERR_UNSUCCESSFUL;
  if (!_CreateFrom(file, r->displayName, r->sources, r->sourceCount)) return VKT_ERR_UNSUCCESSFUL;
  m_path = handwritingField(r->folder);
  m_vendor = handwritingField(r->vendor);
  m_description = handwritingField(r->description);
  m_languages = {handwritingField(r->languages[0])};
  return Save(file.c_str());
}

bool CXHandwritingItem::_ExportSourceFolder(std::wstring& folder) {
  CXResBase* global = CXSolution::GetProject(nullptr);
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  if (!global || !context) return false;
  const std::wstring base = plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024));
  if (!commMakeAbsolutePathW(base, global->GetRelativeFolder(VKT_KIND_ACTIVE), folder, kCommPathChars)) return false;
  folder += L"/handwriting";
  return true;
}

VKT_RESULT CXHandwritingItem::_getDataCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  return XReplyEngineRecord<_VKT_HANDWRITING_ITEMDATA>(reply, replySize, [&](_VKT_HANDWRITING_ITEMDATA& r) {
    std::wstring folder;
    if (!_GetItemSourceFolder(folder)) return false;
    plat::copyToField(r.vendor, 256, m_vendor);
    plat::copyToField(r.description, 1024, m_description);
    plat::copyToField(r.folder, 1024, folder);
    if (!m_languages.empty()) {
      r.languages = static_cast<WCHAR(*)[1024]>(std::calloc(m_languages.size(), sizeof(WCHAR[1024])));
      r.languageCount = r.languages ? static_cast<std::uint32_t>(m_languages.size()) : 0;
      for (std::uint32_t i = 0; i < r.languageCount; ++i) plat::copyToField(r.languages[i], 1024, m_languages[i]);
    }
    _FillSourceFields(r);
    return true;
  });
}

VKT_RESULT CXHandwritingItem::_setDataCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const auto r = XEngineRecordFrom<_VKT_HANDWRITING_ITEMDATA>(request->args);
  m_description = handwritingField(r->description);
  _cleanLang();
  for (std::uint32_t i = 0; r->languages && i < r->languageCount; ++i) m_languages.push_back(handwritingField(r->languages[i]));
  _TakeSourceArrays(r->sources, r->sourceCount, r->pairs, r->pairCount);
  return VKT_SUCCESS;
}

int CXHandwritingItem::_SearchMore(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                                   bool wholeWord) {
  int count = 0;
  for (const std::wstring& language : m_languages) {
    if (!IsTextMatched(language, pattern, matchCase, wholeWord)) continue;
    if (output) output->Output(m_fullName, L"In language list : " + language);
    ++count;
  }
  return count;
}
