// Reading a file piece by piece: the pieces are the file in order, none
// larger than 64 KiB, the size told first; a zero byte in a later piece or
// a byte past the limit refuses the file, and the whole reading gives
// nothing then.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/regular_file.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

// Collects what the reader hands over. Joined puts the pieces together for comparison with the
// file, and sizedBeforePiece notes whether the size came while no piece had been taken.
struct Pieces : FilePieces {
  void Sized(size_t size) override {
    sized = size;
    sizedBeforePiece = pieces.empty();
  }
  // Keeps a copy of the bytes, so the later checks do not depend on how long the view stays valid.
  void Take(std::string_view piece) override { pieces.emplace_back(piece); }
  std::string Joined() const {
    std::string all;
    for (const std::string& p : pieces) all += p;
    return all;
  }
  size_t sized = 0;
  bool sizedBeforePiece = false;
  std::vector<std::string> pieces;
};

class RegularFilePieces : public ::testing::Test {
 protected:
  void Write(const std::string& bytes) { qv::test::WriteAll(path_, bytes); }
  qv::test::TempFolder folder_;
  // Built from folder_, which must stay declared above it: members are initialised in the order of
  // their declaration.
  const std::string path_ = folder_ / "file";
};

std::string Bytes(size_t size) {
  std::string bytes(size, 'a');
  // Letters repeat every 26 bytes, and 65536 leaves a remainder of 16. Neighbouring full pieces
  // thus begin with different letters, and swapped ones would show.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

TEST_F(RegularFilePieces, ThePiecesAreTheFileInOrderAndNoneLargerThan64KiB) {
  // The sizes are an empty file, one byte, exactly 64 KiB, one byte more, and a length that needs
  // at least four pieces.
  for (size_t size : {size_t{0}, size_t{1}, size_t{65536}, size_t{65537}, size_t{200000}}) {
    SCOPED_TRACE(size);
    const std::string file = Bytes(size);
    Write(file);
    Pieces pieces;
    EXPECT_EQ(ReadRegularFilePieces(path_, 1u << 20, pieces, FileContent::kText), 0);
    EXPECT_EQ(pieces.Joined(), file);
    EXPECT_EQ(pieces.sized, size);
    // Starts as false, so even the empty file must have its size told, as 0.
    EXPECT_TRUE(pieces.sizedBeforePiece);
    for (const std::string& piece : pieces.pieces) EXPECT_LE(piece.size(), 65536u);
    std::string whole;
    EXPECT_EQ(ReadRegularFile(path_, 1u << 20, whole, FileContent::kText), 0);
    EXPECT_EQ(whole, file);
  }
}

TEST_F(RegularFilePieces, AZeroByteOrAByteBeyondTheLimitRefusesTheWholeFile) {
  struct Case {
    const char* what;
    std::string file;
    size_t limit;
    FileContent content;
    int error;
  };
  std::string zeroLate = Bytes(150000);
  // Two full pieces end at 131072, so offset 140000 is reached after earlier pieces have been read
  // without a zero byte.
  zeroLate[140000] = '\0';
  const Case cases[] = {
      {"a zero byte in the third piece of a text", zeroLate, 1u << 20, FileContent::kText, EILSEQ},
      {"the same bytes taken as bytes", zeroLate, 1u << 20, FileContent::kBytes, 0},
      {"one byte over the limit", Bytes(100001), 100000, FileContent::kBytes, EFBIG},
      {"the limit itself", Bytes(100000), 100000, FileContent::kBytes, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file);
    Pieces pieces;
    EXPECT_EQ(ReadRegularFilePieces(path_, c.limit, pieces, c.content), c.error);
    // The old content must be gone in both cases: replaced by the file on success, emptied on an
    // error.
    std::string whole = "old";
    EXPECT_EQ(ReadRegularFile(path_, c.limit, whole, c.content), c.error);
    EXPECT_EQ(whole, c.error == 0 ? c.file : "");
  }
}

TEST_F(RegularFilePieces, AMissingFileOrAFolderGivesNoPiece) {
  Pieces pieces;
  // Starts as true, so the false below was written by the call for the missing file.
  bool opened = true;
  EXPECT_EQ(ReadRegularFilePieces(path_, 100, pieces, FileContent::kBytes, &opened), ENOENT);
  EXPECT_FALSE(opened);
  EXPECT_EQ(ReadRegularFilePieces(folder_.Path(), 100, pieces), EISDIR);
  // The same collector served both calls, so neither the missing file nor the folder gave a piece.
  EXPECT_TRUE(pieces.pieces.empty());
}

}  // namespace
}  // namespace platform
