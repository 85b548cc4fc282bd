// The XML DOM wrapper of the model: load a file into a document, select nodes
// by XPath 1.0, read node names, texts, attributes and child maps, walk child
// lists, and release what was obtained. Writing goes the other way (the model
// writes its XML as plain text); XmlDom_escapeW/XmlDom_escapeA escape the
// texts for it.
//
// Handles:
//   XmlDoc       a loaded document; owned by the caller, freed by XmlDom_releaseDoc.
//                A document is also a node: pass it wherever a node is taken
//                (XPath from a document selects from its top, "//x" included).
//   XmlNode      a small handle of one node of a document (element, text,
//                comment, attribute, the document itself); freed by
//                XmlDom_releaseNode.
//   XmlNodeList  a snapshot of nodes; freed by XmlDom_releaseList.
// Nodes and lists point into their document: release them before or together
// with the document. Every release function takes the address of the handle,
// tolerates null (and a null handle) and clears it.
//
// Node names follow the DOM: elements by qualified name, "#text",
// "#cdata-section", "#comment", "#document"; attributes and processing
// instructions by name. The text of a node is the concatenated text of the
// node and its descendants. Unless a document is loaded with keep white space
// equal to 1, text nodes holding only white space are dropped at load time
// (except under xml:space="preserve").
//
// Loading never touches the network, never reads a DTD or an external entity
// and never changes the file. Narrow files are read as UTF-8 when valid, else
// as Windows-1252, whatever their declaration says (legacy files declare
// encoding="ascii" but hold raw high bytes); files with a UTF-16 byte-order
// mark are read as UTF-16.
//
// The functions answer true or false; their complaints go to the debug output
// (commDebugOutputW, libcommon/comm_debug.h), never to the log file or the
// user. The wrappers keep no state; a document and its nodes are used by one
// thread at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;
struct XmlDomAccess;

struct XmlNode {
 protected:
  XmlNode() = default;
  ~XmlNode() = default;
  XmlNode(const XmlNode&) = delete;
  XmlNode& operator=(const XmlNode&) = delete;

 private:
  friend struct XmlDomAccess;
  _xmlNode* node_ = nullptr;  // borrowed from the document
  bool isDocument_ = false;   // this handle is the document's own
};

struct XmlDoc : XmlNode {
 protected:
  XmlDoc() = default;
  ~XmlDoc() = default;
};

struct XmlNodeList;

// --- documents -------------------------------------------------------------------
// Loads a file. keepWhiteSpace is on only when 1. errorText (may be null) is
// emptied first and receives the parser's reason when the file cannot be read
// or parsed; the answer is then null. A narrow file that is not valid UTF-8
// (an overlong form, a surrogate, a cut sequence, a lone Latin-1 byte) is
// read as Windows-1252: `invalidUtf8At` (may be null) receives the offset of
// its first invalid byte, else std::string_view::npos, for the caller to
// tell the user (a save of a change writes those characters as references).
// `sawBytes` (may be empty) is handed the file's bytes once they are read,
// before they are parsed.
using XmlDom_BytesSeen = std::function<void(std::string_view)>;
XmlDoc* XmlDom_loadFile(const std::wstring& file, int keepWhiteSpace, std::wstring* errorText,
                        std::size_t* invalidUtf8At = nullptr, const XmlDom_BytesSeen& sawBytes = {});
// Loads a document from bytes already in memory (same encoding rules as a file).
XmlDoc* XmlDom_loadMemory(std::string_view bytes, int keepWhiteSpace, std::wstring* errorText);
void XmlDom_releaseDoc(XmlDoc** doc);
// Checks a document against a DTD file of our own: the document is parsed
// as every document is (no DTD or entity of its own is read), the DTD is
// parsed separately and the document validated against it. `messages`
// receives one line per parse or validity error; false when the document
// is not valid, or when the DTD or the document cannot be read at all.
bool XmlDom_validateAgainstDtd(std::string_view bytes, const std::wstring& dtdFile,
                               std::vector<std::wstring>& messages);

