/*
 * Tests whole-file replacement by reading back the bytes and inspecting the folder, for a
 * successful overwrite and for a missing parent folder.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "host/util/atomic_file.h"
#include "tests/support/temp_dir.h"

namespace host {
namespace {

// Binary mode keeps the bytes as they are; a file that can't be opened reads as empty.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AtomicFileTest, ReplacesALongerFileWithExactlyTheNewBytesAndLeavesNoTemporary) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir / "a.bin", std::string(1000, 'x'), error)) << error;
  // Writing 5 bytes over 1000 without truncating would leave 995 old ones behind.
  ASSERT_TRUE(WriteFileAtomically(dir / "a.bin", std::string_view("short"), error)) << error;
  EXPECT_EQ(ReadAll(dir / "a.bin"), "short");
  // A leftover temporary file would make this count 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator{}), 1);
}

TEST(AtomicFileTest, AMissingFolderFailsWithAReasonAndTouchesNothing) {
  test_support::TempDir dir;
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "a.bin", std::string_view("x"), error));
  EXPECT_NE(error.find("missing"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

}  // namespace
}  // namespace host
