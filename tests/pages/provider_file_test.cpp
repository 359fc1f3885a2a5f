// The provider list file: the lines, keys and counts of the reader, the
// default entry, files that cannot be read, and the log line of each.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pages/provider_file.h"
#include "support/test_fifo.h"
#include "support/unprivileged.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Writes provider files byte by byte into a temporary folder, has them read into a list, and
// compares both the entries and the log line made from the reader's report. SetProviderFile
// empties the list, reads the file and adds the default provider when no entry could be used,
// while ParseProviderFile reads without adding it. The cases cover the line rules, the size limit,
// lines cut between two reads, and paths that are not readable files.
struct Expected {
  std::string name, address;
  int port;
};

class ProviderFileTest : public ::testing::Test {
 protected:
  // The folder is made but the file is not, so a test that writes nothing starts with a missing
  // file, and one that needs a FIFO or a folder can create it under path_.
  void SetUp() override {
    // A writable array, because mkdtemp puts the final name into it in place of the X characters.
    char pattern[] = "/tmp/qv_provider_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    path_ = folder_ + "/provider.ini";
  }
  void TearDown() override {
    // With an error code the removal does not throw, so a failed cleanup does not turn into a test
    // failure.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  void Write(const std::string& bytes) {
    // Binary mode keeps CR and LF exactly as given, which the line-end cases depend on. The stream
    // closes on return, so the bytes are in the file before it is read.
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static std::vector<Expected> Of(const std::vector<ProviderInfo>& list) {
    std::vector<Expected> out;
    for (const auto& p : list) out.push_back({p.name, p.address, p.port});
    return out;
  }
  std::string folder_, path_;
};

// Comparing vectors of Expected needs this operator, and it must sit in the namespace of the type
// to be found.
bool operator==(const Expected& a, const Expected& b) {
  return a.name == b.name && a.address == b.address && a.port == b.port;
}
// GoogleTest calls this for a failed comparison; otherwise it would print the raw bytes of the
// struct.
void PrintTo(const Expected& e, std::ostream* os) {
  *os << "{" << e.name << ", " << e.address << ", " << e.port << "}";
}

const Expected kDefault{"tracking.example.net", "192.0.2.10", 20200};

TEST(ProviderDefault, IsTheOneServerSettingWithPort20200) {
  const ProviderInfo d = DefaultProviderInfo();
  EXPECT_EQ(d.name, kDefaultProviderServer.host);
  EXPECT_EQ(d.address, kDefaultProviderServer.address);
  EXPECT_EQ(d.port, 20200);
}

TEST_F(ProviderFileTest, FilesGiveTheirEntriesAndALogLineSaysWhatWasLeftOut) {
  // The list must keep these bytes as they are, while the log line shows the same name in UTF-8.
  const std::string cp1251Name = "\xCC\xD2\xD1";           // "МТС"
  // Exactly at the length the log warns about. The entry is still kept in full.
  const std::string longAddress = "gps.tracking.example";  // 20 characters
  // Twice the size limit of 1048576 bytes, so the file is refused although a complete provider
  // stands ahead of this line.
  const std::string twoMiB(2u << 20, 'x');
  struct Case {
    const char* what;
    std::string file;
    std::vector<Expected> list;  // after SetProviderFile
    std::string logTail;         // the log line after "<path>: provider list"
  } cases[] = {
      {"CR LF",
       "[PROVIDER=One]\r\nIP=10.0.0.1\r\nPORT=20100\r\n[PROVIDER=Two]\r\nIP=gps.example.org\r\nPORT=7\r\n",
       {{"One", "10.0.0.1", 20100}, {"Two", "gps.example.org", 7}},
       ": 2 providers read"},
      {"CR only", "[PROVIDER=One]\rIP=10.0.0.1\rPORT=20100\r", {{"One", "10.0.0.1", 20100}}, ": 1 providers read"},
      {"PORT before IP", "[PROVIDER=One]\r\nPORT=1\r\nIP=1.2.3.4\r\n", {{"One", "1.2.3.4", 1}}, ": 1 providers read"},
      {"lines before the first provider",
       "IP=9.9.9.9\r\nPORT=9\r\n; list\r\n[PROVIDER=One]\r\nIP=1.1.1.1\r\nPORT=2\r\n",
       {{"One", "1.1.1.1", 2}},
       ": 1 providers read"},
      {"two IP lines complete with the default port",
       "[PROVIDER=One]\r\nIP=1.1.1.1\r\nIP=2.2.2.2\r\nPORT=5\r\n",
       {{"One", "2.2.2.2", 20200}},
       ": 1 providers read"},
      {"a new provider renames the pending one",
       "[PROVIDER=Old]\r\nIP=3.3.3.3\r\n[PROVIDER=New]\r\nPORT=4\r\nIP=5.5.5.5\r\n",
       {{"New", "5.5.5.5", 4}},
       ": 1 providers read; 1 incomplete dropped"},
      {"the renamed entry keeps its address",
       "[PROVIDER=Old]\r\nIP=3.3.3.3\r\n[PROVIDER=New]\r\nPORT=4\r\nPORT=6\r\n",
       {{"New", "3.3.3.3", 6}},
       ": 1 providers read; 1 incomplete dropped"},
      {"last PORT without CR",
       "[PROVIDER=One]\r\nIP=1.1.1.1\r\nPORT=2\r\n[PROVIDER=Two]\r\nIP=2.2.2.2\r\nPORT=3",
       {{"One", "1.1.1.1", 2}},
       ": 1 providers read; 1 incomplete dropped; last line without CR ignored"},
      {"LF only",
       "[PROVIDER=One]\nIP=1.1.1.1\nPORT=2\n",
       {kDefault},
       ": 0 providers read, none complete; LF line ends only, lines must end with CR LF; the default provider is used"},
      {"space after ]",
       "[PROVIDER=One] \r\nIP=1.1.1.1\r\nPORT=2\r\n",
       {kDefault},
       ": 0 providers read, none complete; the default provider is used"},
      {"case matters, no trimming",
       "[provider=One]\r\n[PROVIDER=Two]\r\nip=1.1.1.1\r\n IP=2.2.2.2\r\nPort=3\r\n",
       {kDefault},
       ": 0 providers read, none complete; 1 incomplete dropped; the default provider is used"},
      {"letters in the port",
       "[PROVIDER=One]\r\nIP=1.1.1.1\r\nPORT=abc\r\n[PROVIDER=Two]\r\nIP=2\r\nPORT=12ab\r\n",
       {{"One", "1.1.1.1", 0}, {"Two", "2", 12}},
       ": 2 providers read"},
      {"a 30-digit port is held, not wrapped",
       "[PROVIDER=One]\r\nIP=1.1.1.1\r\nPORT=123456789012345678901234567890\r\n",
       {{"One", "1.1.1.1", 2147483647}},
       ": 1 providers read"},
      {"a Windows-1251 name",
       "[PROVIDER=" + cp1251Name + "]\r\nIP=1.1.1.1\r\nPORT=2\r\n",
       {{cp1251Name, "1.1.1.1", 2}},
       ": 1 providers read"},
      {"an address of 20 characters stays and is named",
       "[PROVIDER=" + cp1251Name + "]\r\nIP=" + longAddress + "\r\nPORT=2\r\n[PROVIDER=B]\r\nIP=1.1.1.1\r\nPORT=3\r\n",
       {{cp1251Name, longAddress, 2}, {"B", "1.1.1.1", 3}},
       ": 2 providers read; address too long for the controller (20 characters or more): \"МТС\""},
      {"empty file", "", {kDefault}, ": 0 providers read, none complete; the default provider is used"},
      {"a 2 MiB line",
       "[PROVIDER=One]\r\nIP=1.1.1.1\r\nPORT=2\r\n" + twoMiB + "\r\n",
       {kDefault},
       " not read: larger than 1048576 bytes; the default provider is used"},
      {"a zero byte",
       std::string("[PROVIDER=One]\r\nIP=1.1.1.1\r\nPORT=2\r\n\0", 37),
       {kDefault},
       " not read: binary data, not text; the default provider is used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file);
    std::vector<ProviderInfo> list{DefaultProviderInfo(), DefaultProviderInfo()};  // emptied first
    const ProviderFileReport report = SetProviderFile(path_, list);
    EXPECT_EQ(Of(list), c.list);
    EXPECT_EQ(ProviderFileLogLine(path_, report), path_ + ": provider list" + c.logTail);
  }
}

// A file of 1 MiB gives every entry in it, also those its reading takes in
// two parts; one byte more and the default provider stands alone.
TEST_F(ProviderFileTest, AFileOfTheLimitIsReadWholeAndOneByteMoreIsNot) {
  const size_t limit = 1u << 20;
  // Six-digit numbers make each entry 49 bytes long. As 49 does not divide the 64 KiB of one read,
  // the cuts fall at changing places within the entries.
  const auto entry = [](size_t i) {
    const std::string number = std::to_string(100000 + i);
    return "[PROVIDER=P" + number + "]\r\nIP=10.0." + number + "\r\nPORT=" + number + "\r\n";
  };
  std::string file;
  std::vector<Expected> expected;
  // The 3 bytes leave room for a comment line of at least one character with its CR LF. The loop
  // stops after 21399 entries, or 1048551 bytes.
  while (file.size() + entry(expected.size()).size() + 3 <= limit) {
    const std::string number = std::to_string(100000 + expected.size());
    file += entry(expected.size());
    expected.push_back({"P" + number, "10.0." + number, std::stoi(number)});
  }
  // Fills up to two bytes short of the limit, here with 23 characters, so that the CR LF lands
  // exactly on it.
  file.append(limit - 2 - file.size(), ';');  // a comment line
  file += "\r\n";
  ASSERT_EQ(file.size(), limit);
  ASSERT_GT(expected.size(), 20000u);

  Write(file);
  std::vector<ProviderInfo> list;
  ProviderFileReport report = SetProviderFile(path_, list);
  EXPECT_EQ(Of(list), expected);
  EXPECT_EQ(ProviderFileLogLine(path_, report),
            path_ + ": provider list: " + std::to_string(expected.size()) + " providers read");

  // The list still holds the entries of the first read. All of them have to go, not just be
  // followed by the default.
  Write(file + "\r");
  report = SetProviderFile(path_, list);
  EXPECT_EQ(Of(list), std::vector<Expected>{kDefault});
  EXPECT_EQ(ProviderFileLogLine(path_, report),
            path_ + ": provider list not read: larger than 1048576 bytes; the default provider is used");
}

// The file is read 64 KiB at a time: a line, a key or a CR LF cut there
// reads as whole, and a zero byte after the first part refuses the file.
TEST_F(ProviderFileTest, ALineCutWhereTheReadingIsCutReadsWhole) {
  constexpr size_t kPiece = 64 * 1024;
  const std::string entry = "[PROVIDER=Cut]\r\nIP=10.1.2.3\r\nPORT=777\r\n";
  // An entry and a comment line that end `into` bytes ahead of the cut.
  const auto padded = [&](size_t into) {
    std::string file = "[PROVIDER=First]\r\nIP=1.1.1.1\r\nPORT=1\r\n";
    // The first entry takes 38 bytes and the line end 2. For a cut 5 bytes into the next entry,
    // 65491 semicolons bring the file to 65531 bytes, so 5 bytes of the entry still fit the first
    // read.
    file += std::string(kPiece - into - file.size() - 2, ';') + "\r\n";
    return file;
  };
  struct Case {
    const char* what;
    size_t at;  // where in the entry the cut falls
  };
  // Offsets count from the entry's opening bracket. The CR is at 14 and the LF at 15, so 15 parts
  // them; the address starts at 19 and the port's digits at 34, so 22 and 35 fall inside them.
  const Case cases[] = {
      {"before the entry", 0},   {"within the key", 5},      {"within the name", 12},
      {"between CR and LF", 15}, {"within the address", 22}, {"within the port's digits", 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(padded(c.at) + entry);
    std::vector<ProviderInfo> list;
    const ProviderFileReport report = SetProviderFile(path_, list);
    EXPECT_EQ(Of(list), (std::vector<Expected>{{"First", "1.1.1.1", 1}, {"Cut", "10.1.2.3", 777}}));
    EXPECT_EQ(ProviderFileLogLine(path_, report), path_ + ": provider list: 2 providers read");
  }
  // An LF within a line of the second part is dropped, as in the first.
  Write(padded(0) + "[PROVIDER=Cut]\r\nIP=10.1.\n2.3\r\nPORT=7\n77\r\n");
  std::vector<ProviderInfo> list;
  SetProviderFile(path_, list);
  EXPECT_EQ(Of(list), (std::vector<Expected>{{"First", "1.1.1.1", 1}, {"Cut", "10.1.2.3", 777}}));
  // By the time the zero byte is met, both providers are complete. They must be thrown away,
  // leaving the default alone.
  Write(padded(0) + entry + std::string(1, '\0'));
  const ProviderFileReport report = SetProviderFile(path_, list);
  EXPECT_EQ(Of(list), std::vector<Expected>{kDefault});
  EXPECT_EQ(ProviderFileLogLine(path_, report),
            path_ + ": provider list not read: binary data, not text; the default provider is used");
}

// The result tells whether the file could be read, not whether it held a provider. The old entry
// is gone and no default takes its place.
TEST_F(ProviderFileTest, ParseSaysTrueForAReadFileEvenWithoutProviders) {
  Write("nothing\r\n");
  std::vector<ProviderInfo> list{DefaultProviderInfo()};
  EXPECT_TRUE(ParseProviderFile(path_, list));
  EXPECT_TRUE(list.empty());
}

TEST_F(ProviderFileTest, AMissingFileGivesTheDefaultEntry) {
  std::vector<ProviderInfo> list;
  EXPECT_FALSE(ParseProviderFile(path_, list));
  const ProviderFileReport report = SetProviderFile(path_, list);
  EXPECT_EQ(Of(list), std::vector<Expected>{kDefault});
  EXPECT_EQ(ProviderFileLogLine(path_, report), path_ + ": provider list not found; the default provider is used");
}

// Opening a FIFO for reading normally waits for a writer, and there is none here, so a reader that
// does not guard against this would hang the test.
TEST_F(ProviderFileTest, AFifoNeverBlocksAndIsNamed) {
  test::TestFifo fifo(path_);
  ASSERT_TRUE(fifo.Made());
  std::vector<ProviderInfo> list;
  const ProviderFileReport report = SetProviderFile(path_, list);
  EXPECT_EQ(Of(list), std::vector<Expected>{kDefault});
  EXPECT_EQ(ProviderFileLogLine(path_, report),
            path_ + ": provider list not read: not a regular file (a FIFO); the default provider is used");
}

TEST_F(ProviderFileTest, AFolderIsNamed) {
  fs::create_directory(path_);
  std::vector<ProviderInfo> list;
  const ProviderFileReport report = SetProviderFile(path_, list);
  EXPECT_EQ(Of(list), std::vector<Expected>{kDefault});
  EXPECT_EQ(ProviderFileLogLine(path_, report),
            path_ + ": provider list not read: a folder, not a file; the default provider is used");
}

TEST_F(ProviderFileTest, AnUnreadableFileGivesItsReason) {
  Write("[PROVIDER=One]\r\nIP=1.1.1.1\r\nPORT=2\r\n");
  ::chmod(path_.c_str(), 0);
  // Declared outside the block so that the result outlives the dropped rights and can be checked
  // after they are back.
  ProviderFileReport report;
  std::vector<ProviderInfo> list;
  {
    // Root can read a file whatever its mode, so the rights are dropped for the read. They return
    // at the end of the block, before TearDown removes the folder.
    test::ScopedUnprivileged nobody(folder_);
    if (!nobody.Active()) GTEST_SKIP() << "cannot drop root's rights";
    report = SetProviderFile(path_, list);
  }
  EXPECT_EQ(Of(list), std::vector<Expected>{kDefault});
  EXPECT_EQ(ProviderFileLogLine(path_, report),
            path_ + ": provider list not read: " + std::strerror(EACCES) + "; the default provider is used");
}

// The report is filled in by hand and no file is read, so this covers the wording of the log line
// alone: the count of entries, the reason, and the ending that defaultAppended adds.
TEST(ProviderFileLog, AReadErrorKeepsTheEntriesBeforeItAndNamesTheirCount) {
  ProviderFileReport report;
  report.status = ProviderFileReport::Status::kReadError;
  report.reason = "Input/output error";
  report.entries = 3;
  report.defaultAppended = true;
  EXPECT_EQ(
      ProviderFileLogLine("/p/provider.ini", report),
      "/p/provider.ini: provider list: read error after 3 providers: Input/output error; the default provider is used");
}

}  // namespace
}  // namespace qv