// --- selection -------------------------------------------------------------------
// The first node at the XPath (relative to node); false when node is null, the
// XPath is invalid or nothing matches ("Bad workspace.xml ! Get node(%ws)").
bool XmlDom_selectNode(XmlNode* node, const std::wstring& xpath, XmlNode** out);
// The text of the first node at the XPath. A node with empty text leaves the
// out text unchanged (callers preset their default) and answers true.
bool XmlDom_getNodeText(XmlNode* node, const std::wstring& xpath, std::wstring& text);
// All nodes at the XPath in document order; nothing matching answers true with
// an empty list. False for a null node, an invalid XPath or one that does not
// give a node set.
bool XmlDom_selectNodes(XmlNode* node, const std::wstring& xpath, XmlNodeList** list, long* count);
// XmlDom_selectNodes without debug messages.
bool XmlDom_selectNodesQuiet(XmlNode* node, const std::wstring& xpath, XmlNodeList** list,
                             long* count);

// --- lists -------------------------------------------------------------------------
bool XmlDom_getListItem(XmlNodeList* list, long index, XmlNode** out);
bool XmlDom_getListItemText(XmlNodeList* list, long index, std::wstring& text);
// The first node of the list whose node name equals name (case-sensitive).
bool XmlDom_findListItemByName(XmlNodeList* list, const std::wstring& name, XmlNode** out);

// --- walking -------------------------------------------------------------------------
bool XmlDom_getChildNodes(XmlNode* node, XmlNodeList** list, long* count);
// The first child whose node name equals name (case-sensitive).
bool XmlDom_findChildByName(XmlNode* node, const std::wstring& name, XmlNode** out);
// The parent node (the document for the top element); false when there is none.
bool XmlDom_getParent(XmlNode* node, XmlNode** out);

// --- reading -------------------------------------------------------------------------
bool XmlDom_getNodeName(XmlNode* node, std::wstring& name);
bool XmlDom_getText(XmlNode* node, std::wstring& text);
// The value of the attribute of that name (case-sensitive, qualified name).
bool XmlDom_getAttribute(XmlNode* node, const std::wstring& name, std::wstring& value);
// One entry per child node, node name -> text; a repeated name keeps the first.
// The map is not cleared first.
bool XmlDom_getChildMap(XmlNode* node, std::map<std::wstring, std::wstring>& map);
// The node's own markup (start tag, content, end tag) as the document holds
// it, narrowed like XmlDom_toAsciiText, so a writer can put back an element
// it could not understand. False when node is null or cannot be written.
bool XmlDom_getOuterXml(XmlNode* node, std::string& markup);
// Lean reading for the loaders of large files: calls visit(name, text) for
// every child of the node in document order, with the node name and the text
// that XmlDom_getNodeName and XmlDom_getText give, both in UTF-8. The views
// are valid during the call only; nothing is allocated for a child whose text
// is one text node. markup tells that the child holds elements of its own
// (its text then joins theirs), so a reader expecting plain text can say so.
// visit answers false to stop the walk. False when node is null.
using XmlDom_ChildVisitor = std::function<bool(std::string_view name, std::string_view text, bool markup)>;
bool XmlDom_visitChildren(XmlNode* node, const XmlDom_ChildVisitor& visit);
// Counts the markup of the node's subtree by path: every element as its
// path of qualified names from the document ("/xmenu/xdata/node"), every
// attribute as that path, "/@" and its name ("/xmenu/xdata/node/@note"),
// and below the element (or the document) that holds them a comment
// ("/#comment"), a processing instruction ("/?target"), the document type
// ("/!DOCTYPE"), a CDATA section ("/#cdata-section") and text that is not
// white space alone, counted once per element ("/#text"; an entity
// reference is text). Values are left out: two documents of the same counts
// hold the same kinds of markup in the same places.
void XmlDom_countMarkup(XmlNode* node, std::map<std::string, std::size_t>& counts);
inline constexpr const char* XmlDom_kTextMarkup = "#text";
inline constexpr const char* XmlDom_kCDataMarkup = "#cdata-section";
inline constexpr const char* XmlDom_kCommentMarkup = "#comment";
inline constexpr const char* XmlDom_kDoctypeMarkup = "!DOCTYPE";
// The markup below the node outside the `known` element paths, as the
// flat scan gives it (XmlDom_FlatFile::known, values and unknown), for a
// document that was read as a tree: each element not known whose parent
// is, each attribute, comment, processing instruction, document type and
// CDATA section whose parent is known (or the document), and text in a
// known element that is none of the `values` (the elements whose text the
// reader reads), in path order.
std::vector<std::string> XmlDom_unknownMarkupPaths(XmlNode* node, const std::vector<std::string>& known,
                                                   const std::vector<std::string>& values = {});
