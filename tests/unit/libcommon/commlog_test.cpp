// The log: print side (commlog.h) and the dated, numbered log files of the
// writer (commlogfilewriter.h).
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "libcommon/commlog.h"
#include "libcommon/commlogfilewriter.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// 1024 KB is also the lowest limit the writer keeps, as SizeLimitIsClamped shows; a smaller value
// here would not take effect.
constexpr int kLimitKB = 1024;
constexpr std::uintmax_t kLimitBytes = kLimitKB * 1024;

// The tm fields count years from 1900 and months from 0, so month 2 is March and the log files are
// named VKT20240305_NN.log.
std::tm fixedTime() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  return t;
}

// "2024/03/05 07:08:09 <pid>:<tid>\t00\t" as the writer puts it before the letter.
std::wstring linePrefix() {
  // The ids are those of the caller, so the prefix fits only lines that were printed from the
  // thread that calls this.
  char ids[32];
  std::snprintf(ids, sizeof ids, "%04x:%04x", static_cast<unsigned>(getpid()),
                static_cast<unsigned>(gettid()));
  return L"2024/03/05 07:08:09 " + plat::fromUtf8(ids) + L"\t00\t";
}

// Gives each test its own folder and a clock that stands still, so file names and time stamps are
// known in advance. The log file is not opened in SetUp, because some tests must first put files
// of a given size in its place.
class LogWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogWritter_setClockForTesting(&fixedTime);
    LogWritter_init(L"VKT.log");
  }
  // The exit comes first: if the log is still on, it writes a turn-off line, which needs the fixed
  // clock and the folder.
  void TearDown() override {
    LogWritter_exit();
    LogWritter_setClockForTesting({});
  }

  std::wstring folder() const { return dir_.file(L"VKT"); }
  // The number is padded to two digits: 2 gives VKT20240305_02.log.
  std::wstring logFile(int nn) const {
    wchar_t name[32];
    std::swprintf(name, 32, L"/VKT20240305_%02d.log", nn);
    return folder() + name;
  }
  // The base path as the model gives it: "\" separators.
  std::wstring basePath() const { return plat::toStoredSeparators(folder()) + L"\\VKT.log"; }

  // The defaults let levels up to 40 through and use the smallest size limit.
  void open(int sizeKB = kLimitKB, unsigned threshold = 40) {
    LogWritter_setLogFile(basePath(), threshold, 1, sizeKB);
  }

  static void makeFile(const std::wstring& path, std::uintmax_t size) {
    // The folder is made here because these files are created before the writer has run, and fopen
    // does not create folders.
    fs::create_directories(fs::path(plat::narrowPath(path)).parent_path());
    std::FILE* f = std::fopen(plat::narrowPath(path).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    fs::resize_file(plat::narrowPath(path), size);  // sparse: no disk is used
  }

  static std::string bytesOf(const std::wstring& path) {
    std::string bytes;
    plat::readFile(path, bytes);
    return bytes;
  }

  // Lines of a log file without their "\r\n".
  static std::vector<std::wstring> linesOf(const std::wstring& path) {
    std::wstring text = plat::fromUtf16LEBytes(bytesOf(path));
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    // After the loop, start stands behind the last "\r\n". Anything beyond it is a line that was
    // not finished.
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
  }

  // The message field of a line.
  static std::wstring messageOf(const std::wstring& line) {
    // Takes the first "]: ", which closes the function name, and the last "\t[", which opens the
    // source field, so a message may contain a "\t[" of its own.
    std::size_t from = line.find(L"]: ") + 3;
    std::size_t to = line.rfind(L"\t[");
    return line.substr(from, to - from);
  }

  vkt_test::TempDir dir_;
};

