// The saves that write nothing, and what the open learns through one: while
// an XSaveProbe lives on a thread, the saves on that thread write nothing
// and post no save line; each text a node's save would write to its own
// file is handed to the probe instead, for what the probe is for. The open
// runs one unchanged Save All under a probe (XNameMarkupNotKept): every node
// learns the text its save writes (XFileMemory), and every file whose save
// would drop some of its markup is named in one warning. What the open read
// is noted by file as it is read (XOpenReads), so the probe neither reads
// nor hashes those files again, and compares markup only where the text a
// save would write differs from the bytes read.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "libcommon/vkt_result.h"
#include "model/core/xfile_memory.h"
#include "platform/fs.h"

class CXResBase;

class XSaveProbe {
 public:
  enum class Purpose {
    // The open: every text becomes what its node read last (KeepTexts),
    // and what a save would drop of its file is kept, by file, with the
    // node that writes it (Take).
    NameMarkup,
    // After a load: every text becomes what its node read last.
    KeepTexts,
    // A look at what the saves would write (Seen), nothing kept.
    Look,
    // The same look, each text held whole too (Seen::whole).
    LookWhole,
  };
  struct Lost {
    CXResBase* node = nullptr;
    std::vector<std::string> paths;
    // Why the text a save would write could not be read back (the save
    // is refused then, and drops nothing); empty when it could.
    std::wstring unreadable = {};
  };
  // One text a Look saw: the node, its file and whether the text is
  // another than the node wrote or read last (an edit not saved yet).
  struct Seen {
    CXResBase* node = nullptr;
    std::wstring file;
    XFileFingerprint text;
    bool changed = false;
    bool delta = false;
    // The text itself, under a LookWhole probe.
    std::string whole;
  };
  explicit XSaveProbe(Purpose purpose = Purpose::NameMarkup);
  ~XSaveProbe();
  XSaveProbe(const XSaveProbe&) = delete;
  XSaveProbe& operator=(const XSaveProbe&) = delete;
  static XSaveProbe* Active();
  // The save of `node` would write `text` to its own file of the side.
  void Saw(CXResBase* node, bool delta, const std::wstring& file, std::string_view text);
  // What was found so far (the probe holds nothing after).
  std::map<std::wstring, Lost> Take() { return std::move(m_lost); }
  const std::vector<Seen>& Looked() const { return m_seen; }
  // Saves `nodes` in turn (Save with no name), answering each result. Under
  // the open's probe, the saves of nodes that name their markup themselves
  // and write their own files only (a string table's items) run on up to
  // `threads` threads at once, each under a probe of its own; what they
  // post is posted here, in their order. Outside any probe, such nodes make
  // the texts their saves will write on up to `threads` threads first
  // (CXResBase::PrepareSave), and the saves run in turn.
  static std::vector<VKT_RESULT> SaveEach(const std::vector<CXResBase*>& nodes, unsigned threads);

 private:
  XSaveProbe* m_outer;
  Purpose m_purpose;
  std::set<std::wstring> m_compared;
  std::map<std::wstring, Lost> m_lost;
  std::vector<Seen> m_seen;
};

// What a file (`bytes`) holds that its save (`text`) would not write back:
// the markup paths (XmlDom_countMarkup) the text holds fewer of than the
// file, an element or attribute no reader knows, a comment, a processing
// instruction, a document type, a CDATA section, text where the writer
// writes none, a second element the writer writes once; all of the file's
// markup when the text would not parse. Empty when both are the same
// bytes, or when the file does not parse.
std::vector<std::string> XMarkupNotKept(std::string_view bytes, std::string_view text);
// The warning naming what a save of `file` will not keep (`paths`, the
// first few of them) on the node's load channel.
void XPostMarkupNotKept(CXResBase& node, const std::wstring& file, const std::vector<std::string>& paths);
// After an open: an unchanged save of `saveAll` runs under a probe, and
// every file it would rewrite without some of its markup is named in one
// warning, with what will not be kept; a file whose save would write what
// could not be read back is named with why, and that a save of a change to
// it is refused.
void XNameMarkupNotKept(const std::function<void()>& saveAll);

// The bytes the open read, by file: the size and hash of each model file a
// load read (xmodel_xml.h notes them, on any thread), with the file's stamp
// then (a file read again with the same stamp is not hashed again). The
// open's probe takes them as what each node read instead of reading the
// file again: a change another program made after the read, while the open
// ran, stays another program's change, asked about before a save overwrites
// it. Noted only while a Scope lives.
class XOpenReads {
 public:
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };
  // The stamp of a file about to be read: none when nothing is noted now.
  static std::optional<plat::FileStamp> StampBeforeRead(const std::wstring& file);
  // The file, stamped `stamp` before the read, held `bytes`.
  static void Note(const std::wstring& file, const plat::FileStamp& stamp, std::string_view bytes);
  // What the file held when the open last read it, whatever it holds now.
  static std::optional<XFileFingerprint> Held(const std::wstring& file);
};
