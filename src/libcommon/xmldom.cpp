// The XML DOM wrapper on libxml2. See xmldom.h for the contract.
#include "libcommon/xmldom.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/hash.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "libcommon/comm_debug.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "platform/text.h"

// Reaches the private members of the handles declared in the header.
struct XmlDomAccess {
  static xmlNodePtr raw(const XmlNode* n) { return n != nullptr ? n->node_ : nullptr; }
  static bool isDocumentHandle(const XmlNode* n) { return n->isDocument_; }
  static void bind(XmlNode* n, xmlNodePtr raw, bool isDocumentHandle) {
    n->node_ = raw;
    n->isDocument_ = isDocumentHandle;
  }
};

struct XmlNodeList {
  std::vector<xmlNodePtr> nodes;
};

namespace {

struct NodeHandle final : XmlNode {};
struct DocHandle final : XmlDoc {};

void initLibxml() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

xmlNodePtr rawNode(const XmlNode* n) { return XmlDomAccess::raw(n); }

XmlNode* newNodeHandle(xmlNodePtr raw) {
  auto* h = new (std::nothrow) NodeHandle;
  if (h != nullptr) XmlDomAccess::bind(h, raw, false);
  return h;
}

// The offset of the first byte above 127, or the size when there is none;
// eight bytes at a time, as most model files are plain ASCII.
std::size_t asciiPrefix(std::string_view bytes) {
  const char* p = bytes.data();
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if ((word & 0x8080808080808080ULL) != 0) break;
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return i;
  return n;
}

std::wstring fromXml(const xmlChar* s) {
  if (s == nullptr) return std::wstring();
  const std::string_view bytes(reinterpret_cast<const char*>(s));
  // libxml2 hands out valid UTF-8; ASCII widens byte by byte.
  if (asciiPrefix(bytes) == bytes.size()) return std::wstring(bytes.begin(), bytes.end());
  return plat::fromUtf8(bytes);
}

std::string toXmlUtf8(const std::wstring& s) { return plat::toUtf8(s); }

const xmlChar* asXml(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

std::wstring qualifiedName(const xmlChar* name, const xmlNs* ns) {
  std::wstring out;
  if (ns != nullptr && ns->prefix != nullptr) {
    out = fromXml(ns->prefix);
    out += L':';
  }
  out += fromXml(name);
  return out;
}

// The node name the DOM gives the node.
std::wstring nodeName(xmlNodePtr n) {
  switch (n->type) {
    case XML_ELEMENT_NODE:
      return qualifiedName(n->name, n->ns);
    case XML_ATTRIBUTE_NODE:
      return qualifiedName(n->name, reinterpret_cast<xmlAttrPtr>(n)->ns);
    case XML_TEXT_NODE:
      return L"#text";
    case XML_CDATA_SECTION_NODE:
      return L"#cdata-section";
    case XML_COMMENT_NODE:
      return L"#comment";
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
      return L"#document";
    case XML_DOCUMENT_FRAG_NODE:
      return L"#document-fragment";
    default:
      return fromXml(n->name);
  }
}

// UTF-8 from libxml2 as a wide text; ASCII widens byte by byte.
std::wstring widen(std::string_view bytes) {
  if (asciiPrefix(bytes) == bytes.size()) return std::wstring(bytes.begin(), bytes.end());
  return plat::fromUtf8(bytes);
}

// The node name of nodeName() in UTF-8; `scratch` holds it when it is built.
std::string_view nodeNameUtf8(xmlNodePtr n, std::string& scratch) {
  auto qualified = [&](const xmlChar* name, const xmlNs* ns) -> std::string_view {
    const char* local = name != nullptr ? reinterpret_cast<const char*>(name) : "";
    if (ns == nullptr || ns->prefix == nullptr) return local;
    scratch.assign(reinterpret_cast<const char*>(ns->prefix));
    scratch += ':';
    scratch += local;
    return scratch;
  };
  switch (n->type) {
    case XML_ELEMENT_NODE: return qualified(n->name, n->ns);
    case XML_ATTRIBUTE_NODE: return qualified(n->name, reinterpret_cast<xmlAttrPtr>(n)->ns);
    case XML_TEXT_NODE: return "#text";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_COMMENT_NODE: return "#comment";
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return "#document";
    case XML_DOCUMENT_FRAG_NODE: return "#document-fragment";
    default: return n->name != nullptr ? reinterpret_cast<const char*>(n->name) : "";
  }
}

// The text of nodeText() in UTF-8, straight from the node where it is one
// piece; otherwise collected into `scratch`.
std::string_view nodeTextUtf8(xmlNodePtr n, std::string& scratch) {
  auto view = [](const xmlChar* s) { return s != nullptr ? std::string_view(reinterpret_cast<const char*>(s)) : ""; };
  switch (n->type) {
    case XML_DTD_NODE: return "";
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return view(n->content);
    case XML_ELEMENT_NODE:
      if (n->children == nullptr) return "";
      if (n->children == n->last &&
          (n->children->type == XML_TEXT_NODE || n->children->type == XML_CDATA_SECTION_NODE))
        return view(n->children->content);
      break;
    default: break;
  }
  xmlChar* content = xmlNodeGetContent(n);
  scratch = std::string(view(content));
  xmlFree(content);
  return scratch;
}

// The DOM text of the node: its own content, or everything its descendants hold.
std::wstring nodeText(xmlNodePtr n) {
  std::string scratch;
  return widen(nodeTextUtf8(n, scratch));
}

// Whether the node's DOM name is `name`, without a wide copy of the name.
bool nameIs(xmlNodePtr n, std::wstring_view name) {
  std::string scratch;
  const std::string_view bytes = nodeNameUtf8(n, scratch);
  std::size_t i = 0;
  for (; i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80; ++i)
    if (i >= name.size() || name[i] != static_cast<wchar_t>(bytes[i])) return false;
  if (i == bytes.size()) return i == name.size();
  return plat::fromUtf8(bytes) == name;
}

// Whether the DOM shows the node's children: entity references and the
// document type keep theirs to themselves.
bool showsChildren(xmlNodePtr n) { return n->type != XML_ENTITY_REF_NODE && n->type != XML_DTD_NODE; }

// The children the DOM shows.
std::vector<xmlNodePtr> childrenOf(xmlNodePtr n) {
  std::vector<xmlNodePtr> out;
  if (!showsChildren(n)) return out;
  for (xmlNodePtr c = n->children; c != nullptr; c = c->next) out.push_back(c);
  return out;
}

// The node after `n` and all below it in document order, within `top`;
// null past the end of `top`.
xmlNodePtr nextOutside(xmlNodePtr n, const xmlNode* top) {
  for (; n != nullptr && n != top; n = n->parent)
    if (n->next != nullptr) return n->next;
  return nullptr;
}

// The node after `n` in document order within `top`, entering an element
// (never an entity reference or a document type, whose children are
// declarations).
xmlNodePtr nextWithin(xmlNodePtr n, const xmlNode* top) {
  if (n->type == XML_ELEMENT_NODE && n->children != nullptr) return n->children;
  return nextOutside(n, top);
}

// --- loading -----------------------------------------------------------------------

bool isBlank(const xmlChar* s) {
  if (s == nullptr) return true;
  for (; *s != 0; ++s) {
    if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
  }
  return true;
}

// Drops the text nodes that hold only white space, as a DOM that does not
// preserve white space never shows them; xml:space="preserve" keeps them.
void dropBlankText(xmlNodePtr parent, bool preserve) {
  for (xmlNodePtr c = parent->children; c != nullptr;) {
    xmlNodePtr next = c->next;
    if (c->type == XML_TEXT_NODE) {
      if (!preserve && isBlank(c->content)) {
        xmlUnlinkNode(c);
        xmlFreeNode(c);
      }
    } else if (c->type == XML_ELEMENT_NODE) {
      bool inner = preserve;
      if (xmlChar* space = xmlGetNsProp(c, BAD_CAST "space", XML_XML_NAMESPACE)) {
        if (xmlStrEqual(space, BAD_CAST "preserve")) inner = true;
        if (xmlStrEqual(space, BAD_CAST "default")) inner = false;
        xmlFree(space);
      }
      dropBlankText(c, inner);
    }
    c = next;
  }
}

// Decides how libxml2 reads the bytes. UTF-16 (by byte-order mark, or by the
// "<?" of a declaration) is read as such; everything else is narrow text:
// UTF-8 when valid, else Windows-1252 converted here, so no byte is rejected
// whatever the declaration names (the encoding declaration is then ignored).
struct PreparedInput {
  std::string_view bytes;  // the caller's bytes, less a byte-order mark
  std::string converted;   // Windows-1252 input converted to UTF-8
  bool useConverted = false;
  // With useConverted: the offset of the first byte that is not valid
  // UTF-8, counted from the start of the caller's bytes.
  std::size_t invalidAt = std::string_view::npos;
  const char* encoding = "UTF-8";

  std::string_view data() const { return useConverted ? std::string_view(converted) : bytes; }
};

PreparedInput prepareInput(std::string_view bytes) {
  PreparedInput in;
  in.bytes = bytes;
  auto startsWith = [&](const char* p, std::size_t n) {
    return bytes.size() >= n && std::memcmp(bytes.data(), p, n) == 0;
  };
  if (startsWith("\xFF\xFE", 2)) {
    in.bytes = bytes.substr(2);
    in.encoding = "UTF-16LE";
    return in;
  }
  if (startsWith("\xFE\xFF", 2)) {
    in.bytes = bytes.substr(2);
    in.encoding = "UTF-16BE";
    return in;
  }
  if (startsWith("<\0?\0", 4)) {
    in.encoding = "UTF-16LE";
    return in;
  }
  if (startsWith("\0<\0?", 4)) {
    in.encoding = "UTF-16BE";
    return in;
  }
  if (startsWith("\xEF\xBB\xBF", 3)) in.bytes = bytes.substr(3);
  // An ASCII prefix is valid UTF-8 and ends on a character boundary: only the
  // rest needs the full check.
  const std::size_t ascii = asciiPrefix(in.bytes);
  const std::size_t invalid = plat::firstInvalidUtf8(in.bytes.substr(ascii));
  if (invalid != std::string_view::npos) {
    in.converted = plat::toUtf8(plat::fromCp1252(in.bytes));
    in.useConverted = true;
    in.invalidAt = static_cast<std::size_t>(in.bytes.data() - bytes.data()) + ascii + invalid;
  }
  return in;
}

// Keeps the first error of the parse and silences libxml2's own printing;
// a scan without a tree finds its state beside it.
struct ParseErrors {
  std::wstring first;
  void* scan = nullptr;
};

void captureParseError(void* userData, xmlErrorPtr error) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(userData);
  if (ctxt == nullptr || ctxt->_private == nullptr || error == nullptr) return;
  if (error->level < XML_ERR_ERROR) return;
  auto* errors = static_cast<ParseErrors*>(ctxt->_private);
  if (!errors->first.empty()) return;
  std::wstring message = fromXml(reinterpret_cast<const xmlChar*>(error->message));
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) message.pop_back();
  if (message.empty()) message = L"The document is not well-formed XML.";
  if (error->line > 0) message += vkt::wformat(L" (line %d, column %d)", error->line, error->int2);
  errors->first = message;
}

