// CXProject: the link of the categories' .cus files into the project's
// .CUS file: an 8-byte file header, then blocks with a 16-byte header
// (magic 0x4357, kind, padded length), the data and zero padding to the
// project's .CUS alignment. The global project also carries a block of
// build information.
//
// The whole file is composed in memory and written through a temporary file
// that is renamed over the target, so a failing link (a missing category
// file, a cancel, a full disk) leaves the previous file untouched instead of
// a truncated one.
#include <cstring>
#include <mutex>

#include "libcommon/comm_bytes.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/vkt_node_paths.h"
#include "model/core/xlog_time.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/netif.h"
#include "platform/text.h"

namespace {

constexpr std::uint16_t kCusMagic = 0x4357;

// Block kinds the firmware knows.
constexpr std::uint8_t kBlockBuildInfo = 3;
constexpr std::uint8_t kBlockAppendData = 16;


// Appends one block: header, data, zero padding to the alignment.
void appendBlock(std::string& out, std::uint8_t kind, std::string_view data, std::uint32_t alignment) {
  const std::uint32_t length = static_cast<std::uint32_t>(data.size());
  const std::uint32_t padding = length % alignment == 0 ? 0 : alignment - length % alignment;
  commAppendLe16(out, kCusMagic);
  commAppendLe16(out, 16);
  commAppendLe16(out, 0);
  out.push_back(static_cast<char>(kind));
  out.push_back(0);
  commAppendLe32(out, 0);
  commAppendLe32(out, length + padding);
  out.append(data);
  out.append(padding, '\0');
}

// Two characters of a hexadecimal or decimal text read as an octal number,
// as the firmware's stamp has always been computed: the digits stop at the
// first character that is not 0-7, and only the low 8 bits are kept.
std::uint8_t readOctal(const char* text, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count && text[i] >= '0' && text[i] <= '7'; ++i) value = value * 8 + (text[i] - '0');
  return static_cast<std::uint8_t>(value & 0xFF);
}

std::mutex g_sourceMutex;
CXProject::AdapterSource g_adapterSource;
CXProject::ClockSource g_clockSource;

bool realAdapter(std::array<std::uint8_t, 6>& address, std::wstring& error) {
  switch (plat::firstAdapterAddress(address)) {
    case plat::AdapterQuery::kFound:
      return true;
    case plat::AdapterQuery::kNoAdapter:
      error = L"No adapter (NIC) information exists for the local computer.";
      return false;
    default:
      error = L"Cannot retrieve adapter information for the local computer.";
      return false;
  }
}

}  // namespace

void CXProject::SetBuildInfoSourcesForTesting(AdapterSource adapter, ClockSource clock) {
  std::lock_guard<std::mutex> lock(g_sourceMutex);
  g_adapterSource = std::move(adapter);
  g_clockSource = std::move(clock);
}

std::array<std::uint8_t, 19> CXProject::MakeBuildInfo(const std::uint8_t* address, const std::tm& localTime) {
  // The firmware reads these bytes as they have always been written: each
  // address byte as two upper-case hexadecimal digits read back in base 8,
  // and the time digits read in base 8 too. The odd base is part of the
  // format the firmware expects; it is kept byte for byte.
  std::array<std::uint8_t, 19> info{};
  if (address) {
    for (int i = 0; i < 6; ++i) {
      char digits[3];
      static const char kHex[] = "0123456789ABCDEF";
      digits[0] = kHex[address[i] >> 4];
      digits[1] = kHex[address[i] & 0x0F];
      digits[2] = 0;
      info[i] = readOctal(digits, 2);
    }
  }
  // The two decimal digits of hour, minute and second ("HH:MM:SS").
  auto twoDigits = [](int value, char* out) {
    const unsigned v = static_cast<unsigned>(value < 0 ? 0 : value) % 100;
    out[0] = static_cast<char>('0' + v / 10);
    out[1] = static_cast<char>('0' + v % 10);
  };
  char clock[9] = "00:00:00";
  twoDigits(localTime.tm_hour, clock);
  twoDigits(localTime.tm_min, clock + 3);
  twoDigits(localTime.tm_sec, clock + 6);
  info[6] = readOctal(clock, 2);
  info[7] = readOctal(clock + 3, 2);
  info[8] = readOctal(clock + 6, 2);
  info[9] = static_cast<std::uint8_t>((info[6] + info[7] + info[8]) & 0xFF);
  return info;
}

