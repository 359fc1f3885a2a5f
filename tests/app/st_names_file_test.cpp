/*
 * Exercises reading and replacing STEventsName.dat in a temporary folder. A write empties the file
 * whatever text it held, but is refused when the present file exceeds the size limit, so its bytes
 * stay.
 */
#include <gtest/gtest.h>

#include "app/st_names_file.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

TEST(StNamesFile, IsCreatedEmptyAndReadWithoutUse) {
  test::TempFolder folder;
  EXPECT_FALSE(ReadStNamesFile(folder.Path()));  // missing: no error for the caller
  test::WriteAll(folder / "STEventsName.dat", std::string(3000, 'x'));
  EXPECT_TRUE(ReadStNamesFile(folder.Path()));
  ASSERT_TRUE(WriteStNamesFile(folder.Path()));
  EXPECT_TRUE(test::Exists(folder / "STEventsName.dat"));
  EXPECT_EQ(test::ReadAll(folder / "STEventsName.dat"), "");
  EXPECT_TRUE(ReadStNamesFile(folder.Path()));

  // A regular file stands where the folder is expected, so nothing can be created beneath it and
  // the write has to report failure.
  test::WriteAll(folder / "plain", "");
  EXPECT_FALSE(WriteStNamesFile(folder / "plain"));
}

// A file of 1 MiB is read; one byte more is not, and the next store leaves it.
TEST(StNamesFile, AFileOfTheLimitIsReadAndOneByteMoreStaysAsItWas) {
  test::TempFolder folder;
  const std::string path = folder / "STEventsName.dat";
  // The preset text proves that a successful read clears the message: left untouched, it would
  // fail the comparison with the empty string.
  std::string problem = "unset";
  test::WriteAll(path, std::string(1u << 20, 'x'));
  EXPECT_TRUE(ReadStNamesFile(folder.Path(), &problem));
  EXPECT_EQ(problem, "");

  const std::string larger((1u << 20) + 1, 'x');
  test::WriteAll(path, larger);
  EXPECT_EQ(ReadStNamesFile(folder.Path(), &problem).status, FileReadResult::kNotRead);
  EXPECT_EQ(problem, path + ": ST names file not read: larger than 1048576 bytes");
  EXPECT_FALSE(WriteStNamesFile(folder.Path(), &problem));
  EXPECT_EQ(problem, path + ": ST names file not replaced, it could not be read: larger than 1048576 bytes");
  EXPECT_EQ(test::ReadAll(path), larger);
}

}  // namespace
}  // namespace qv