// Nothing outside the document is ever read: no DTD, no external entity.
xmlParserInputPtr refuseExternal(void*, const xmlChar*, const xmlChar*) { return nullptr; }
void ignoreExternalSubset(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

// Whether libxml2, left to itself, reads the bytes as UTF-8: it looks at the
// first bytes only, and text that starts with "<" and a byte other than zero
// is UTF-8 to it. Such input needs no conversion handler (which would copy
// every byte once more).
bool readsAsUtf8ByItself(std::string_view input) {
  return input.size() >= 2 && input[0] == '<' && input[1] != 0;
}

// The input handed to libxml2 in the pieces it asks for: a memory input is
// copied whole into a buffer of its own first (a fresh, page-faulting block
// as large as the file, every file), while pieces are read into a small
// buffer that it empties as the parse goes on.
struct PieceReader {
  std::string_view rest;
};

int readPiece(void* context, char* buffer, int length) {
  auto* reader = static_cast<PieceReader*>(context);
  const std::size_t n = std::min(reader->rest.size(), static_cast<std::size_t>(length > 0 ? length : 0));
  if (n > 0) std::memcpy(buffer, reader->rest.data(), n);
  reader->rest.remove_prefix(n);
  return static_cast<int>(n);
}

int closePieces(void*) { return 0; }

// One parse of the bytes with the wrapper's rules: the document (null when
// none was made), whether it was well-formed, and the first error in
// `errors`. `customize` (may be null) replaces callbacks of the parser;
// errors.scan is theirs.
struct ParseRun {
  xmlDocPtr doc = nullptr;
  bool wellFormed = false;
  const wchar_t* refusal = nullptr;  // the input could not be parsed at all
  // Narrow input read as Windows-1252: its first byte that is not valid UTF-8.
  std::size_t invalidUtf8At = std::string_view::npos;
};

ParseRun runParser(std::string_view bytes, ParseErrors& errors, void (*customize)(xmlSAXHandler*)) {
  initLibxml();
  ParseRun run;
  const PreparedInput in = prepareInput(bytes);
  run.invalidUtf8At = in.invalidAt;
  const std::string_view input = in.data();
  if (input.size() > static_cast<std::size_t>(INT_MAX)) {
    run.refusal = L"The file is too large.";
    return run;
  }
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (ctxt == nullptr) {
    run.refusal = L"Failed to create an XML parser.";
    return run;
  }
  ctxt->_private = &errors;
  if (ctxt->sax != nullptr) {
    ctxt->sax->serror = captureParseError;
    ctxt->sax->resolveEntity = refuseExternal;
    ctxt->sax->externalSubset = ignoreExternalSubset;
    if (customize != nullptr) customize(ctxt->sax);
  }
  // The wrapper never changes a loaded tree (it only drops blank text nodes,
  // which libxml2 frees correctly), so short texts may live inside their
  // nodes: one allocation less for every short text.
  const int options = XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOERROR |
                      XML_PARSE_NOWARNING | XML_PARSE_COMPACT;
  // Input that libxml2 reads as UTF-8 by itself goes without a conversion
  // handler, which would only copy every byte once more.
  const bool utf8 = std::strcmp(in.encoding, "UTF-8") == 0 && readsAsUtf8ByItself(input);
  PieceReader reader{input};
  run.doc = xmlCtxtReadIO(ctxt, readPiece, closePieces, &reader, nullptr, utf8 ? nullptr : in.encoding, options);
  run.wellFormed = ctxt->wellFormed != 0;
  xmlFreeParserCtxt(ctxt);
  return run;
}

// The most text the entity references of one document may stand for, all
// of them together: far beyond what any model file holds, and a stop to
// the few declarations that make a small file stand for gigabytes, which a
// reader (or the writer of a kept record) would make text of.
constexpr std::size_t kEntityTextLimit = std::size_t{64} << 20;
// Deeper than the parser lets entities nest.
constexpr int kEntityDepthLimit = 64;

// How much text the entity references of a document stand for, each
// entity counted once (its references each time they are met), and
// anything beyond the limit as one more than the limit.
class EntityTextSize {
 public:
  explicit EntityTextSize(xmlDocPtr doc) : doc_(doc) {}
  // The text the references from `first` on (within `top`) stand for, and
  // when `own` the text of the nodes themselves too.
  std::size_t below(xmlNodePtr first, const xmlNode* top, bool own, int depth) {
    std::size_t size = 0;
    auto add = [&](std::size_t more) { size = std::min(size + more, kOver); };
    auto text = [&](xmlNodePtr n) {
      if (n->type == XML_ENTITY_REF_NODE)
        add(of(n, depth));
      else if (own && (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content != nullptr)
        add(std::strlen(reinterpret_cast<const char*>(n->content)));
    };
    for (xmlNodePtr n = first; n != nullptr && size < kOver; n = nextWithin(n, top)) {
      text(n);
      if (n->type != XML_ELEMENT_NODE) continue;
      if (own) add(1);
      for (xmlAttrPtr a = n->properties; a != nullptr; a = a->next)
        for (xmlNodePtr v = a->children; v != nullptr; v = v->next) text(v);
    }
    return size;
  }

  static constexpr std::size_t kOver = kEntityTextLimit + 1;

 private:
  std::size_t of(xmlNodePtr reference, int depth) {
    xmlEntityPtr entity = xmlGetDocEntity(doc_, reference->name);
    if (entity == nullptr) return 0;
    if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) return 1;
    if (entity->etype != XML_INTERNAL_GENERAL_ENTITY) return 0;
    const auto found = sizes_.find(entity);
    if (found != sizes_.end()) return found->second;
    if (depth >= kEntityDepthLimit) return kOver;
    // While it is counted, an entity met again (a loop, which the parser
    // refuses anyway) counts as too much.
    sizes_[entity] = kOver;
    const std::size_t size = below(entity->children, reinterpret_cast<xmlNodePtr>(entity), true, depth + 1);
    sizes_[entity] = size;
    return size;
  }

  xmlDocPtr doc_;
  std::unordered_map<const xmlEntity*, std::size_t> sizes_;
};

// Whether the entity references of the document stand for more text than
// a document may.
bool entitiesStandForTooMuch(xmlDocPtr doc) {
  if (doc->intSubset == nullptr || doc->intSubset->entities == nullptr) return false;
  xmlNodePtr root = xmlDocGetRootElement(doc);
  return root != nullptr && EntityTextSize(doc).below(root, root, false, 0) > kEntityTextLimit;
}

// The limits of what a saved file may hold (xmldom.h); tests make them
// smaller. A writer writes an entity reference as the text it stands for,
// in one text or one attribute value. An attribute is read back from the
// file's bytes, so its value counts as it is written (escaped); the parser
// must also hold the start tag around it and what it read just before:
// this much is kept free for them.
constexpr std::size_t kStartTagRoom = std::size_t{64} << 10;
std::atomic<std::size_t> g_savedTextLimit{XML_MAX_TEXT_LENGTH};
std::atomic<std::size_t> g_startTagRoom{kStartTagRoom};

// The longest start tag a saved file may hold.
std::size_t startTagLimit(const XmlDom_SavedTextLimits& limits) {
  return limits.text > limits.startTagRoom ? limits.text - limits.startTagRoom : 0;
}

// The bytes a text takes in a saved file as an attribute value: markup
// characters as their entities, line ends and tabs and every character
// above 127 as a character reference (narrow files write them so).
std::size_t writtenLength(std::string_view text) {
  std::size_t length = 0;
  const auto* c = reinterpret_cast<const xmlChar*>(text.data());
  const xmlChar* end = c + text.size();
  while (c < end) {
    int bytes = 1;
    if (*c >= 0x80) {
      int size = static_cast<int>(std::min<std::ptrdiff_t>(end - c, 4));
      const int code = xmlGetUTF8Char(c, &size);
      bytes = size > 0 ? size : 1;
      std::size_t digits = 1;
      for (int rest = code; rest >= 10; rest /= 10) ++digits;
      length += 3 + digits;  // "&#", the code in decimal, ";"
    } else {
      switch (*c) {
        case '&': length += 5; break;
        case '<':
        case '>': length += 4; break;
        case '"': length += 6; break;
        case '\t':
        case '\n':
        case '\r': length += 5; break;
        default: length += 1; break;
      }
    }
    c += bytes;
  }
  return length;
}

// The written length of an attribute value as the parser hands it on to a
// SAX reader that does not resolve entities: each "&" of the value comes as
// the reference "&#38;" (whether the file said "&amp;" or "&#38;"), so no
// other "&" is in it, and the writer writes that "&" as "&amp;", not the
// nine bytes the reference escaped again would be.
std::size_t writtenLengthAsHanded(std::string_view value) {
  constexpr std::string_view kAmpersand = "&#38;";
  std::size_t references = 0;
  for (std::size_t at = value.find(kAmpersand); at != std::string_view::npos;
       at = value.find(kAmpersand, at + kAmpersand.size()))
    ++references;
  return writtenLength(value) - references * (writtenLength(kAmpersand) - writtenLength("&"));
}

// A start tag as a saved file holds it, its attributes written out escaped
// (writtenLength), added in turn: its length, and which attribute is the
// longest written (counted from 0; the last of equals).
struct StartTag {
  std::size_t length = 0;
  std::size_t longest = 0, longestLength = 0, attributes = 0;

  explicit StartTag(std::size_t nameBytes) : length(2 + nameBytes) {}
  // An attribute whose value is `written` bytes long once written out.
  void add(std::size_t nameBytes, std::size_t written) {
    length += nameBytes + 4 + written;
    if (written >= longestLength) {
      longestLength = written;
      longest = attributes;
    }
    ++attributes;
  }
};

// Whether any child of `n` is an entity reference.
bool holdsReference(xmlNodePtr first) {
  for (xmlNodePtr c = first; c != nullptr; c = c->next)
    if (c->type == XML_ENTITY_REF_NODE) return true;
  return false;
}

// The texts a list of sibling nodes makes once its entity references are
// written as what they stand for: a reader joins the text between two
// pieces of markup into one text (an element, a comment, a processing
// instruction or a CDATA section ends it). `head` is the text before the
// first piece of markup (all of it when there is none), `tail` the text
// after the last one, `longest` the longest text, each as long as `limit`
// and one more at the most.
struct TextRuns {
  std::size_t head = 0, tail = 0, longest = 0;
  bool broken = false;  // the list holds markup
};

class TextRunSizes {
 public:
  TextRunSizes(xmlDocPtr doc, std::size_t limit) : doc_(doc), over_(limit + 1) {}

  TextRuns of(xmlNodePtr first, int depth) {
    TextRuns runs;
    std::size_t open = 0;  // the text not yet ended
    auto add = [&](std::size_t more) { open = std::min(open + more, over_); };
    auto end = [&](std::size_t longest) {
      runs.longest = std::max({runs.longest, open, longest});
      if (!runs.broken) runs.head = open;
      runs.broken = true;
      open = 0;
    };
    for (xmlNodePtr n = first; n != nullptr; n = n->next) {
      switch (n->type) {
        case XML_TEXT_NODE:
          if (n->content != nullptr) add(std::strlen(reinterpret_cast<const char*>(n->content)));
          break;
        case XML_ENTITY_REF_NODE: {
          const TextRuns inner = ofEntity(n, depth);
          add(inner.head);
          if (!inner.broken) break;
          end(inner.longest);
          open = inner.tail;
          break;
        }
        case XML_CDATA_SECTION_NODE:
          end(n->content != nullptr ? std::strlen(reinterpret_cast<const char*>(n->content)) : 0);
          break;
        default:
          end(0);
          break;
      }
    }
    runs.longest = std::max(runs.longest, open);
    runs.tail = open;
    if (!runs.broken) runs.head = open;
    return runs;
  }

 private:
  TextRuns ofEntity(xmlNodePtr reference, int depth) {
    xmlEntityPtr entity = xmlGetDocEntity(doc_, reference->name);
    if (entity == nullptr || entity->etype != XML_INTERNAL_GENERAL_ENTITY) {
      // A predefined entity is one character; an unknown one is written as
      // it stands, a short reference.
      const std::size_t size = entity != nullptr && entity->etype == XML_INTERNAL_PREDEFINED_ENTITY ? 1 : 0;
      return {size, size, size, false};
    }
    const auto found = sizes_.find(entity);
    if (found != sizes_.end()) return found->second;
    if (depth >= kEntityDepthLimit) return {over_, over_, over_, false};
    // While it is counted, an entity met again (a loop, which the parser
    // refuses anyway) counts as too much.
    sizes_[entity] = {over_, over_, over_, false};
    const TextRuns runs = of(entity->children, depth + 1);
    sizes_[entity] = runs;
    return runs;
  }

  xmlDocPtr doc_;
  std::size_t over_;
  std::unordered_map<const xmlEntity*, TextRuns> sizes_;
};

// Why the document cannot be saved and read again once its entity
// references are written as the text they stand for: an element that holds
// a reference and would hold a text longer than one text of a file may be,
// or an element whose start tag, a referenced attribute's value written
// out, would be longer than the parser reads. Elements are looked at in the
// document and in what each entity stands for. Empty when it can.
class SavedTextCheck {
 public:
  explicit SavedTextCheck(xmlDocPtr doc)
      : doc_(doc), limits_(XmlDom_savedTextLimits()), runs_(doc, limits_.text) {}

  std::wstring fault() {
    if (doc_->intSubset == nullptr || doc_->intSubset->entities == nullptr) return {};
    xmlNodePtr root = xmlDocGetRootElement(doc_);
    if (root == nullptr) return {};
    walk(root, root);
    xmlHashScan(static_cast<xmlHashTablePtr>(doc_->intSubset->entities), &SavedTextCheck::entity, this);
    return fault_;
  }

 private:
  static void entity(void* payload, void* data, const xmlChar*) {
    auto* self = static_cast<SavedTextCheck*>(data);
    auto* declared = static_cast<xmlEntityPtr>(payload);
    if (!self->fault_.empty() || declared->etype != XML_INTERNAL_GENERAL_ENTITY) return;
    for (xmlNodePtr top = declared->children; top != nullptr && self->fault_.empty(); top = top->next)
      if (top->type == XML_ELEMENT_NODE) self->walk(top, top);
  }

  void walk(xmlNodePtr first, const xmlNode* top) {
    for (xmlNodePtr n = first; n != nullptr && fault_.empty(); n = nextWithin(n, top))
      if (n->type == XML_ELEMENT_NODE) element(n);
  }

  void element(xmlNodePtr n) {
    const std::wstring name = nodeName(n);
    if (holdsReference(n->children) && runs_.of(n->children, 0).longest > limits_.text) {
      fault_ = vkt::wformat(L"The entity references in <%s> stand for more than %d bytes of text, more than a "
                            L"saved file can hold in one text.",
                            name, static_cast<long long>(limits_.text));
      return;
    }
    bool referenced = false;
    for (xmlAttrPtr a = n->properties; a != nullptr && !referenced; a = a->next)
      referenced = holdsReference(a->children);
    if (!referenced) return;
    std::string scratch;
    StartTag tag(nodeNameUtf8(n, scratch).size());
    for (xmlAttrPtr a = n->properties; a != nullptr; a = a->next) {
      xmlChar* value = xmlNodeListGetString(doc_, a->children, 1);
      tag.add(nodeNameUtf8(reinterpret_cast<xmlNodePtr>(a), scratch).size(),
              writtenLength(value != nullptr ? std::string_view(reinterpret_cast<const char*>(value))
                                             : std::string_view()));
      xmlFree(value);
    }
    if (tag.length <= startTagLimit(limits_)) return;
    xmlAttrPtr longest = n->properties;
    for (std::size_t i = 0; i < tag.longest; ++i) longest = longest->next;
    fault_ = vkt::wformat(L"The entity references in the attribute %s of <%s> make its start tag longer than %d "
                          L"bytes when written out, more than a saved file can hold.",
                          nodeName(reinterpret_cast<xmlNodePtr>(longest)), name,
                          static_cast<long long>(startTagLimit(limits_)));
  }

  xmlDocPtr doc_;
  XmlDom_SavedTextLimits limits_;
  TextRunSizes runs_;
  std::wstring fault_;
};

XmlDoc* parseBytes(std::string_view bytes, int keepWhiteSpace, std::wstring* errorText,
                   std::size_t* invalidUtf8At = nullptr) {
  auto fail = [&](const std::wstring& reason) -> XmlDoc* {
    commDebugOutputW(L"%s", reason);
    if (errorText != nullptr) *errorText = reason;
    return nullptr;
  };
  ParseErrors errors;
  const ParseRun run = runParser(bytes, errors, nullptr);
  if (invalidUtf8At != nullptr) *invalidUtf8At = run.invalidUtf8At;
  if (run.refusal != nullptr) return fail(run.refusal);
  xmlDocPtr doc = run.doc;
  if (doc == nullptr || !run.wellFormed || xmlDocGetRootElement(doc) == nullptr) {
    if (doc != nullptr) xmlFreeDoc(doc);
    if (errors.first.empty()) errors.first = L"The document is empty or not well-formed XML.";
    return fail(errors.first);
  }
  if (entitiesStandForTooMuch(doc)) {
    xmlFreeDoc(doc);
    return fail(L"The document's entity references stand for more than 64 MiB of text.");
  }
  if (const std::wstring fault = SavedTextCheck(doc).fault(); !fault.empty()) {
    xmlFreeDoc(doc);
    return fail(fault);
  }
  if (keepWhiteSpace != 1) dropBlankText(reinterpret_cast<xmlNodePtr>(doc), false);

  auto* handle = new (std::nothrow) DocHandle;
  if (handle == nullptr) {
    xmlFreeDoc(doc);
    return fail(L"Out of memory.");
  }
  XmlDomAccess::bind(handle, reinterpret_cast<xmlNodePtr>(doc), true);
  return handle;
}

// --- selection ------------------------------------------------------------------------

void silentXPathError(void*, xmlErrorPtr) {}

// Evaluates the XPath from the node; false when it cannot be evaluated or
// gives no node set.
bool evaluate(xmlNodePtr node, const std::wstring& xpath, std::vector<xmlNodePtr>& out) {
  initLibxml();
  out.clear();
  xmlDocPtr doc = (node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE)
                      ? reinterpret_cast<xmlDocPtr>(node)
                      : node->doc;
  if (doc == nullptr) return false;
  // A context costs more to make (it registers every XPath function) than a
  // short selection costs to run: each thread keeps one and points it at the
  // document and node of the call.
  struct CachedContext {
    xmlXPathContextPtr ctx = nullptr;
    ~CachedContext() {
      if (ctx != nullptr) xmlXPathFreeContext(ctx);
    }
  };
  thread_local CachedContext cached;
  if (cached.ctx == nullptr) cached.ctx = xmlXPathNewContext(doc);
  xmlXPathContextPtr ctx = cached.ctx;
  if (ctx == nullptr) return false;
  ctx->doc = doc;
  ctx->node = node;
  ctx->contextSize = -1;
  ctx->proximityPosition = -1;
  ctx->depth = 0;
  ctx->error = silentXPathError;
  const std::string expr = toXmlUtf8(xpath);
  xmlXPathObjectPtr result = xmlXPathEvalExpression(asXml(expr), ctx);
  bool ok = false;
  if (result != nullptr && result->type == XPATH_NODESET) {
    ok = true;
    if (xmlNodeSetPtr set = result->nodesetval) {
      for (int i = 0; i < set->nodeNr; ++i) {
        xmlNodePtr n = set->nodeTab[i];
        // Namespace nodes are copies owned by the result; the DOM has no such node.
        if (n != nullptr && n->type != XML_NAMESPACE_DECL) out.push_back(n);
      }
    }
  }
  xmlXPathFreeObject(result);
  ctx->doc = nullptr;
  ctx->node = nullptr;
  return ok;
}

bool selectNodes(XmlNode* node, const std::wstring& xpath, XmlNodeList** list, long* count,
                 bool quiet) {
  if (list != nullptr) *list = nullptr;
  if (count != nullptr) *count = 0;
  xmlNodePtr raw = rawNode(node);
  std::vector<xmlNodePtr> found;
  if (raw == nullptr || !evaluate(raw, xpath, found)) {
    if (!quiet) commDebugOutputW(L"Can't select nodes. node(%ws)", xpath);
    return false;
  }
  auto* result = new (std::nothrow) XmlNodeList;
  if (result == nullptr) {
    if (!quiet) commDebugOutputW(L"Can't select nodes. node(%ws)", xpath);
    return false;
  }
  result->nodes = std::move(found);
  if (count != nullptr) *count = static_cast<long>(result->nodes.size());
  if (list != nullptr) {
    *list = result;
  } else {
    delete result;
  }
  return true;
}

// The first node at the XPath; null (with the message) when none.
xmlNodePtr selectFirst(XmlNode* node, const std::wstring& xpath) {
  xmlNodePtr raw = rawNode(node);
  std::vector<xmlNodePtr> found;
  if (raw == nullptr || !evaluate(raw, xpath, found) || found.empty()) {
    commDebugOutputW(L"Bad workspace.xml ! Get node(%ws)", xpath);
    return nullptr;
  }
  return found.front();
}

bool handOut(xmlNodePtr raw, XmlNode** out) {
  if (out == nullptr) return true;
  *out = newNodeHandle(raw);
  return *out != nullptr;
}

template <typename Char>
void escapeInto(std::basic_string<Char>& out, const Char* text, std::size_t count,
                int escapeQuote) {
  out.clear();
  if (text == nullptr) return;
  auto append = [&out](const char* s) {
    for (; *s != 0; ++s) out.push_back(static_cast<Char>(*s));
  };
  for (std::size_t i = 0; i < count; ++i) {
    const Char c = text[i];
    switch (c) {
      case 0:
        break;
      case 9:
        append("&#9;");
        break;
      case 10:
        append("&#10;");
        break;
      case 13:
        append("&#13;");
        break;
      case '"':
        if (escapeQuote == 1) {
          append("&quot;");
        } else {
          out.push_back(c);
        }
        break;
      case '&':
        append("&amp;");
        break;
      case '\'':
        append("&apos;");
        break;
      case '<':
        append("&lt;");
        break;
      case '>':
        append("&gt;");
        break;
      default:
        out.push_back(c);
        break;
    }
  }
}

}  // namespace