TEST_F(LogWriterTest, WritesByteExactUtf16LinesIntoTheDatedFile) {
  open();
  ASSERT_EQ(LogWritter_getCurrentFile(), logFile(0));  // the VKT folder was created
  commLog_print(VKT_LOG_DEBUG, "src/model\\xsolution.cpp", 123, L"CXSolution::Open()",
                L"Load %s (%d)", L"a.xml", 7);

  std::string bytes = bytesOf(logFile(0));
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("2\0", 2)) << "no byte-order mark";

  std::vector<std::wstring> lines = linesOf(logFile(0));
  ASSERT_EQ(lines.size(), 2u);
  // rfind with position 0 only tries the start of the line, so this is a prefix check. It stops
  // before the source line number, which changes whenever the writer is edited.
  EXPECT_EQ(lines[0].rfind(linePrefix() +
                               L"F\t[LogWritter_setEnable()]:  -+-+-+  VKT.log,2024/03/05 07:08:09 "
                               L"Turn ON logging -+-+-+ \t[commlogfilewriter.cpp(",
                           0),
            0u)
      << plat::toUtf8(lines[0]);
  std::wstring expected =
      linePrefix() + L"D\t[CXSolution::Open()]: Load a.xml (7)\t[xsolution.cpp(123)]\r\n";
  // Compares the tail of the file byte by byte. Each character of the expected line takes two
  // bytes in UTF-16, hence the length times 2.
  EXPECT_EQ(bytes.substr(bytes.size() - expected.size() * 2), plat::toUtf16LEBytes(expected));
}

// A line is written when its level is not above the threshold: with 40, level 40 passes and 41 is
// dropped.
TEST_F(LogWriterTest, ThresholdFiltersLevels) {
  open(kLimitKB, 40);
  for (unsigned level : {10u, 20u, 30u, 40u, 41u, 42u, 60u})
    commLog_print(level, __FILE__, 1, L"f", L"level %d", level);
  std::vector<std::wstring> messages;
  for (const std::wstring& line : linesOf(logFile(0))) messages.push_back(messageOf(line));
  messages.erase(messages.begin());  // the turn-on line
  EXPECT_EQ(messages, (std::vector<std::wstring>{L"level 10", L"level 20", L"level 30", L"level 40"}));
}

TEST_F(LogWriterTest, LevelLetters) {
  // The threshold lies above all the levels used, so that each case leaves a line.
  open(kLimitKB, 100);
  struct Case {
    unsigned level;
    wchar_t letter;
  } cases[] = {{0, L'F'},  {10, L'F'}, {15, L'E'}, {20, L'E'}, {30, L'W'}, {35, L'D'},
               {40, L'D'}, {42, L'D'}, {50, L'I'}, {60, L'I'}, {70, L'I'}};
  for (const Case& c : cases) commLog_print(c.level, __FILE__, 1, L"f", L"%d", c.level);
  std::vector<std::wstring> lines = linesOf(logFile(0));
  ASSERT_EQ(lines.size(), std::size(cases) + 1);
  const std::size_t at = linePrefix().size();
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(lines[i + 1][at], cases[i].letter) << "level " << cases[i].level;
}

// Number 00 is exactly at the limit and 01 above it, so both are passed over and 02 with its 100
// bytes is continued.
TEST_F(LogWriterTest, ChoosesTheFirstMissingOrNonFullNumber) {
  makeFile(logFile(0), kLimitBytes);  // at the limit counts as full
  makeFile(logFile(1), kLimitBytes + 10);
  makeFile(logFile(2), 100);
  open();
  EXPECT_EQ(LogWritter_getCurrentFile(), logFile(2));
  EXPECT_GT(fs::file_size(plat::narrowPath(logFile(2))), 100u) << "appended, not replaced";
  EXPECT_EQ(fs::file_size(plat::narrowPath(logFile(0))), kLimitBytes);
}

// The last number has nowhere to move on to. It holds only 3 KB here, below the limit, and is
// still started anew: the turn-on line is all that remains.
TEST_F(LogWriterTest, NumberNinetyNineIsEmptiedWhenAllAreFull) {
  for (int nn = 0; nn <= 98; ++nn) makeFile(logFile(nn), kLimitBytes);
  makeFile(logFile(99), 3 * 1024);
  open();
  EXPECT_EQ(LogWritter_getCurrentFile(), logFile(99));
  std::vector<std::wstring> lines = linesOf(logFile(99));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(L"Turn ON logging"), std::wstring::npos);
}