// True when the theme block is left out: a delta project whose theme
// category has no customize file of its own.
static bool themeLeftOut(const CXProject& project) {
  const CXCategory* theme = project.GetCategory(VKT_CATE_THEME);
  return theme && project.HasDeltaFile() && !theme->HasDeltaFile();
}

std::uint8_t CXProject::LinkBlockCount() const {
  // The firmware reads this count as it has always been computed: every
  // child category plus the build-information block (counted for every
  // project, written only for the global one), one fewer when the theme
  // block is left out, one more with append data. It is not the number of
  // blocks written (menu, setting and DRU font have none); the firmware is
  // a peer we cannot change, so the byte stays exactly as computed here.
  std::uint32_t count = static_cast<std::uint32_t>(GetChildren().size());
  if (!themeLeftOut(*this)) count += 1;
  std::wstring append;
  if (!m_appendData.empty() && GetAppendDataFullFileName(append) == VKT_SUCCESS && plat::isRegularFile(append))
    count += 1;
  return static_cast<std::uint8_t>(count & 0xFF);
}

VKT_RESULT CXProject::Link(_VKT_BUILD_CONTEXT* context, const std::wstring& target,
                           const std::vector<std::wstring>*) {
  return Link(context, target.empty() ? nullptr : target.c_str(), nullptr);
}

