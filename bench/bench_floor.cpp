// vkt_bench_floor: the physical floors the open and the build are measured
// against, each a whole process doing only what no implementation can skip.
//
//   vkt_bench_floor sax LIST        every file of LIST (one path a line) read
//                                   whole and parsed by libxml2's SAX2 parser
//                                   with the model's parser options and empty
//                                   callbacks: the parse floor of an open
//   vkt_bench_floor write MANIFEST  the durable-write floor of a build: every
//                                   "R <file>" line's file read whole, then
//                                   for every "W <target> <source>" line the
//                                   source's bytes written to the target the
//                                   way the model writes a file (a temporary
//                                   file beside it, written, flushed to disk,
//                                   renamed over the target, the folder
//                                   flushed), missing folders made first
//
// Paths are taken as they stand (no case-insensitive lookup); a line that
// cannot be served is counted and the exit code is 1. Prints what was done.
// Nothing here links the model: the floors stay what they are as it changes.
#include <fcntl.h>
#include <libxml/parser.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/heap.h"

namespace {

// One buffer for every file: a floor pays no allocation per file.
struct Buffer {
  std::unique_ptr<char[]> data;
  std::size_t capacity = 0, size = 0;
};

bool readWhole(const std::string& path, Buffer& buffer) {
  buffer.size = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  const std::size_t wanted = static_cast<std::size_t>(st.st_size) + 1;
  if (wanted > buffer.capacity) {
    buffer.data.reset(new char[wanted]);
    buffer.capacity = wanted;
  }
  for (;;) {
    if (buffer.size == buffer.capacity) break;  // grown meanwhile: the size read counts
    const ssize_t n = ::read(fd, buffer.data.get() + buffer.size, buffer.capacity - buffer.size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    buffer.size += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return true;
}

std::vector<std::string> readLines(const char* file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// ----- the parse floor ----------------------------------------------------------------------------

// The model hands libxml2 its bytes in the pieces it asks for (a memory
// input would be copied whole first); the floor does the same.
struct Pieces {
  std::string_view rest;
};

int readPiece(void* context, char* buffer, int length) {
  auto* pieces = static_cast<Pieces*>(context);
  const std::size_t n = std::min(pieces->rest.size(), static_cast<std::size_t>(length > 0 ? length : 0));
  std::memcpy(buffer, pieces->rest.data(), n);
  pieces->rest.remove_prefix(n);
  return static_cast<int>(n);
}
int closePieces(void*) { return 0; }

void noStart(void*, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int, const xmlChar**) {}
void noEnd(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}
void noText(void*, const xmlChar*, int) {}
void noInstruction(void*, const xmlChar*, const xmlChar*) {}
void noComment(void*, const xmlChar*) {}
void noDocument(void*) {}
void noError(void*, xmlErrorPtr) {}
xmlParserInputPtr noEntity(void*, const xmlChar*, const xmlChar*) { return nullptr; }

int saxFloor(const char* listFile) {
  const std::vector<std::string> files = readLines(listFile);
  // The model's options (libxml2 reads the files as UTF-8 by itself).
  const int options = XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                      XML_PARSE_COMPACT;
  xmlInitParser();
  Buffer buffer;
  std::size_t bytes = 0, failed = 0;
  for (const std::string& file : files) {
    if (!readWhole(file, buffer) || buffer.size > static_cast<std::size_t>(INT_MAX)) {
      ++failed;
      continue;
    }
    bytes += buffer.size;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (ctxt == nullptr || ctxt->sax == nullptr) return 1;
    xmlSAXHandler& sax = *ctxt->sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startDocument = noDocument;
    sax.endDocument = noDocument;
    sax.startElementNs = noStart;
    sax.endElementNs = noEnd;
    sax.characters = noText;
    sax.ignorableWhitespace = noText;
    sax.cdataBlock = noText;
    sax.processingInstruction = noInstruction;
    sax.comment = noComment;
    sax.serror = noError;
    sax.resolveEntity = noEntity;
    Pieces pieces{std::string_view(buffer.data.get(), buffer.size)};
    xmlDocPtr doc = xmlCtxtReadIO(ctxt, readPiece, closePieces, &pieces, nullptr, nullptr, options);
    if (!ctxt->wellFormed) ++failed;
    if (doc != nullptr) xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctxt);
  }
  std::printf("sax floor: %zu files, %.1f MiB parsed, %zu failed\n", files.size(),
              static_cast<double>(bytes) / (1024.0 * 1024.0), failed);
  return failed == 0 ? 0 : 1;
}

// ----- the durable-write floor ---------------------------------------------------------------------

bool writeAll(int fd, const char* p, std::size_t left) {
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool makeFolders(const std::string& folder) {
  if (folder.empty()) return true;
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::size_t slash = folder.rfind('/');
  if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash))) return false;
  return ::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

// The model's atomic write of one file.
bool writeDurably(const std::string& target, const Buffer& bytes) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash);
  if (!makeFolders(folder)) return false;
  const std::string temp = (folder.empty() ? std::string() : folder + "/") + "." +
                           target.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp" +
                           std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes.data.get(), bytes.size) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(folder);
  return true;
}

int writeFloor(const char* manifest) {
  const std::vector<std::string> lines = readLines(manifest);
  Buffer buffer;
  std::size_t read = 0, written = 0, readBytes = 0, writtenBytes = 0, failed = 0;
  for (const std::string& line : lines) {
    if (line.rfind("R ", 0) == 0) {
      if (readWhole(line.substr(2), buffer)) {
        ++read;
        readBytes += buffer.size;
      } else {
        ++failed;
      }
    } else if (line.rfind("W ", 0) == 0) {
      // "W <target> <source>": paths without blanks (the generated solutions').
      const std::size_t blank = line.find(' ', 2);
      if (blank == std::string::npos || !readWhole(line.substr(blank + 1), buffer) ||
          !writeDurably(line.substr(2, blank - 2), buffer)) {
        ++failed;
        continue;
      }
      ++written;
      writtenBytes += buffer.size;
    } else {
      ++failed;
    }
  }
  std::printf("write floor: %zu files read (%.1f MiB), %zu files written durably (%.1f MiB), %zu failed\n", read,
              static_cast<double>(readBytes) / (1024.0 * 1024.0), written,
              static_cast<double>(writtenBytes) / (1024.0 * 1024.0), failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  plat::restartWithHeapSettings(argv);
  plat::applyHeapSettings();
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode == "sax") return saxFloor(argv[2]);
  if (mode == "write") return writeFloor(argv[2]);
  std::fputs("usage: vkt_bench_floor sax LIST | write MANIFEST\n", stderr);
  return 2;
}