// The size is also checked while logging. With 00 one byte over the limit, the next line opens 01,
// which gets no turn-on line of its own, and 00 stays as it was.
TEST_F(LogWriterTest, MovesOnWhenTheCurrentFileOverflows) {
  open();
  ASSERT_EQ(LogWritter_getCurrentFile(), logFile(0));
  fs::resize_file(plat::narrowPath(logFile(0)), kLimitBytes + 1);
  commLog_print(VKT_LOG_DEBUG, __FILE__, 1, L"f", L"after overflow");
  EXPECT_EQ(LogWritter_getCurrentFile(), logFile(1));
  EXPECT_EQ(fs::file_size(plat::narrowPath(logFile(0))), kLimitBytes + 1);
  std::vector<std::wstring> lines = linesOf(logFile(1));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(messageOf(lines[0]), L"after overflow");
}

TEST_F(LogWriterTest, SizeLimitIsClamped) {
  // A file of `size` as number 00 is taken only when it is below the limit in force.
  struct Case {
    int givenKB;
    std::uintmax_t size;
    int expected;
  } cases[] = {
      {500, 1024 * 1024 - 1, 0},         // 500 becomes 1,024 KB
      {1024, 1024 * 1024, 1},            // at the limit: full
      {1025, 1024 * 1024, 0},            // inside the range: as given
      {-5, 1024 * 1024 - 1, 0},          // anything at or below 1,024: 1,024
      {200000, 102400ull * 1024, 1},     // 200,000 becomes 102,400 KB
      {200000, 102400ull * 1024 - 1, 0},
  };
  for (const Case& c : cases) {
    // Files left by the case before would change which number is chosen.
    fs::remove_all(plat::narrowPath(folder()));
    makeFile(logFile(0), c.size);
    LogWritter_setLogFile(basePath(), 40, 1, c.givenKB);
    EXPECT_EQ(LogWritter_getCurrentFile(), logFile(c.expected)) << c.givenKB << " KB, " << c.size;
  }
}

// Of 70000 characters the first 65536 are kept. The source field still follows the cut message,
// otherwise messageOf would not find its end.
TEST_F(LogWriterTest, LongMessagesAreWholeUpTo65536Characters) {
  open();
  commLog_print(VKT_LOG_DEBUG, __FILE__, 1, L"f", L"%s", std::wstring(5000, L'a'));
  commLog_print(VKT_LOG_DEBUG, __FILE__, 1, L"f", L"%s", std::wstring(70000, L'b'));
  std::vector<std::wstring> lines = linesOf(logFile(0));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(messageOf(lines[1]), std::wstring(5000, L'a'));
  EXPECT_EQ(messageOf(lines[2]), std::wstring(65536, L'b'));
}

// Covers both ways into the log, the direct writer call and the print function. Each null text
// turns into "n/a", while the line numbers 7 and 8 are still written.
TEST_F(LogWriterTest, MissingTextsAreWrittenNa) {
  open();
  LogWritter_writeLine(VKT_LOG_ERROR, nullptr, nullptr, 7, L"VKT.log", 0, nullptr);
  commLog_print(VKT_LOG_ERROR, nullptr, 8, nullptr, nullptr);
  std::vector<std::wstring> lines = linesOf(logFile(0));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], linePrefix() + L"E\t[n/a]: n/a\t[n/a(7)]");
  EXPECT_EQ(lines[2], linePrefix() + L"E\t[n/a]: n/a\t[n/a(8)]");
}