VKT_RESULT CXProject::Link(_VKT_BUILD_CONTEXT* context, const wchar_t* cusName, std::wstring* outPath) {
  if (!context) return VKT_ERR_UNSUCCESSFUL;
  std::wstring title;
  GetFileTitle(title);
  if (title.empty()) title = GetName();
  const std::uint32_t alignment = GetCUSAlignmentSize() == 8 ? 8 : 4;
  const std::wstring folder = plat::toNativeSeparators(plat::fromField(context->projectCusFolder, 512));
  if (folder.empty()) return VKT_ERR_UNSUCCESSFUL;
  commCreateDirectoryW(folder + L"/");
  const std::wstring name = cusName && *cusName ? std::wstring(cusName) : title;
  const std::wstring targetFile = folder + L"/" + name + VKT_CUS_EXT;
  const std::wstring defaultFile = folder + L"/" + title + VKT_CUS_EXT;

  if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, L"Linking " + targetFile, true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  // A context that does not ask for the link leaves the target alone.
  if (context->link != 1) return VKT_ERR_UNSUCCESSFUL;

  auto failOpen = [&](const std::wstring& file) {
    const VKT_RESULT answer = OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO,
                                            vkt::wformat(L"Create file %s failed.\r\n", file), false);
    return answer == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  };

  std::string bytes;
  commAppendLe16(bytes, kCusMagic);
  commAppendLe16(bytes, 1);
  bytes.push_back(2);
  bytes.push_back(static_cast<char>(LinkBlockCount()));
  commAppendLe16(bytes, 0);

  if (GetFullName() == VKT_PATH_GLOBAL_PROJECT) {
    if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, L"Link " + folder + L"/info.cus", true) ==
        VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
    AdapterSource adapter;
    ClockSource clock;
    {
      std::lock_guard<std::mutex> lock(g_sourceMutex);
      adapter = g_adapterSource;
      clock = g_clockSource;
    }
    std::array<std::uint8_t, 6> address{};
    std::wstring error;
    const bool found = adapter ? adapter(address, error) : realAdapter(address, error);
    if (!found &&
        OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_INFO, error, true) == VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
    const std::tm now = clock ? clock() : XLocalNow();
    const auto info = MakeBuildInfo(found ? address.data() : nullptr, now);
    appendBlock(bytes, kBlockBuildInfo,
                std::string_view(reinterpret_cast<const char*>(info.data()), info.size()), alignment);
  }

  const bool skipTheme = themeLeftOut(*this);
  // The kinds' blocks, in the order of their rows' link column.
  for (const XCateKind* kind : XCateLinkOrder()) {
    CXCategory* category = GetCategory(kind->type);
    if (!category || !category->HasLinkBlock()) continue;
    if (kind->type == VKT_CATE_THEME && skipTheme) continue;
    const std::wstring name = plat::fromField(context->*kind->cus.field, 512);
    const std::wstring source = commJoinBuildName(folder, name);
    if (source.empty()) {
      const VKT_RESULT answer = OutputMessage(
          VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
          vkt::wformat(L"No .cus file name for the %s category in the build context.\r\n", category->GetName()),
          false);
      return answer == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
    }
    if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, L"Link " + source, true) == VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
    std::string data;
    const auto existing = plat::findExisting(source);
    if (!existing) {
      // Nothing built yet: the link cannot make up the category's part. A
      // category without items builds none, however often the project builds;
      // a project over what did not load is never built, so building it again
      // does not help either.
      std::wstring refused = _UnloadedItemsText();
      if (!refused.empty() && refused.back() == L'.') refused.pop_back();
      const std::wstring why =
          kind->link.fromItemsOnly && category->GetChildren().empty()
              ? L"the category holds no items, so its build writes none; add an item to it or remove the category "
                L"from the project"
          : !refused.empty()   ? L"the build of the project was refused: " + refused
          : m_lastBuild.failed ? _FailedBuildText()
                               : L"build the project before linking it";
      const VKT_RESULT answer = OutputMessage(
          VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
          vkt::wformat(L"The %s category's %s is missing: %s.\r\n", category->GetName(), source, why), false);
      return answer == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
    }
    if (!plat::isRegularFile(*existing) || !plat::readFile(*existing, data)) return failOpen(source);
    appendBlock(bytes, kind->link.block, data, alignment);
  }

  if (!m_appendData.empty()) {
    std::wstring append;
    GetAppendDataFullFileName(append);
    if (plat::isRegularFile(append)) {
      if (OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_STATUS, L"Link " + append, true) == VKT_ERR_USER_CANCEL)
        return VKT_ERR_USER_CANCEL;
      std::string data;
      if (!plat::readFile(append, data)) return failOpen(append);
      appendBlock(bytes, kBlockAppendData, data, alignment);
    }
  }

  // Unchanged output keeps its file (and time), so a build that changed
  // nothing leaves the linked files alone.
  if (!plat::writeFileIfChanged(targetFile, bytes)) return failOpen(targetFile);
  if (targetFile != defaultFile && !plat::writeFileIfChanged(defaultFile, bytes)) return failOpen(defaultFile);
  if (outPath) *outPath = targetFile;

  // TW3 mode keeps two more copies of a customer project's pack file: under
  // the base project's name and beside the program (plat::programWriteDir).
  if (CXSolution::IsTW3Mode() && HasDeltaFile() && cusName && *cusName) {
    std::wstring baseTitle = GetFileNameOfPath(plat::toStoredSeparators(m_baseFile));
    if (const std::size_t dot = baseTitle.rfind(L'.'); dot != std::wstring::npos) baseTitle.erase(dot);
    std::wstring copy = targetFile;
    if (const std::size_t at = copy.find(cusName); at != std::wstring::npos)
      copy.replace(at, std::wcslen(cusName), baseTitle);
    plat::writeFileAtomic(copy, bytes);
    plat::writeFileAtomic(plat::programWriteDir() + L"/" + title + VKT_CUS_EXT, bytes);
  }
  return VKT_SUCCESS;
}
