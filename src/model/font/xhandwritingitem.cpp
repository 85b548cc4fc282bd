// CXHandwritingItem: the item file with its language list, creation, the get
// and set commands and the language search.
#include "model/font/xhandwritingitem.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "libcommon/comm_paths.h"
#include "libcommon/xmldom.h"
#include "libcommon/comm_record_fields.h"
#include "model/font/engine_record_io.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

using vkt_record_fields::field;

}  // namespace

// Passes the fixed names of this kind of engine to CXEngineItem, which holds the vendor,
// description and path. This class adds the language list, and the methods below read, write,
// reply with and search it.
CXHandwritingItem::CXHandwritingItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXEngineItem(VKT_CATE_HANDWRITING,
                   XEngineKind{L"handwriting", L"Handwriting", 1, false, true, L"Load item file %s fail! %s"}, fullName,
                   parentContext) {}

VKT_RESULT CXHandwritingItem::_cleanLang() {
  m_languages.clear();
  return VKT_SUCCESS;
}

// The reads are chained, so the first one that fails ends the call and the members after it are
// not read.
bool CXHandwritingItem::_ReadItem(XmlDoc* doc) {
  return _ReadMember(doc, L"/xhandwriting/xdata/vendor", m_vendor) &&
         _ReadMember(doc, L"/xhandwriting/xdata/description", m_description) &&
         _ReadMember(doc, L"/xhandwriting/xdata/path", m_path) &&
         _ReadTextList(doc, L"/xhandwriting/xdata/lang_list/lang", m_languages) &&
         _LoadSourceList(doc, L"/xhandwriting/xdata/source_list/source");
}

// Element names and nesting must match the paths in _ReadItem, or a saved item could not be read
// back. An empty language list still writes its enclosing element. The source list that _ReadItem
// loads is not written here.
void CXHandwritingItem::_AppendMembers(std::string& text) const {
  text += "\t\t<vendor>" + ToModelText(m_vendor) + "</vendor>\r\n";
  text += "\t\t<description>" + ToModelText(m_description) + "</description>\r\n";
  text += "\t\t<path>" + ToModelText(m_path) + "</path>\r\n";
  text += "\t\t<lang_list>\r\n";
  for (const std::wstring& language : m_languages) text += "\t\t\t<lang>" + ToModelText(language) + "</lang>\r\n";
  text += "\t\t</lang_list>\r\n";
}

bool CXHandwritingItem::_TakeNewRecord(const std::wstring& file, const void* record) {
  const auto r = XEngineRecordFrom<_VKT_HANDWRITING_ITEMDATA>(record);
  // A new engine serves a language; without one there is nothing to create.
  if (!r->languages || r->languageCount == 0 || field(r->languages[0]).empty()) return false;
  // The language test comes before this call, so a refused record creates nothing. The language
  // list is set only after creation succeeds.
  if (!_CreateVendorEngine(file, *r)) return false;
  // Only the first language is kept: a record with three languages starts the engine with one.
  m_languages = {field(r->languages[0])};
  return true;
}

bool CXHandwritingItem::_ExportSourceFolder(std::wstring& folder) {
  CXResBase* global = CXSolution::GetProject(nullptr);
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  // Both are needed: the parent context gives the base folder, and the project gives the folder
  // relative to it.
  if (!global || !context) return false;
  const std::wstring base = plat::toNativeSeparators(plat::fromField(context->baseFolder, 1024));
  if (!commMakeAbsolutePathW(base, global->GetRelativeFolder(Side::Active), folder, kCommPathChars)) return false;
  folder += L"/handwriting";
  return true;
}

VKT_RESULT CXHandwritingItem::_getDataCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  using Record = _VKT_HANDWRITING_ITEMDATA;
  return _ReplyItemData<Record>(reply, replySize, [&](Record& r, const std::wstring& folder) {
    plat::copyToField(r.vendor, 256, m_vendor);
    plat::copyToField(r.description, 1024, m_description);
    plat::copyToField(r.folder, 1024, folder);
    if (!m_languages.empty()) {
      // The array comes from calloc, so whoever releases the reply's languages must use free. It
      // is one block of fixed cells: three languages take 3 * 1024 WCHARs.
      r.languages = static_cast<WCHAR(*)[1024]>(std::calloc(m_languages.size(), sizeof(WCHAR[1024])));
      // If the allocation fails the count is 0, so the loop below writes nothing through the null
      // pointer.
      r.languageCount = r.languages ? static_cast<std::uint32_t>(m_languages.size()) : 0;
      for (std::uint32_t i = 0; i < r.languageCount; ++i) plat::copyToField(r.languages[i], 1024, m_languages[i]);
    }
  });
}

VKT_RESULT CXHandwritingItem::_setDataCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  // Only the description and the languages are taken from the request; its vendor and folder are
  // not read here.
  return _TakeItemData<_VKT_HANDWRITING_ITEMDATA>(request, [&](const _VKT_HANDWRITING_ITEMDATA& r) {
    m_description = field(r.description);
    // The new list replaces the old one. A null `languages` or a count of 0 therefore leaves the
    // engine with no language.
    _cleanLang();
    for (std::uint32_t i = 0; r.languages && i < r.languageCount; ++i) m_languages.push_back(field(r.languages[i]));
  });
}

int CXHandwritingItem::_SearchMore(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                                   bool wholeWord) {
  int count = 0;
  for (const std::wstring& language : m_languages) {
    if (!IsTextMatched(language, pattern, matchCase, wholeWord)) continue;
    // Without an output the matches are still counted, so a caller can ask for the number alone.
    if (output) output->Output(m_fullName, L"In language list : " + language);
    // Counts languages, not places in the text: a language that contains the pattern twice adds
    // one.
    ++count;
  }
  return count;
}
