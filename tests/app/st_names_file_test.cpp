#include <gtest/gtest.h>

#include "app/st_names_file.h"
#include "temp_folder.h"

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

  test::WriteAll(folder / "plain", "");
  EXPECT_FALSE(WriteStNamesFile(folder / "plain"));
}

}  // namespace
}  // namespace qv