// Lean selection for the same loaders: calls visit(element) for every
// element at a path of plain child steps ("/xlang/xdata/label_list/label";
// a leading "/" starts at the document, names carry no prefix and match
// elements in no namespace), which are the nodes XmlDom_selectNodes gives
// for the same XPath, in the same order, without a list or a handle per
// node: the element is valid during the call only (never release it).
// visit answers false to stop the walk. False when node is null or the path
// holds an empty step.
using XmlDom_NodeVisitor = std::function<bool(XmlNode* element)>;
bool XmlDom_visitElementsAt(XmlNode* node, std::string_view path, const XmlDom_NodeVisitor& visit);
// The flat reading of a large plain file, without a tree: what a loader
// would read from the document XmlDom_loadFile(file, 1, ...) gives, for
// files of plain elements and text. Fill in the paths (plain child steps
// from the document, as XmlDom_visitElementsAt takes them), then scan.
struct XmlDom_FlatFile {
  // In: paths the scan tells whether an element is at, paths whose first
  // element's text it reads, and the path of the records.
  std::vector<std::string> present, texts;
  std::string records;

  // Out: the qualified name of the root element.
  std::string root;
  // Per path of `present`: an element is there.
  std::vector<bool> isPresent;
  // Per path of `texts`: XmlDom_getText's text of the first element there,
  // in UTF-8; none when no element is there.
  std::vector<std::optional<std::string>> text;
  // Per record element in document order: each child that
  // XmlDom_visitChildren would give with a name other than "#text",
  // "#comment" and "#cdata-section", with the name, text and markup it
  // would give (nameOf and textOf read them).
  struct Child {
    std::size_t nameAt = 0, nameLength = 0, textAt = 0, textLength = 0;
    bool markup = false;
  };
  // In: the element paths a reader knows (plain steps from the document;
  // every step before the last is known too), or none for no check, and
  // those of them whose text the reader reads. Out: the markup of the file
  // outside them, in document order without repeats (at most
  // kUnknownKept), as XmlDom_unknownMarkupPaths names it. Their reader reads
  // none of it, so its save drops it.
  std::vector<std::string> known, values;
  static constexpr std::size_t kUnknownKept = 64;
  std::vector<std::string> unknown;
  // Out: the offset of the first byte that is not valid UTF-8 in a file
  // read as Windows-1252 (as XmlDom_loadFile gives it), else npos.
  std::size_t invalidUtf8At = std::string_view::npos;
  // In (may be empty): handed the file's bytes once they are read.
  XmlDom_BytesSeen sawBytes;
  std::vector<std::size_t> recordStart;  // index of each record's first child; one more at the end
  std::vector<Child> children;
  std::string bytes;
  std::string_view nameOf(const Child& child) const {
    return std::string_view(bytes).substr(child.nameAt, child.nameLength);
  }
  std::string_view textOf(const Child& child) const {
    return std::string_view(bytes).substr(child.textAt, child.textLength);
  }
};
// Parses the file by the rules of XmlDom_loadFile (white space kept) without
// a tree and fills `flat` (whose buffers a caller may keep for the next
// file: their room is reused). False when the file cannot be read, is not
// well-formed, or holds a document type declaration or an entity reference
// (their texts are the tree's to give): load it with XmlDom_loadFile, which
// says why when it fails.
bool XmlDom_scanFile(const std::wstring& file, XmlDom_FlatFile& flat);
// The same scan of bytes held in memory.
bool XmlDom_scanMemory(std::string_view bytes, XmlDom_FlatFile& flat);
// Loads the file (white space kept), and lists the named attribute of every
// node at the XPath in document order. A node without the attribute (or a file
// that does not load) answers false with an empty list; no match answers true
// with an empty list.
// `invalidUtf8At` as XmlDom_loadFile gives it.
bool XmlDom_readAttributeList(const std::wstring& file, const std::wstring& xpath,
                              const std::wstring& attributeName, std::vector<std::wstring>& values,
                              std::size_t* invalidUtf8At = nullptr);