// --- documents -------------------------------------------------------------------------

namespace {

// One buffer per thread serves every file it loads or scans: a solution's
// hundreds of files cost one allocation, not one (zero-filled) each. A rare
// huge file does not keep its room.
constexpr std::size_t kKeptBufferBytes = std::size_t{16} << 20;
plat::ReadBuffer& threadReadBuffer() {
  thread_local plat::ReadBuffer buffer;
  return buffer;
}

}  // namespace

XmlDoc* XmlDom_loadFile(const std::wstring& file, int keepWhiteSpace, std::wstring* errorText,
                        std::size_t* invalidUtf8At, const XmlDom_BytesSeen& sawBytes) {
  if (errorText != nullptr) errorText->clear();
  if (invalidUtf8At != nullptr) *invalidUtf8At = std::string_view::npos;
  // Reading never changes the file: its permissions stay as they are.
  plat::ReadBuffer& buffer = threadReadBuffer();
  std::wstring why;
  if (!plat::readFile(file, buffer, &why)) {
    buffer.shrink(kKeptBufferBytes);
    // A fifo or a device is never read as a model file, nor a folder, nor a
    // file larger than any reader takes: said, as why.
    const std::wstring reason = L"Cannot read the file \"" + file + L"\": " + why;
    commDebugOutputW(L"%s", reason);
    if (errorText != nullptr) *errorText = reason;
    return nullptr;
  }
  if (sawBytes) sawBytes(buffer.view());
  std::size_t invalidAt = std::string_view::npos;
  XmlDoc* doc = parseBytes(buffer.view(), keepWhiteSpace, errorText, &invalidAt);
  buffer.shrink(kKeptBufferBytes);
  if (doc != nullptr && invalidUtf8At != nullptr) *invalidUtf8At = invalidAt;
  return doc;
}