// Whichever of the two separators comes last decides, even in a path that mixes them; a bare name
// stays whole.
TEST_F(LogWriterTest, SourceFileIsThePartAfterTheLastSeparatorOfEitherKind) {
  open();
  const char* paths[] = {"C:\\work/src\\lib/xitem.cpp", "src/lib\\xitem.cpp", "xitem.cpp"};
  for (const char* p : paths) commLog_print(VKT_LOG_DEBUG, p, 5, L"f", L"m");
  std::vector<std::wstring> lines = linesOf(logFile(0));
  ASSERT_EQ(lines.size(), std::size(paths) + 1);
  for (std::size_t i = 1; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].substr(lines[i].rfind(L"\t[")), L"\t[xitem.cpp(5)]");
}

// The line counts follow each step: turn-on, "before" and turn-off make 3; turning on again and
// "again" make 5; the exit adds its turn-off line for 6. While the log is off even a critical line
// is dropped. TearDown then calls the exit a second time.
TEST_F(LogWriterTest, TurningOffWritesTheLastLineAndStopsPrinting) {
  open();
  commLog_print(VKT_LOG_DEBUG, __FILE__, 1, L"f", L"before");
  LogWritter_setEnable(0);
  commLog_print(VKT_LOG_CRITICAL, __FILE__, 1, L"f", L"after");
  std::vector<std::wstring> lines = linesOf(logFile(0));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find(L"Turn OFF logging -+-+-+ "), std::wstring::npos);
  EXPECT_FALSE(commLog_isPrintEnabled());

  LogWritter_setEnable(1);
  commLog_print(VKT_LOG_DEBUG, __FILE__, 1, L"f", L"again");
  lines = linesOf(logFile(0));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(messageOf(lines[4]), L"again");

  LogWritter_exit();
  commLog_print(VKT_LOG_CRITICAL, __FILE__, 1, L"f", L"after exit");
  EXPECT_EQ(linesOf(logFile(0)).size(), 6u);  // only the turn-off line of the exit
  LogWritter_setEnable(1);                    // does nothing after the exit
  commLog_print(VKT_LOG_CRITICAL, __FILE__, 1, L"f", L"after exit");
  EXPECT_EQ(linesOf(logFile(0)).size(), 6u);
}

// The notice of the change is written although the new threshold of 20 already drops debug lines,
// so the file shows why they stop.
TEST_F(LogWriterTest, ChangingTheLevelIsLogged) {
  open();
  LogWritter_setLogLevel(20);
  commLog_print(VKT_LOG_DEBUG, __FILE__, 1, L"f", L"filtered");
  std::vector<std::wstring> lines = linesOf(logFile(0));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(messageOf(lines[1]),
            L" -+-+-+ 2024/03/05 07:08:09 Change logging level to:20(Error)  -+-+-+ ");
}

// Four threads with 200 lines each and the turn-on line make 801. Lines mixed into each other
// would change the count or lose the "thread " at their start.
TEST_F(LogWriterTest, LinesFromSeveralThreadsStayWhole) {
  open();
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i)
        commLog_print(VKT_LOG_DEBUG, __FILE__, 1, L"worker", L"thread %d line %d", t, i);
    });
  for (std::thread& t : threads) t.join();
  std::vector<std::wstring> lines = linesOf(logFile(0));
  ASSERT_EQ(lines.size(), 1u + kThreads * kLines);
  for (std::size_t i = 1; i < lines.size(); ++i)
    EXPECT_EQ(messageOf(lines[i]).rfind(L"thread ", 0), 0u) << plat::toUtf8(lines[i]);
}

// Needs no fixture: the function takes the path itself and works without LogWritter_init. Unlike
// the log files, the text is stored as UTF-8 and its "\n" is kept as given.
TEST(LogAppendText, AppendsUtf8Text) {
  vkt_test::TempDir dir;
  std::wstring file = dir.file(L"import.log");
  LogWritter_appendText(file, L"== Start ==\n");
  LogWritter_appendText(file, L"Größe\n");
  EXPECT_EQ(dir.read(L"import.log"), "== Start ==\nGröße\n");
  LogWritter_appendText(dir.file(L"missing/x.log"), L"lost");  // no folder: nothing, no crash
  EXPECT_FALSE(plat::exists(dir.file(L"missing/x.log")));
}

}  // namespace