// --- releasing -----------------------------------------------------------------------
// Releasing the document's own handle through XmlDom_releaseNode only clears
// the pointer; the document stays until XmlDom_releaseDoc.
void XmlDom_releaseNode(XmlNode** node);
void XmlDom_releaseList(XmlNodeList** list);

// --- escaping for writing --------------------------------------------------------------
// out becomes the first `count` characters of text escaped for XML: tab, line
// feed and carriage return as "&#9;", "&#10;", "&#13;"; "&amp;", "&apos;",
// "&lt;", "&gt;"; the double quote as "&quot;" only when escapeQuote is 1. A
// zero character appends nothing. A null text gives an empty out.
std::wstring& XmlDom_escapeW(std::wstring& out, const wchar_t* text, std::size_t count,
                             int escapeQuote);
inline std::wstring& XmlDom_escapeW(std::wstring& out, std::wstring_view text, int escapeQuote) {
  return XmlDom_escapeW(out, text.data(), text.size(), escapeQuote);
}
// Narrow twin: bytes of 128 and above are copied unchanged.
std::string& XmlDom_escapeA(std::string& out, const char* text, std::size_t count, int escapeQuote);
inline std::string& XmlDom_escapeA(std::string& out, std::string_view text, int escapeQuote) {
  return XmlDom_escapeA(out, text.data(), text.size(), escapeQuote);
}

// --- what a saved file may hold -------------------------------------------------------
// The parser reads a file back only while each text of it (the characters
// between two pieces of markup, references read as what they stand for;
// CDATA sections side by side join too) holds at most `text` bytes, and
// each start tag, its attributes written out escaped as a narrow file
// writes them, at most `text` less `startTagRoom` (room for what the parser
// read just before). They are the XML library's XML_MAX_TEXT_LENGTH and
// 64 KiB; every check of what a saved file may hold uses these.
struct XmlDom_SavedTextLimits {
  std::size_t text;
  std::size_t startTagRoom;
};
XmlDom_SavedTextLimits XmlDom_savedTextLimits();
// Tests set smaller limits to take the roads of texts near them with small
// texts (the parser itself still reads its own); nullopt restores them.
void XmlDom_setSavedTextLimitsForTesting(const std::optional<XmlDom_SavedTextLimits>& limits);
// Why the parser would not read `bytes`, the XML a writer is about to write,
// back whole: a text or a start tag longer than the limits above (named by
// its element, with its length), or the parser's own reason. Empty when it
// reads them back. Bytes without a stretch between two "<" long enough to
// come near a limit (and without a CDATA section) are answered without a
// parse.
std::wstring XmlDom_readBackFault(std::string_view bytes);
// Why one value of a list a model file keeps as element text (a category's
// include paths, include files, compiler options) cannot be written as it
// is: a character the reader cannot read back (a control character but the
// tab, a line break, which the reader folds, or a code point XML has no room
// for), or a length over `maxUnits` UTF-16 units (the record field that
// carries it: a longer value would be cut). Empty when it can.
std::wstring XmlDom_listValueFault(std::wstring_view value, std::size_t maxUnits);
// A value as a line of a message shows it: each character
// XmlDom_listValueFault names written as "\xHH" (or "\uHHHH"), and a value
// over `shown` characters cut there with "...".
std::wstring XmlDom_valueForMessage(std::wstring_view value, std::size_t shown = 80);

// The narrow ("ascii") form of a text for a model file: characters up to 127
// as they stand, every other one as a decimal character reference ("&#NNNN;"),
// so the file stays true to its encoding="ascii" declaration and loses
// nothing. Escape the XML characters first (XmlDom_escapeW or the caller's own
// rule); this function only narrows.
std::string XmlDom_toAsciiText(std::wstring_view text);