XmlDoc* XmlDom_loadMemory(std::string_view bytes, int keepWhiteSpace, std::wstring* errorText) {
  if (errorText != nullptr) errorText->clear();
  return parseBytes(bytes, keepWhiteSpace, errorText);
}

namespace {

// Collects libxml2's validity messages, which arrive in printf pieces; each
// finished line becomes one message.
struct ValidityLog {
  std::string pending;
  std::vector<std::wstring>* lines = nullptr;
  void flush() {
    std::size_t at;
    while ((at = pending.find('\n')) != std::string::npos) {
      if (at > 0) lines->push_back(plat::fromNarrow(pending.substr(0, at)));
      pending.erase(0, at + 1);
    }
  }
};

void collectValidity(void* context, const char* format, ...) {
  auto* log = static_cast<ValidityLog*>(context);
  char piece[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(piece, sizeof piece, format, args);
  va_end(args);
  log->pending += piece;
  log->flush();
}

}  // namespace

bool XmlDom_validateAgainstDtd(std::string_view bytes, const std::wstring& dtdFile,
                               std::vector<std::wstring>& messages) {
  initLibxml();
  messages.clear();
  std::string dtdBytes;
  if (!plat::readFile(plat::resolvePath(dtdFile), dtdBytes)) {
    messages.push_back(L"Can not read the DTD file " + dtdFile + L".");
    return false;
  }
  std::wstring reason;
  XmlDoc* doc = parseBytes(bytes, 1, &reason);
  if (doc == nullptr) {
    messages.push_back(reason);
    return false;
  }
  // The DTD is parsed from memory, so nothing it might name is fetched.
  xmlParserInputBufferPtr input =
      xmlParserInputBufferCreateMem(dtdBytes.data(), static_cast<int>(dtdBytes.size()), XML_CHAR_ENCODING_NONE);
  xmlDtdPtr dtd = input != nullptr ? xmlIOParseDTD(nullptr, input, XML_CHAR_ENCODING_NONE) : nullptr;
  if (dtd == nullptr) {
    XmlDom_releaseDoc(&doc);
    messages.push_back(L"The DTD file " + dtdFile + L" can not be parsed.");
    return false;
  }
  ValidityLog log;
  log.lines = &messages;
  xmlValidCtxtPtr valid = xmlNewValidCtxt();
  bool ok = false;
  if (valid != nullptr) {
    valid->userData = &log;
    valid->error = collectValidity;
    valid->warning = collectValidity;
    ok = xmlValidateDtd(valid, reinterpret_cast<xmlDocPtr>(XmlDomAccess::raw(doc)), dtd) == 1;
    xmlFreeValidCtxt(valid);
  }
  log.pending += '\n';
  log.flush();
  xmlFreeDtd(dtd);
  XmlDom_releaseDoc(&doc);
  if (!ok && messages.empty()) messages.push_back(L"The document is not valid.");
  return ok;
}

void XmlDom_releaseDoc(XmlDoc** doc) {
  if (doc == nullptr || *doc == nullptr) return;
  auto* handle = static_cast<DocHandle*>(*doc);
  xmlFreeDoc(reinterpret_cast<xmlDocPtr>(XmlDomAccess::raw(handle)));
  delete handle;
  *doc = nullptr;
}

// --- selection -------------------------------------------------------------------------

bool XmlDom_selectNode(XmlNode* node, const std::wstring& xpath, XmlNode** out) {
  if (out != nullptr) *out = nullptr;
  xmlNodePtr found = selectFirst(node, xpath);
  return found != nullptr && handOut(found, out);
}

bool XmlDom_getNodeText(XmlNode* node, const std::wstring& xpath, std::wstring& text) {
  xmlNodePtr found = selectFirst(node, xpath);
  if (found == nullptr) return false;
  std::wstring value = nodeText(found);
  if (!value.empty()) text = std::move(value);
  return true;
}

bool XmlDom_selectNodes(XmlNode* node, const std::wstring& xpath, XmlNodeList** list, long* count) {
  return selectNodes(node, xpath, list, count, false);
}

bool XmlDom_selectNodesQuiet(XmlNode* node, const std::wstring& xpath, XmlNodeList** list,
                             long* count) {
  return selectNodes(node, xpath, list, count, true);
}

// --- lists ---------------------------------------------------------------------------------

bool XmlDom_getListItem(XmlNodeList* list, long index, XmlNode** out) {
  if (out != nullptr) *out = nullptr;
  if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->nodes.size()) {
    return false;
  }
  return handOut(list->nodes[static_cast<std::size_t>(index)], out);
}

bool XmlDom_getListItemText(XmlNodeList* list, long index, std::wstring& text) {
  if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->nodes.size()) {
    return false;
  }
  text = nodeText(list->nodes[static_cast<std::size_t>(index)]);
  return true;
}

