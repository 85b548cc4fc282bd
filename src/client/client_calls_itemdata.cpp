// The item data exchange of the DRU-font, IME, handwriting and third party
// items.
#include "client/client_calls_itemdata.h"

#include <cstring>
#include <memory>
#include <vector>

#include "client/client_calls_arrays.h"
#include "client/client_calls_common.h"
#include "client/client_frame.h"

namespace vkt::client {

namespace {

// ----- get ------------------------------------------------------------------------------------------

// The texts of a reply's text array, in array order.
std::vector<std::wstring> readTexts(const void* array, std::uint32_t count) {
  std::vector<std::wstring> texts;
  // A null array yields no texts whatever the count says, so callers need not check the pointer
  // first.
  if (array == nullptr) return texts;
  texts.reserve(count);
  // A slot is 1024 units of 2 bytes, hence the step of 2048: text 3 starts at byte 6144. Widening
  // i first keeps the product from wrapping at 32 bits.
  for (std::uint32_t i = 0; i < count; ++i) texts.push_back(readField(array, std::size_t{i} * 2048, kTextUnits));
  return texts;
}

// Appends each source file and sets its map entry to the data arrays of the
// pairs that name it (exact comparison), in pair order.
void takeSources(const std::uint8_t* record, std::size_t sourcesAt, std::size_t sourceCountAt,
                 std::size_t pairsAt, std::size_t pairCountAt, std::deque<std::wstring>& sources,
                 VktDataArrayMap& dataArrays) {
  // Both pointers are kept in locals because they are needed again at the end, when the arrays are
  // freed.
  void* sourceArray = readValue<void*>(record, sourcesAt);
  void* pairArray = readValue<void*>(record, pairsAt);
  const auto names = readTexts(sourceArray, readValue<std::uint32_t>(record, sourceCountAt));
  // With no pair array the count is forced to 0, so the loop below never reads through the null
  // pointer.
  const auto pairCount = pairArray ? readValue<std::uint32_t>(record, pairCountAt) : 0u;
  std::vector<std::pair<std::wstring, std::wstring>> pairs;
  pairs.reserve(pairCount);
  for (std::uint32_t i = 0; i < pairCount; ++i) {
    // Each pair holds the source name first and the data array's name at the offset of dataArray,
    // and pairs follow each other without a gap.
    const std::size_t at = std::size_t{i} * sizeof(_VKT_DATAARRAY_PAIR);
    pairs.emplace_back(readField(pairArray, at, kTextUnits),
                       readField(pairArray, at + offsetof(_VKT_DATAARRAY_PAIR, dataArray), kTextUnits));
  }
  // With the sources a and b and the pairs (a, x), (b, y), (a, z), entry a becomes x, z and entry
  // b becomes y. A source without pairs still gets an empty entry, and a pair whose source is not
  // listed is dropped.
  for (const auto& name : names) {
    sources.push_back(name);
    std::deque<std::wstring> arrays;
    for (const auto& [source, array] : pairs)
      if (source == name) arrays.push_back(array);
    // Assignment replaces an older entry of the same name, while entries for sources not in this
    // reply remain in the map.
    dataArrays[name] = std::move(arrays);
  }
  // The arrays belong to the receiver and may be freed only now, when each text has been copied
  // into a string.
  vktFreeReplyArray(sourceArray);
  vktFreeReplyArray(pairArray);
}

// Sends, and on VKT_SUCCESS hands the record at reply +32 to `read`.
template <typename Data, typename Read>
VKT_RESULT getData(CXResBase* root, std::uint32_t word, std::wstring_view path, Read read) {
  Command cmd(word, path);
  const VKT_RESULT r = cmd.sendGrow(root);
  // The size check lets `read` use each offset within Data without testing it again. On a failed
  // call `read` is not run, so the caller's info stays as it was.
  if (r != VKT_SUCCESS || cmd.reply().recordBytes() < sizeof(Data)) return r;
  read(cmd.reply().records());
  return r;
}

// ----- set ------------------------------------------------------------------------------------------

// A block of WCHAR[1024] slots owned by the sender; null data when empty.
struct TextBlock {
  // A record holds a raw pointer into this buffer, so the buffer must not grow or be destroyed
  // until the record has been sent.
  std::vector<std::uint8_t> bytes;
  // Counts entries, not bytes: texts in makeTexts, pairs in makePairs.
  std::uint32_t count = 0;
  // An empty vector's own data() need not be null, so the test gives the record a definite null
  // beside a count of 0.
  void* data() { return bytes.empty() ? nullptr : bytes.data(); }
};

template <typename Container>
TextBlock makeTexts(const Container& texts) {
  TextBlock block;
  block.count = static_cast<std::uint32_t>(texts.size());
  // Zeroing all slots first leaves the unused rest of each one zero behind its text.
  block.bytes.assign(texts.size() * 2048, 0);
  std::size_t i = 0;
  // The offset moves by one slot per text, so the third text is written at byte 4096.
  for (const auto& text : texts) writeField(block.bytes.data(), 2048 * i++, kTextUnits, text);
  return block;
}

// One pair per data-array name of each source file's map entry, in the
// order of the source deque.
TextBlock makePairs(const std::deque<std::wstring>& sources, const VktDataArrayMap& dataArrays) {
  TextBlock block;
  for (const auto& source : sources) {
    const auto found = dataArrays.find(source);
    // A source without a map entry adds no pairs. Map entries whose source is not in the deque are
    // never looked up and so are not sent.
    if (found == dataArrays.end()) continue;
    for (const auto& array : found->second) {
      // The position is kept as an offset because the resize may move the buffer, which would
      // leave a pointer into it dangling.
      const std::size_t at = block.bytes.size();
      block.bytes.resize(at + sizeof(_VKT_DATAARRAY_PAIR), 0);
      writeField(block.bytes.data(), at, kTextUnits, source);
      writeField(block.bytes.data(), at + offsetof(_VKT_DATAARRAY_PAIR, dataArray), kTextUnits, array);
      ++block.count;
    }
  }
  return block;
}

// Stores the block's address and not a copy, so the block must be complete before this call and
// outlive the sending of the record.
void putArray(std::uint8_t* record, std::size_t pointerAt, std::size_t countAt, TextBlock& block) {
  writeValue<void*>(record, pointerAt, block.data());
  writeValue<std::uint32_t>(record, countAt, block.count);
}

// Sends the record with grow-and-retry; the blocks it points into live in the
// caller's frame until the call returns.
template <typename Data>
VKT_RESULT sendData(CXResBase* root, std::uint32_t word, std::wstring_view path, const Data& record) {
  // The record's arrays are reached through native pointers. Returning only after sendGrow has
  // finished is what lets callers keep the blocks as plain locals.
  Command cmd(word, path);
  cmd.record(record);
  return cmd.sendGrow(root);
}

// The record's source files and their data arrays, into an item's info.
template <typename D, typename Info>
void takeSourcesOf(const std::uint8_t* p, Info& info) {
  // The two record offsets and counts come from D, which cannot be deduced from the arguments, so
  // each caller names its record type.
  takeSources(p, offsetof(D, sources), offsetof(D, sourceCount), offsetof(D, pairs), offsetof(D, pairCount),
              info.sources, info.dataArrays);
}

// Appends the texts of the record's array at `arrayAt` and frees the array.
template <typename Container>
void takeTextArray(const std::uint8_t* p, std::size_t arrayAt, std::size_t countAt, Container& out) {
  void* array = readValue<void*>(p, arrayAt);
  // The texts read are temporary strings, so they can be moved into the container; the array
  // itself is freed after the loop.
  for (auto& text : readTexts(array, readValue<std::uint32_t>(p, countAt))) out.push_back(std::move(text));
  vktFreeReplyArray(array);
}

// The source and pair blocks of an item's info; they live in the caller's
// frame while the record that points into them is sent.
struct SourceBlocks {
  // Filled by putSources but declared by its caller, since locals of putSources would be gone
  // before the record is sent.
  TextBlock sources;
  TextBlock pairs;
};

template <typename D, typename Info>
void putSources(std::uint8_t* p, const Info& info, SourceBlocks& blocks) {
  // Both blocks are built before their addresses are stored, because assigning a block afterwards
  // would replace the buffer the record points to.
  blocks.sources = makeTexts(info.sources);
  blocks.pairs = makePairs(info.sources, info.dataArrays);
  putArray(p, offsetof(D, sources), offsetof(D, sourceCount), blocks.sources);
  putArray(p, offsetof(D, pairs), offsetof(D, pairCount), blocks.pairs);
}

// A zeroed record on the heap (the engine records are large).
template <typename D>
std::unique_ptr<D> blankRecord() {
  auto record = std::make_unique<D>();
  // Clears the padding between fields as well, so the bytes sent are the same for the same data.
  std::memset(record.get(), 0, sizeof(D));
  return record;
}

}  // namespace

// ===== DRU font ======================================================================================

VKT_RESULT getItemData(CXResBase* root, std::uint32_t word, std::wstring_view path, _VKT_DRUFONT_ITEMINFO& info) {
  using D = _VKT_DRUFONT_ITEMDATA;
  // The lambda runs inside getData, before it returns, so capturing info by reference is sound.
  // The four texts replace the old ones, while the source list grows.
  return getData<D>(root, word, path, [&](const std::uint8_t* p) {
    info.folder = readField(p, offsetof(D, folder), 512);
    info.language = readField(p, offsetof(D, language), 256);
    info.width = readField(p, offsetof(D, width), 256);
    info.height = readField(p, offsetof(D, height), 256);
    takeSourcesOf<D>(p, info);
  });
}

VKT_RESULT setItemData(CXResBase* root, std::uint32_t word, std::wstring_view path,
                       const _VKT_DRUFONT_ITEMINFO& info) {
  using D = _VKT_DRUFONT_ITEMDATA;
  D record{};
  auto* p = reinterpret_cast<std::uint8_t*>(&record);
  // Only these two texts are written. The folder and language fields of the record stay zero from
  // its initialization.
  writeField(p, offsetof(D, width), 256, info.width);
  writeField(p, offsetof(D, height), 256, info.height);
  // Declared in this frame so that the arrays outlive sendData below.
  SourceBlocks blocks;
  putSources<D>(p, info, blocks);
  return sendData(root, word, path, record);
}

// ===== IME ===========================================================================================

VKT_RESULT getItemData(CXResBase* root, std::uint32_t word, std::wstring_view path, _VKT_IME_ITEMINFO& info) {
  using D = _VKT_IME_ITEMDATA;
  // The widths count units, terminator included: a field of 256 yields at most the 255 characters
  // noted at the info struct. They must match the record's own arrays.
  return getData<D>(root, word, path, [&](const std::uint8_t* p) {
    info.vendor = readField(p, offsetof(D, vendor), 256);
    info.lang_type = readField(p, offsetof(D, lang_type), 256);
    info.description = readField(p, offsetof(D, description), 1024);
    info.folder = readField(p, offsetof(D, folder), 1024);
    takeSourcesOf<D>(p, info);
  });
}

VKT_RESULT setItemData(CXResBase* root, std::uint32_t word, std::wstring_view path, const _VKT_IME_ITEMINFO& info) {
  using D = _VKT_IME_ITEMDATA;
  // The record is taken from the heap, unlike the DRU-font one, to keep its size off the stack.
  auto record = blankRecord<D>();
  auto* p = reinterpret_cast<std::uint8_t*>(record.get());
  writeField(p, offsetof(D, vendor), 256, info.vendor);
  writeField(p, offsetof(D, lang_type), 256, info.lang_type);
  writeField(p, offsetof(D, description), 1024, info.description);
  writeField(p, offsetof(D, folder), 1024, info.folder);
  SourceBlocks blocks;
  putSources<D>(p, info, blocks);
  return sendData(root, word, path, *record);
}

// ===== handwriting ===================================================================================

VKT_RESULT getItemData(CXResBase* root, std::uint32_t word, std::wstring_view path,
                       _VKT_HANDWRITING_ITEMINFO& info) {
  using D = _VKT_HANDWRITING_ITEMDATA;
  return getData<D>(root, word, path, [&](const std::uint8_t* p) {
    info.vendor = readField(p, offsetof(D, vendor), 256);
    info.description = readField(p, offsetof(D, description), 1024);
    info.folder = readField(p, offsetof(D, folder), 1024);
    // The languages and the sources are separate arrays in the reply, and each helper frees just
    // the ones it reads, so neither call may be left out or repeated.
    takeTextArray(p, offsetof(D, languages), offsetof(D, languageCount), info.languages);
    takeSourcesOf<D>(p, info);
  });
}

VKT_RESULT setItemData(CXResBase* root, std::uint32_t word, std::wstring_view path,
                       const _VKT_HANDWRITING_ITEMINFO& info) {
  using D = _VKT_HANDWRITING_ITEMDATA;
  auto record = blankRecord<D>();
  auto* p = reinterpret_cast<std::uint8_t*>(record.get());
  writeField(p, offsetof(D, vendor), 256, info.vendor);
  writeField(p, offsetof(D, description), 1024, info.description);
  writeField(p, offsetof(D, folder), 1024, info.folder);
  SourceBlocks blocks;
  putSources<D>(p, info, blocks);
  // The languages need a block of their own next to SourceBlocks. It too has to stay in this frame
  // until sendData returns.
  TextBlock languages = makeTexts(info.languages);
  putArray(p, offsetof(D, languages), offsetof(D, languageCount), languages);
  return sendData(root, word, path, *record);
}

// ===== third party ===================================================================================

VKT_RESULT getItemData(CXResBase* root, std::uint32_t word, std::wstring_view path, _VKT_THIRD_ITEMINFO& info) {
  using D = _VKT_THIRD_ITEMDATA;
  // This record has one source text in place of a source list, so no pairs are read. The compile
  // options are the only array to take over and free.
  return getData<D>(root, word, path, [&](const std::uint8_t* p) {
    info.id = readField(p, offsetof(D, id), 256);
    info.source = readField(p, offsetof(D, source), 512);
    info.description = readField(p, offsetof(D, description), 1024);
    takeTextArray(p, offsetof(D, options), offsetof(D, optionCount), info.compileOptions);
  });
}

VKT_RESULT setItemData(CXResBase* root, std::uint32_t word, std::wstring_view path,
                       const _VKT_THIRD_ITEMINFO& info) {
  using D = _VKT_THIRD_ITEMDATA;
  D record{};
  auto* p = reinterpret_cast<std::uint8_t*>(&record);
  // The ID is the item's own and is not sent.
  writeField(p, offsetof(D, source), 512, info.source);
  writeField(p, offsetof(D, description), 1024, info.description);
  TextBlock options = makeTexts(info.compileOptions);
  // With no compile options the record carries a null pointer and a count of 0.
  putArray(p, offsetof(D, options), offsetof(D, optionCount), options);
  return sendData(root, word, path, record);
}

}  // namespace vkt::client