bool XmlDom_findListItemByName(XmlNodeList* list, const std::wstring& name, XmlNode** out) {
  if (out != nullptr) *out = nullptr;
  if (list == nullptr) return false;
  for (xmlNodePtr n : list->nodes) {
    if (nameIs(n, name)) return handOut(n, out);
  }
  return false;
}

// --- walking ---------------------------------------------------------------------------------

bool XmlDom_getChildNodes(XmlNode* node, XmlNodeList** list, long* count) {
  if (list != nullptr) *list = nullptr;
  if (count != nullptr) *count = 0;
  xmlNodePtr raw = rawNode(node);
  if (raw == nullptr) return false;
  auto* result = new (std::nothrow) XmlNodeList;
  if (result == nullptr) return false;
  result->nodes = childrenOf(raw);
  if (count != nullptr) *count = static_cast<long>(result->nodes.size());
  if (list != nullptr) {
    *list = result;
  } else {
    delete result;
  }
  return true;
}

bool XmlDom_findChildByName(XmlNode* node, const std::wstring& name, XmlNode** out) {
  if (out != nullptr) *out = nullptr;
  xmlNodePtr raw = rawNode(node);
  if (raw == nullptr) return false;
  if (!showsChildren(raw)) return false;
  for (xmlNodePtr c = raw->children; c != nullptr; c = c->next)
    if (nameIs(c, name)) return handOut(c, out);
  return false;
}

bool XmlDom_getParent(XmlNode* node, XmlNode** out) {
  if (out != nullptr) *out = nullptr;
  xmlNodePtr raw = rawNode(node);
  // As in the DOM, an attribute and the document have no parent.
  if (raw == nullptr || raw->type == XML_ATTRIBUTE_NODE || raw->parent == nullptr) return false;
  return handOut(raw->parent, out);
}

// --- reading ---------------------------------------------------------------------------------

bool XmlDom_getNodeName(XmlNode* node, std::wstring& name) {
  xmlNodePtr raw = rawNode(node);
  if (raw == nullptr) return false;
  std::wstring value = nodeName(raw);
  if (value.empty()) return false;
  name = std::move(value);
  return true;
}

bool XmlDom_getText(XmlNode* node, std::wstring& text) {
  xmlNodePtr raw = rawNode(node);
  if (raw == nullptr) return false;
  text = nodeText(raw);
  return true;
}

bool XmlDom_getAttribute(XmlNode* node, const std::wstring& name, std::wstring& value) {
  xmlNodePtr raw = rawNode(node);
  if (raw == nullptr || raw->type != XML_ELEMENT_NODE) return false;
  for (xmlAttrPtr a = raw->properties; a != nullptr; a = a->next) {
    if (nameIs(reinterpret_cast<xmlNodePtr>(a), name)) {
      value = nodeText(reinterpret_cast<xmlNodePtr>(a));
      return true;
    }
  }
  // Namespace declarations are attributes too in the DOM.
  for (xmlNsPtr ns = raw->nsDef; ns != nullptr; ns = ns->next) {
    const std::wstring declared =
        ns->prefix != nullptr ? L"xmlns:" + fromXml(ns->prefix) : std::wstring(L"xmlns");
    if (declared == name) {
      value = fromXml(ns->href);
      return true;
    }
  }
  return false;
}

namespace {

// What an entity reference stands for, as nodes of `doc`: an internal
// entity's nodes as the parser made them (references to other entities
// among them), a predefined one's character; none for an entity whose text
// is never read (an external one), as a reader finds none there either.
xmlNodePtr entityReplacement(xmlDocPtr doc, xmlNodePtr reference) {
  xmlEntityPtr entity = xmlGetDocEntity(doc, reference->name);
  if (entity == nullptr) return nullptr;
  if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) return xmlNewDocText(doc, entity->content);
  if (entity->etype != XML_INTERNAL_GENERAL_ENTITY || entity->children == nullptr) return nullptr;
  return xmlDocCopyNodeList(doc, entity->children);
}

// An attribute's value made one text, its entity references (to every
// depth) replaced by their text, as a reader reads the value.
void expandAttributeReferences(xmlDocPtr doc, xmlNodePtr element) {
  for (xmlAttrPtr a = element->properties; a != nullptr; a = a->next) {
    bool referenced = false;
    for (xmlNodePtr v = a->children; v != nullptr && !referenced; v = v->next)
      referenced = v->type == XML_ENTITY_REF_NODE;
    if (!referenced) continue;
    xmlChar* value = xmlNodeListGetString(doc, a->children, 1);
    xmlNodeSetContent(reinterpret_cast<xmlNodePtr>(a), nullptr);
    xmlNodePtr text = xmlNewDocText(doc, value);
    if (text != nullptr) xmlAddChild(reinterpret_cast<xmlNodePtr>(a), text);
    xmlFree(value);
  }
}

// Replaces every entity reference below `top` (attribute values too) by
// the text and markup it stands for, to every depth: the nodes put in a
// reference's place are walked in turn, so a reference among them is
// replaced as well. The markup then needs no declaration. A reference's
// own children are its entity's declaration, which is never entered. The
// load bounds how much text the references of a document stand for.
void expandEntityReferences(xmlDocPtr doc, xmlNodePtr top) {
  xmlNodePtr n = top;
  while (n != nullptr) {
    if (n->type == XML_ENTITY_REF_NODE && n != top) {
      xmlNodePtr after = nextOutside(n, top);
      xmlNodePtr first = nullptr;
      for (xmlNodePtr r = entityReplacement(doc, n); r != nullptr;) {
        xmlNodePtr following = r->next;
        r->next = r->prev = r->parent = nullptr;
        // A text may be merged into the text before it: the walk goes on
        // from where it landed.
        xmlNodePtr placed = xmlAddPrevSibling(n, r);
        if (first == nullptr) first = placed;
        r = following;
      }
      xmlUnlinkNode(n);
      xmlFreeNode(n);
      n = first != nullptr ? first : after;
      continue;
    }
    if (n->type == XML_ELEMENT_NODE) expandAttributeReferences(doc, n);
    n = nextWithin(n, top);
  }
}

}  // namespace

bool XmlDom_getOuterXml(XmlNode* node, std::string& markup) {
  markup.clear();
  xmlNodePtr raw = rawNode(node);
  if (raw == nullptr) return false;
  // Entity references are written as what they stand for: the markup goes
  // back into a file without the document type that declared them.
  xmlNodePtr copy = xmlDocCopyNode(raw, raw->doc, 1);
  if (copy == nullptr) return false;
  expandEntityReferences(raw->doc, copy);
  xmlBufferPtr buffer = xmlBufferCreate();
  if (buffer == nullptr) {
    xmlFreeNode(copy);
    return false;
  }
  // An empty element comes back as it is written in model files ("<a></a>",
  // not "<a/>"), so kept markup keeps its bytes.
  const int noEmptyTags = xmlSaveNoEmptyTags;
  xmlSaveNoEmptyTags = 1;
  const int written = xmlNodeDump(buffer, raw->doc, copy, 0, 0);
  xmlSaveNoEmptyTags = noEmptyTags;
  if (written >= 0) markup = XmlDom_toAsciiText(plat::fromUtf8(std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer)), static_cast<std::size_t>(xmlBufferLength(buffer)))));
  xmlBufferFree(buffer);
  xmlFreeNode(copy);
  return written >= 0;
}

bool XmlDom_getChildMap(XmlNode* node, std::map<std::wstring, std::wstring>& map) {
  xmlNodePtr raw = rawNode(node);
  if (raw == nullptr) return false;
  if (!showsChildren(raw)) return true;
  std::string scratch;
  for (xmlNodePtr c = raw->children; c != nullptr; c = c->next) {
    // A repeated name keeps the first: its text is not even read.
    const auto [it, added] = map.try_emplace(nodeName(c));
    if (added) it->second = widen(nodeTextUtf8(c, scratch));
  }
  return true;
}

bool XmlDom_visitChildren(XmlNode* node, const XmlDom_ChildVisitor& visit) {
  xmlNodePtr raw = rawNode(node);
  if (raw == nullptr) return false;
  if (raw->type == XML_ENTITY_REF_NODE || raw->type == XML_DTD_NODE) return true;
  std::string nameScratch, textScratch;
  for (xmlNodePtr c = raw->children; c != nullptr; c = c->next) {
    bool markup = false;
    if (c->type == XML_ELEMENT_NODE)
      for (xmlNodePtr g = c->children; g != nullptr && !markup; g = g->next) markup = g->type == XML_ELEMENT_NODE;
    if (!visit(nodeNameUtf8(c, nameScratch), nodeTextUtf8(c, textScratch), markup)) break;
  }
  return true;
}

namespace {

void countMarkup(xmlNodePtr parent, std::string& path, std::map<std::string, std::size_t>& counts) {
  std::string scratch;
  bool text = false;  // the parent's text counts once, however it is split
  for (xmlNodePtr c = parent->children; c != nullptr; c = c->next) {
    const std::size_t length = path.size();
    switch (c->type) {
      case XML_ELEMENT_NODE:
        path += '/';
        path += nodeNameUtf8(c, scratch);
        ++counts[path];
        for (xmlAttrPtr a = c->properties; a != nullptr; a = a->next) {
          std::string attribute = path + "/@";
          if (a->ns != nullptr && a->ns->prefix != nullptr) {
            attribute += reinterpret_cast<const char*>(a->ns->prefix);
            attribute += ':';
          }
          attribute += reinterpret_cast<const char*>(a->name);
          ++counts[std::move(attribute)];
        }
        countMarkup(c, path, counts);
        break;
      case XML_TEXT_NODE:
      case XML_ENTITY_REF_NODE:
        if (!text && (c->type == XML_ENTITY_REF_NODE || !isBlank(c->content))) {
          text = true;
          ++counts[path + "/" + XmlDom_kTextMarkup];
        }
        break;
      case XML_CDATA_SECTION_NODE: ++counts[path + "/" + XmlDom_kCDataMarkup]; break;
      case XML_COMMENT_NODE: ++counts[path + "/" + XmlDom_kCommentMarkup]; break;
      case XML_PI_NODE: ++counts[path + "/?" + reinterpret_cast<const char*>(c->name)]; break;
      case XML_DTD_NODE: ++counts[path + "/" + XmlDom_kDoctypeMarkup]; break;
      default: break;
    }
    path.resize(length);
  }
}

// True when `path` is one of the known element paths or a step before the
// last of one.
bool isKnownElementPath(std::string_view path, const std::vector<std::string>& known) {
  for (const std::string& k : known)
    if (k.starts_with(path) && (k.size() == path.size() || k[path.size()] == '/')) return true;
  return false;
}

}  // namespace

std::vector<std::string> XmlDom_unknownMarkupPaths(XmlNode* node, const std::vector<std::string>& known,
                                                   const std::vector<std::string>& values) {
  std::map<std::string, std::size_t> counts;
  XmlDom_countMarkup(node, counts);
  std::vector<std::string> unknown;
  for (const auto& [path, count] : counts) {
    const std::size_t slash = path.rfind('/');
    const std::string_view parent = std::string_view(path).substr(0, slash);
    const std::string_view last = std::string_view(path).substr(slash + 1);
    if (!parent.empty() && !isKnownElementPath(parent, known)) continue;
    bool named = false;
    if (last == XmlDom_kTextMarkup)
      named = std::find(values.begin(), values.end(), parent) == values.end();
    else if (last.front() == '@' || last.front() == '#' || last.front() == '?' || last.front() == '!')
      named = true;
    else
      named = !isKnownElementPath(path, known);
    if (named) unknown.push_back(path);
  }
  return unknown;
}

void XmlDom_countMarkup(XmlNode* node, std::map<std::string, std::size_t>& counts) {
  xmlNodePtr raw = rawNode(node);
  if (raw == nullptr) return;
  std::string path;
  countMarkup(raw, path, counts);
}

namespace {

// The elements below `parent` at the steps from `step` on, depth first in
// document order; false once visit stopped the walk.
bool visitElementSteps(xmlNodePtr parent, const std::vector<std::string_view>& steps, std::size_t step,
                       const XmlDom_NodeVisitor& visit) {
  const std::string_view name = steps[step];
  const bool last = step + 1 == steps.size();
  for (xmlNodePtr c = parent->children; c != nullptr; c = c->next) {
    if (c->type != XML_ELEMENT_NODE || c->ns != nullptr || c->name == nullptr ||
        name != reinterpret_cast<const char*>(c->name))
      continue;
    if (last) {
      NodeHandle handle;
      XmlDomAccess::bind(&handle, c, false);
      if (!visit(&handle)) return false;
    } else if (!visitElementSteps(c, steps, step + 1, visit)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool XmlDom_visitElementsAt(XmlNode* node, std::string_view path, const XmlDom_NodeVisitor& visit) {
  xmlNodePtr raw = rawNode(node);
  if (raw == nullptr) return false;
  if (!path.empty() && path.front() == '/') {
    if (raw->doc == nullptr && raw->type != XML_DOCUMENT_NODE) return false;
    raw = raw->type == XML_DOCUMENT_NODE ? raw : reinterpret_cast<xmlNodePtr>(raw->doc);
    path.remove_prefix(1);
  }
  std::vector<std::string_view> steps;
  for (std::size_t at = 0;;) {
    const std::size_t end = path.find('/', at);
    steps.push_back(path.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (steps.back().empty()) return false;
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  visitElementSteps(raw, steps, 0, visit);
  return true;
}

namespace {

// The state of one XmlDom_scanFile: which paths each open element continues
// and what is being collected.
struct FlatScan {
  XmlDom_FlatFile* flat = nullptr;
  // The steps of every path: `present` first, then `texts`, the records last.
  std::vector<std::vector<std::string>> paths;
  std::size_t textsAt = 0, recordsAt = 0;
  // Per open element (the root first): bit i when it is on path i so far.
  std::vector<std::uint64_t> onPath;
  // The steps of the known paths; per open element, bit i when it is on
  // known path i, and its name (for the path of what is not known).
  std::vector<std::vector<std::string>> knownPaths;
  std::vector<std::uint64_t> onKnown;
  std::vector<std::string> names;
  // Bit i when known path i is one whose text the reader reads; per open
  // element, whether it is the last element of such a path.
  std::uint64_t valuePaths = 0;
  std::vector<bool> isValue;
  bool needsTree = false;
  std::ptrdiff_t recordDepth = -1, childDepth = -1, textDepth = -1;
  std::size_t textIndex = 0;
  // The child being read: where its name and text start in flat->bytes.
  std::size_t nameAt = 0, nameLength = 0, textAt = 0;
  bool markup = false;
};

// The state of a scan without a tree, beside its parse's errors.
template <class Scan>
Scan& scanStateOf(void* context) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  return *static_cast<Scan*>(static_cast<ParseErrors*>(ctxt->_private)->scan);
}

FlatScan& flatScanOf(void* context) { return scanStateOf<FlatScan>(context); }

std::vector<std::string> splitSteps(std::string_view path) {
  std::vector<std::string> steps;
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  for (std::size_t at = 0;;) {
    const std::size_t end = path.find('/', at);
    steps.emplace_back(path.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return steps;
}

void noteUnknown(XmlDom_FlatFile& flat, std::string path) {
  if (flat.unknown.size() >= XmlDom_FlatFile::kUnknownKept) return;
  for (const std::string& seen : flat.unknown)
    if (seen == path) return;
  flat.unknown.push_back(std::move(path));
}

std::string openPath(const FlatScan& scan) {
  std::string path;
  for (const std::string& name : scan.names) path += "/" + name;
  return path;
}

// The known-markup check of an element just opened (its name on the
// stack): an element off the known paths below one on them is named, and
// every attribute of a known element (the known paths hold elements only).
void flatKnownMarkup(FlatScan& scan, std::string_view qualified, const xmlChar* uri, int nbAttributes,
                     const xmlChar** attributes) {
  const std::size_t depth = scan.onKnown.size();
  const std::uint64_t parent = depth == 0 ? ~std::uint64_t{0} : scan.onKnown.back();
  std::uint64_t mask = 0;
  for (std::size_t i = 0; parent != 0 && i < scan.knownPaths.size(); ++i) {
    const std::vector<std::string>& steps = scan.knownPaths[i];
    if ((parent >> i & 1) != 0 && uri == nullptr && depth < steps.size() && steps[depth] == qualified)
      mask |= std::uint64_t{1} << i;
  }
  scan.onKnown.push_back(mask);
  scan.names.emplace_back(qualified);
  bool value = false;
  for (std::size_t i = 0; i < scan.knownPaths.size(); ++i)
    value = value || (((mask & scan.valuePaths) >> i & 1) != 0 && depth + 1 == scan.knownPaths[i].size());
  scan.isValue.push_back(value);
  if (parent == 0) return;
  if (mask == 0) {
    noteUnknown(*scan.flat, openPath(scan));
    return;
  }
  for (int a = 0; a < nbAttributes; ++a) {
    std::string path = openPath(scan) + "/@";
    if (attributes[a * 5 + 1] != nullptr) {
      path += reinterpret_cast<const char*>(attributes[a * 5 + 1]);
      path += ':';
    }
    path += reinterpret_cast<const char*>(attributes[a * 5]);
    noteUnknown(*scan.flat, std::move(path));
  }
}

void flatStart(void* context, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri, int, const xmlChar**,
               int nbAttributes, int, const xmlChar** attributes) {
  FlatScan& scan = flatScanOf(context);
  XmlDom_FlatFile& flat = *scan.flat;
  const auto depth = static_cast<std::ptrdiff_t>(scan.onPath.size());
  // The qualified name: the local name itself unless a prefix comes first.
  std::string prefixed;
  std::string_view qualified(reinterpret_cast<const char*>(localname));
  if (prefix != nullptr) {
    prefixed = reinterpret_cast<const char*>(prefix);
    prefixed += ':';
    prefixed += qualified;
    qualified = prefixed;
  }
  if (depth == 0) flat.root = qualified;

  // Only the paths the parent is on can go on here (none, below a record).
  const std::uint64_t parent = depth == 0 ? ~std::uint64_t{0} : scan.onPath.back();
  std::uint64_t mask = 0;
  bool isRecord = false;
  for (std::size_t i = 0; parent != 0 && i < scan.paths.size(); ++i) {
    const std::vector<std::string>& steps = scan.paths[i];
    if ((parent >> i & 1) == 0 || uri != nullptr || static_cast<std::size_t>(depth) >= steps.size() ||
        steps[static_cast<std::size_t>(depth)] != qualified)
      continue;
    mask |= std::uint64_t{1} << i;
    if (static_cast<std::size_t>(depth) + 1 != steps.size()) continue;
    if (i < scan.textsAt) {
      flat.isPresent[i] = true;
    } else if (i < scan.recordsAt) {
      auto& text = flat.text[i - scan.textsAt];
      if (!text && scan.textDepth < 0) {
        text.emplace();
        scan.textDepth = depth;
        scan.textIndex = i - scan.textsAt;
      }
    } else {
      isRecord = true;
    }
  }
  scan.onPath.push_back(mask);

  if (scan.childDepth >= 0) {
    if (depth == scan.childDepth + 1) scan.markup = true;
  } else if (scan.recordDepth >= 0 && depth == scan.recordDepth + 1) {
    scan.childDepth = depth;
    scan.nameAt = flat.bytes.size();
    scan.nameLength = qualified.size();
    flat.bytes += qualified;
    scan.textAt = flat.bytes.size();
    scan.markup = false;
  }
  if (isRecord && scan.recordDepth < 0) {
    scan.recordDepth = depth;
    flat.recordStart.push_back(flat.children.size());
  }
  if (!scan.knownPaths.empty()) flatKnownMarkup(scan, qualified, uri, nbAttributes, attributes);
}

void flatEnd(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  FlatScan& scan = flatScanOf(context);
  if (scan.onPath.empty()) return;
  const auto depth = static_cast<std::ptrdiff_t>(scan.onPath.size()) - 1;
  scan.onPath.pop_back();
  if (!scan.knownPaths.empty()) {
    scan.onKnown.pop_back();
    scan.names.pop_back();
    scan.isValue.pop_back();
  }
  if (depth == scan.childDepth) {
    scan.flat->children.push_back(
        {scan.nameAt, scan.nameLength, scan.textAt, scan.flat->bytes.size() - scan.textAt, scan.markup});
    scan.childDepth = -1;
  }
  if (depth == scan.recordDepth) scan.recordDepth = -1;
  if (depth == scan.textDepth) scan.textDepth = -1;
}

// True when the markup check is on and the open element (or the document)
// is on a known path: what it holds is named when no reader reads it.
bool flatInKnown(const FlatScan& scan) {
  return !scan.knownPaths.empty() && (scan.onKnown.empty() || scan.onKnown.back() != 0);
}

void flatText(void* context, const xmlChar* text, int length) {
  FlatScan& scan = flatScanOf(context);
  const std::string_view piece(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
  if (scan.childDepth >= 0) scan.flat->bytes += piece;
  if (scan.textDepth >= 0) *scan.flat->text[scan.textIndex] += piece;
  // Text where the reader reads none: its save writes none.
  if (flatInKnown(scan) && !scan.onKnown.empty() && !scan.isValue.back() &&
      piece.find_first_not_of(" \t\r\n") != std::string_view::npos)
    noteUnknown(*scan.flat, openPath(scan) + "/" + XmlDom_kTextMarkup);
}

void flatCData(void* context, const xmlChar* text, int length) {
  flatText(context, text, length);
  FlatScan& scan = flatScanOf(context);
  if (flatInKnown(scan)) noteUnknown(*scan.flat, openPath(scan) + "/" + XmlDom_kCDataMarkup);
}

void flatInstruction(void* context, const xmlChar* target, const xmlChar* data) {
  FlatScan& scan = flatScanOf(context);
  const std::string_view name(reinterpret_cast<const char*>(target));
  if (flatInKnown(scan)) noteUnknown(*scan.flat, openPath(scan) + "/?" + std::string(name));
  // A processing instruction among a record's children is a child of that
  // name whose text is its data.
  const auto depth = static_cast<std::ptrdiff_t>(scan.onPath.size());
  if (scan.recordDepth < 0 || scan.childDepth >= 0 || depth != scan.recordDepth + 1) return;
  std::string& bytes = scan.flat->bytes;
  const std::string_view text(data != nullptr ? reinterpret_cast<const char*>(data) : "");
  scan.flat->children.push_back({bytes.size(), name.size(), bytes.size() + name.size(), text.size(), false});
  bytes += name;
  bytes += text;
}

void flatComment(void* context, const xmlChar*) {
  FlatScan& scan = flatScanOf(context);
  if (flatInKnown(scan)) noteUnknown(*scan.flat, openPath(scan) + "/" + XmlDom_kCommentMarkup);
}

void flatNeedsTree(void* context, const xmlChar*) { flatScanOf(context).needsTree = true; }

void flatInternalSubset(void* context, const xmlChar* name, const xmlChar* externalId, const xmlChar* systemId) {
  flatScanOf(context).needsTree = true;
  xmlSAX2InternalSubset(context, name, externalId, systemId);
}

void flatCallbacks(xmlSAXHandler* sax) {
  sax->startElementNs = flatStart;
  sax->endElementNs = flatEnd;
  sax->characters = flatText;
  sax->ignorableWhitespace = flatText;
  sax->cdataBlock = flatCData;
  sax->processingInstruction = flatInstruction;
  sax->comment = flatComment;
  sax->reference = flatNeedsTree;
  sax->internalSubset = flatInternalSubset;
}

}  // namespace

namespace {

// XmlDom_scanFile's scan of the bytes read (none when the read failed).
bool scanFlat(const std::string_view* bytes, XmlDom_FlatFile& flat) {
  const std::size_t paths = flat.present.size() + flat.texts.size() + 1;
  flat.root.clear();
  flat.isPresent.assign(flat.present.size(), false);
  flat.text.assign(flat.texts.size(), std::nullopt);
  flat.recordStart.clear();
  flat.children.clear();
  flat.bytes.clear();
  flat.unknown.clear();
  if (paths > 64 || flat.known.size() > 64) return false;

  FlatScan scan;
  scan.flat = &flat;
  for (const std::string& path : flat.present) scan.paths.push_back(splitSteps(path));
  scan.textsAt = scan.paths.size();
  for (const std::string& path : flat.texts) scan.paths.push_back(splitSteps(path));
  scan.recordsAt = scan.paths.size();
  scan.paths.push_back(splitSteps(flat.records));
  for (const std::string& path : flat.known) {
    if (std::find(flat.values.begin(), flat.values.end(), path) != flat.values.end())
      scan.valuePaths |= std::uint64_t{1} << scan.knownPaths.size();
    scan.knownPaths.push_back(splitSteps(path));
  }

  const bool read = bytes != nullptr;
  ParseErrors errors;
  errors.scan = &scan;
  ParseRun run;
  if (read) {
    if (flat.sawBytes) flat.sawBytes(*bytes);
    // What is collected comes from the file and is never longer.
    flat.bytes.reserve(bytes->size());
    run = runParser(*bytes, errors, flatCallbacks);
  }
  const bool parsed = read && run.refusal == nullptr && run.wellFormed;
  flat.invalidUtf8At = parsed ? run.invalidUtf8At : std::string_view::npos;
  if (run.doc != nullptr) xmlFreeDoc(run.doc);
  if (!read || run.refusal != nullptr || !run.wellFormed || scan.needsTree || flat.root.empty()) return false;
  flat.recordStart.push_back(flat.children.size());
  return true;
}

}  // namespace

bool XmlDom_scanFile(const std::wstring& file, XmlDom_FlatFile& flat) {
  plat::ReadBuffer& buffer = threadReadBuffer();
  const bool read = plat::readFile(file, buffer);
  const std::string_view bytes = buffer.view();
  const bool scanned = scanFlat(read ? &bytes : nullptr, flat);
  buffer.shrink(kKeptBufferBytes);
  return scanned;
}

bool XmlDom_scanMemory(std::string_view bytes, XmlDom_FlatFile& flat) { return scanFlat(&bytes, flat); }

namespace {

// The state of one XmlDom_readBackFault: the elements open (their names as
// the parser keeps them for the parse) and the text being read, which the
// parser makes one node of: characters and the references it reads as
// characters, or CDATA sections side by side.
struct ReadBackScan {
  XmlDom_SavedTextLimits limits{};
  std::vector<std::pair<const xmlChar*, const xmlChar*>> open;  // prefix (may be null), local name
  // The ID of each open element as far as it is read: its "id" attribute,
  // or the text of its <id> child (a record's first element); `idText`
  // gathers the text of an <id> open now.
  std::vector<std::string> ids;
  std::string idText;
  enum class Run { kNone, kText, kCData } run = Run::kNone;
  std::size_t runLength = 0;
  std::wstring fault;
};

ReadBackScan& readBackOf(void* context) { return scanStateOf<ReadBackScan>(context); }

std::wstring prefixedName(const xmlChar* prefix, const xmlChar* local) {
  return prefix != nullptr ? fromXml(prefix) + L":" + fromXml(local) : fromXml(local);
}

// Where the innermost open element lies, for a fault: " of the record
// <ID>" when an element around it (or itself) has an ID, else nothing. In a
// file of many records, the record is what the user looks for.
std::wstring recordOf(const ReadBackScan& scan) {
  for (auto id = scan.ids.rbegin(); id != scan.ids.rend(); ++id)
    if (!id->empty()) return L" of the record " + fromXml(reinterpret_cast<const xmlChar*>(id->c_str()));
  return {};
}

// An <id>'s text as the record's ID, without the white space around it;
// empty for a text longer than an ID is.
std::string trimmedId(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos || text.size() > 256) return {};
  return std::string(text.substr(first, text.find_last_not_of(kSpace) + 1 - first));
}

bool isIdElement(const xmlChar* prefix, const xmlChar* local) {
  return prefix == nullptr && xmlStrEqual(local, reinterpret_cast<const xmlChar*>("id"));
}

void readBackRefuse(void* context, std::wstring fault) {
  ReadBackScan& scan = readBackOf(context);
  if (!scan.fault.empty()) return;
  scan.fault = std::move(fault);
  xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

// Ends the text being read; one longer than a saved file holds in one text
// is the fault.
void readBackEndRun(void* context) {
  ReadBackScan& scan = readBackOf(context);
  const std::size_t length = scan.runLength;
  scan.run = ReadBackScan::Run::kNone;
  scan.runLength = 0;
  if (length <= scan.limits.text || scan.open.empty()) return;
  readBackRefuse(context, vkt::wformat(L"A text in <%s>%s would be %d bytes long, more than a saved file can hold in "
                                       L"one text (%d bytes).",
                                       prefixedName(scan.open.back().first, scan.open.back().second), recordOf(scan),
                                       static_cast<long long>(length), static_cast<long long>(scan.limits.text)));
}

void readBackRun(void* context, ReadBackScan::Run run, int length) {
  ReadBackScan& scan = readBackOf(context);
  if (scan.run != run) {
    readBackEndRun(context);
    scan.run = run;
  }
  scan.runLength += static_cast<std::size_t>(length);
}

void readBackText(void* context, const xmlChar* text, int length) {
  readBackRun(context, ReadBackScan::Run::kText, length);
  ReadBackScan& scan = readBackOf(context);
  // An ID is short; a longer text is no record's ID.
  constexpr std::size_t kIdBytes = 256;
  if (!scan.open.empty() && isIdElement(scan.open.back().first, scan.open.back().second) &&
      scan.idText.size() <= kIdBytes)
    scan.idText.append(reinterpret_cast<const char*>(text),
                       std::min(static_cast<std::size_t>(length), kIdBytes + 1 - scan.idText.size()));
}

void readBackCData(void* context, const xmlChar*, int length) {
  readBackRun(context, ReadBackScan::Run::kCData, length);
}

void readBackStart(void* context, const xmlChar* localname, const xmlChar* prefix, const xmlChar*, int,
                   const xmlChar**, int nbAttributes, int, const xmlChar** attributes) {
  readBackEndRun(context);
  ReadBackScan& scan = readBackOf(context);
  auto bytes = [](const xmlChar* s) { return s != nullptr ? std::strlen(reinterpret_cast<const char*>(s)) : 0; };
  auto prefixed = [&](const xmlChar* p, const xmlChar* local) {
    return bytes(local) + (p != nullptr ? bytes(p) + 1 : 0);
  };
  StartTag tag(prefixed(prefix, localname));
  for (int a = 0; a < nbAttributes; ++a) {
    const xmlChar* const* attribute = attributes + static_cast<std::ptrdiff_t>(a) * 5;
    tag.add(prefixed(attribute[1], attribute[0]),
            writtenLengthAsHanded(std::string_view(reinterpret_cast<const char*>(attribute[3]),
                                                   static_cast<std::size_t>(attribute[4] - attribute[3]))));
  }
  std::string id;
  for (int a = 0; a < nbAttributes; ++a) {
    const xmlChar* const* attribute = attributes + static_cast<std::ptrdiff_t>(a) * 5;
    if (isIdElement(attribute[1], attribute[0]))
      id.assign(reinterpret_cast<const char*>(attribute[3]),
                std::min<std::size_t>(static_cast<std::size_t>(attribute[4] - attribute[3]), 256));
  }
  scan.open.emplace_back(prefix, localname);
  scan.ids.push_back(std::move(id));
  scan.idText.clear();
  if (tag.length <= startTagLimit(scan.limits)) return;
  std::wstring with;
  if (nbAttributes > 0) {
    const xmlChar* const* longest = attributes + static_cast<std::ptrdiff_t>(tag.longest) * 5;
    with = L" with its attribute " + prefixedName(longest[1], longest[0]);
  }
  readBackRefuse(context,
                 vkt::wformat(L"The start tag of <%s>%s would be %d bytes long%s, more than a saved file "
                              L"can hold (%d bytes).",
                              prefixedName(prefix, localname), recordOf(scan), static_cast<long long>(tag.length), with,
                              static_cast<long long>(startTagLimit(scan.limits))));
}

void readBackEnd(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  readBackEndRun(context);
  ReadBackScan& scan = readBackOf(context);
  if (scan.open.empty()) return;
  // A closed <id> names the element around it, unless that has an ID.
  if (isIdElement(scan.open.back().first, scan.open.back().second) && scan.ids.size() >= 2 &&
      scan.ids[scan.ids.size() - 2].empty())
    scan.ids[scan.ids.size() - 2] = trimmedId(scan.idText);
  scan.idText.clear();
  scan.open.pop_back();
  scan.ids.pop_back();
}

// A comment, a processing instruction or a reference the parser keeps as
// one ends the text before it.
void readBackComment(void* context, const xmlChar*) { readBackEndRun(context); }
void readBackInstruction(void* context, const xmlChar*, const xmlChar*) { readBackEndRun(context); }
void readBackReference(void* context, const xmlChar*) { readBackEndRun(context); }

void readBackCallbacks(xmlSAXHandler* sax) {
  sax->startElementNs = readBackStart;
  sax->endElementNs = readBackEnd;
  sax->characters = readBackText;
  sax->ignorableWhitespace = readBackText;
  sax->cdataBlock = readBackCData;
  sax->comment = readBackComment;
  sax->processingInstruction = readBackInstruction;
  sax->reference = readBackReference;
}

// Whether the bytes may hold a text or a start tag near the limits: every
// text and start tag lies between two "<", and what a byte there stands
// for, read in any encoding, takes at most three bytes as text and seven
// written out in a start tag ("&#8364;" for a Windows-1252 byte); CDATA
// sections side by side join across their own markup.
bool mayComeNearLimits(std::string_view bytes, const XmlDom_SavedTextLimits& limits) {
  const std::size_t most = std::min(limits.text / 3, startTagLimit(limits) / 7);
  if (bytes.size() <= most) return false;
  constexpr std::string_view kCData = "<![CDATA[";
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // UTF-16 (by its byte-order mark or its first "<"): "<" is a unit of two
  // bytes; `high` is the offset of a unit's high byte.
  std::size_t width = 1, high = 0;
  if (bytes.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == '<' && byte(1) == 0))) {
    width = 2;
    high = 1;
  } else if (bytes.size() >= 2 && ((byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0 && byte(1) == '<'))) {
    width = 2;
  }
  std::size_t last = 0;
  if (width == 1) {
    for (std::size_t at = bytes.find('<'); at != std::string_view::npos; at = bytes.find('<', at + 1)) {
      if (at - last > most || bytes.substr(at, kCData.size()) == kCData) return true;
      last = at;
    }
    return bytes.size() - last > most;
  }
  const auto unit = [&](std::size_t i) { return byte(i + 1 - high) | byte(i + high) << 8; };
  const auto isCData = [&](std::size_t at) {
    for (std::size_t k = 0; k < kCData.size(); ++k) {
      const std::size_t i = at + k * width;
      if (i + width > bytes.size() || unit(i) != static_cast<unsigned char>(kCData[k])) return false;
    }
    return true;
  };
  for (std::size_t at = 0; at + width <= bytes.size(); at += width) {
    if (unit(at) != '<') continue;
    if (at - last > most || isCData(at)) return true;
    last = at;
  }
  return bytes.size() - last > most;
}

}  // namespace

XmlDom_SavedTextLimits XmlDom_savedTextLimits() { return {g_savedTextLimit.load(), g_startTagRoom.load()}; }

void XmlDom_setSavedTextLimitsForTesting(const std::optional<XmlDom_SavedTextLimits>& limits) {
  g_savedTextLimit = limits ? limits->text : std::size_t{XML_MAX_TEXT_LENGTH};
  g_startTagRoom = limits ? limits->startTagRoom : kStartTagRoom;
}

std::wstring XmlDom_readBackFault(std::string_view bytes) {
  ReadBackScan scan;
  scan.limits = XmlDom_savedTextLimits();
  if (!mayComeNearLimits(bytes, scan.limits)) return {};
  ParseErrors errors;
  errors.scan = &scan;
  const ParseRun run = runParser(bytes, errors, readBackCallbacks);
  if (run.doc != nullptr) xmlFreeDoc(run.doc);
  if (!scan.fault.empty()) return scan.fault;
  if (run.refusal != nullptr) return run.refusal;
  if (run.wellFormed) return {};
  return L"It would not load again: " +
         (errors.first.empty() ? std::wstring(L"The document is not well-formed XML.") : errors.first);
}

namespace {

// A character the reader does not read back as it was written: a control
// character but the tab (refused, or a line break folded), a surrogate
// alone, U+FFFE and U+FFFF.
bool unreadableCharacter(wchar_t c) {
  const auto code = static_cast<std::uint32_t>(c);
  return (code < 0x20 && c != L'\t') || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF;
}

}  // namespace

std::wstring XmlDom_listValueFault(std::wstring_view value, std::size_t maxUnits) {
  for (const wchar_t c : value)
    if (unreadableCharacter(c))
      return vkt::wformat(L"it holds the character U+%04X, which the file could not be read back with",
                          static_cast<unsigned>(c));
  if (const std::size_t units = plat::utf16Length(value); units > maxUnits)
    return vkt::wformat(L"it is %u characters long, and a value holds at most %u", units, maxUnits);
  return {};
}

std::wstring XmlDom_valueForMessage(std::wstring_view value, std::size_t shown) {
  std::wstring out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i == shown) return out + L"...";
    const wchar_t c = value[i];
    if (unreadableCharacter(c))
      out += vkt::wformat(static_cast<std::uint32_t>(c) < 0x100 ? L"\\x%02X" : L"\\u%04X", static_cast<unsigned>(c));
    else
      out += c;
  }
  return out;
}

bool XmlDom_readAttributeList(const std::wstring& file, const std::wstring& xpath,
                              const std::wstring& attributeName,
                              std::vector<std::wstring>& values, std::size_t* invalidUtf8At) {
  std::wstring reason;
  XmlDoc* doc = XmlDom_loadFile(file, 1, &reason, invalidUtf8At);
  XmlNodeList* list = nullptr;
  long count = 0;
  bool ok = doc != nullptr && XmlDom_selectNodes(doc, xpath, &list, &count);
  for (long i = 0; ok && i < count; ++i) {
    XmlNode* item = nullptr;
    std::wstring value;
    ok = XmlDom_getListItem(list, i, &item) && XmlDom_getAttribute(item, attributeName, value);
    if (ok) values.push_back(std::move(value));
    XmlDom_releaseNode(&item);
  }
  XmlDom_releaseList(&list);
  XmlDom_releaseDoc(&doc);
  if (!ok) values.clear();
  return ok;
}

// --- releasing ---------------------------------------------------------------------------------

void XmlDom_releaseNode(XmlNode** node) {
  if (node == nullptr || *node == nullptr) return;
  // The document's own handle belongs to XmlDom_releaseDoc.
  if (!XmlDomAccess::isDocumentHandle(*node)) delete static_cast<NodeHandle*>(*node);
  *node = nullptr;
}

void XmlDom_releaseList(XmlNodeList** list) {
  if (list == nullptr || *list == nullptr) return;
  delete *list;
  *list = nullptr;
}

// --- escaping ------------------------------------------------------------------------------------

std::wstring& XmlDom_escapeW(std::wstring& out, const wchar_t* text, std::size_t count,
                             int escapeQuote) {
  escapeInto(out, text, count, escapeQuote);
  return out;
}

std::string& XmlDom_escapeA(std::string& out, const char* text, std::size_t count, int escapeQuote) {
  escapeInto(out, text, count, escapeQuote);
  return out;
}

std::string XmlDom_toAsciiText(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 128) {
      out += static_cast<char>(code);
    } else {
      out += "&#";
      out += std::to_string(code);
      out += ';';
    }
  }
  return out;
}
