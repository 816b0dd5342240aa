/*
 * Runs FileUtility against a real directory tree that is built before each test and removed after
 * it. The tree has a content directory that acts as the packaged root, a data directory for the
 * writable roots, and an outside directory that no call may reach. The roots are static state of
 * FileUtility, so the fixture sets them before a test and clears them afterwards. A last group
 * checks the file name patterns without touching the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/core/FileUtility.h"

namespace Halvora {
namespace {

namespace fs = std::filesystem;

class FileUtilityTest : public ::testing::Test {
 protected:
  FileUtilityTest() {
    // The test name in the path keeps the tests' trees apart, and the removal below clears what an
    // aborted run may have left there.
    base = fs::temp_directory_path() /
           ("rv-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base / "content");
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it.
    std::ofstream(base / "content" / "packaged.txt") << "packaged";
    fs::create_directories(base / "outside");
    std::ofstream(base / "outside" / "secret.txt") << "secret";
    FileUtility::SetRoots(StorageRoots::ForDesktop(base / "data", base / "content"));
  }
  ~FileUtilityTest() override {
    // Clearing the roots first keeps FileUtility from pointing at a deleted tree.
    FileUtility::SetRoots({});
    fs::remove_all(base);
  }

  fs::path base;
};

TEST_F(FileUtilityTest, PathsThatLeaveTheirRootAreRefused) {
  // This write must come first, because it creates the cache directory that the link is placed in.
  ASSERT_TRUE(FileUtility::WriteText(TargetDirectory::Cache, "ok/inside.txt", "x").ok());
  // The path through the link contains no "..", so it can be refused only if links are resolved.
  fs::create_symlink(base / "outside", base / "data" / "cache" / "link");
  // In the second path "a/.." cancels out and leaves "../outside/secret.txt". The third is
  // absolute, and joining an absolute path to a root with std::filesystem discards the root.
  const char* refused[] = {"../outside/secret.txt", "a/../../outside/secret.txt", "/etc/passwd",
                           "link/secret.txt"};
  for (const char* path : refused) {
    EXPECT_EQ(FileUtility::ReadText(TargetDirectory::Cache, path).error, FileError::InvalidPath)
        << path;
    EXPECT_EQ(FileUtility::WriteText(TargetDirectory::Cache, path, "x").error,
              FileError::InvalidPath)
        << path;
    EXPECT_EQ(FileUtility::Delete(TargetDirectory::Cache, path).error, FileError::InvalidPath)
        << path;
    // Exists has no error to return, so a refused path looks like a missing one.
    EXPECT_FALSE(FileUtility::Exists(TargetDirectory::Cache, path)) << path;
  }
  // Here the source is valid and the target is not, so both ends of a move must be checked. The
  // source must still be readable afterwards.
  EXPECT_EQ(FileUtility::Move(TargetDirectory::Cache, "ok/inside.txt", TargetDirectory::Cache,
                              "../escaped.txt")
                .error,
            FileError::InvalidPath);
  EXPECT_TRUE(fs::exists(base / "outside" / "secret.txt"));
  EXPECT_EQ(FileUtility::ReadText(TargetDirectory::Cache, "ok/inside.txt").value, "x");
}

TEST_F(FileUtilityTest, PackagedRootsAreReadOnly) {
  EXPECT_EQ(FileUtility::ReadText(TargetDirectory::StreamingAssets, "packaged.txt").value,
            "packaged");
  EXPECT_EQ(FileUtility::WriteText(TargetDirectory::StreamingAssets, "new.txt", "x").error,
            FileError::ReadOnlyRoot);
  EXPECT_EQ(FileUtility::Delete(TargetDirectory::DataPath, "packaged.txt").error,
            FileError::ReadOnlyRoot);
  // A move takes the file away from its source, so a writable target is not enough.
  EXPECT_EQ(FileUtility::Move(TargetDirectory::StreamingAssets, "packaged.txt",
                              TargetDirectory::Cache, "taken.txt")
                .error,
            FileError::ReadOnlyRoot);
  EXPECT_TRUE(fs::exists(base / "content" / "packaged.txt"));
}

TEST_F(FileUtilityTest, WritesReadsMovesAndLists) {
  // The values 0 and 255 would show up any handling of the bytes as text.
  const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
  ASSERT_TRUE(FileUtility::WriteBytes(TargetDirectory::PersistentDataPath, "a/b.bin", bytes).ok());
  EXPECT_EQ(FileUtility::ReadBytes(TargetDirectory::PersistentDataPath, "a/b.bin").value, bytes);
  ASSERT_TRUE(FileUtility::WriteText(TargetDirectory::PersistentDataPath, "a/c.txt", "c").ok());
  ASSERT_TRUE(FileUtility::WriteText(TargetDirectory::PersistentDataPath, "a/d/e.txt", "e").ok());

  // A move does not overwrite. The refusal leaves a/c.txt in place, which the next move depends
  // on.
  EXPECT_EQ(FileUtility::Move(TargetDirectory::PersistentDataPath, "a/c.txt",
                              TargetDirectory::PersistentDataPath, "a/b.bin")
                .error,
            FileError::TargetExists);
  EXPECT_TRUE(FileUtility::Move(TargetDirectory::PersistentDataPath, "a/c.txt",
                                TargetDirectory::Global, "moved/c.txt")
                  .ok());
  EXPECT_EQ(FileUtility::ReadText(TargetDirectory::Global, "moved/c.txt").value, "c");
  EXPECT_EQ(FileUtility::ReadText(TargetDirectory::PersistentDataPath, "a/c.txt").error,
            FileError::NotFound);

  ASSERT_TRUE(FileUtility::WriteText(TargetDirectory::PersistentDataPath, "a/f.txt", "f").ok());
  // Results are relative to the root, not to the listed directory. Without the recursive flag
  // a/d/e.txt is left out, and a/c.txt has already moved away.
  EXPECT_EQ(FileUtility::List(TargetDirectory::PersistentDataPath, "a", "*.txt").value,
            std::vector<std::string>{"a/f.txt"});
  EXPECT_EQ(FileUtility::List(TargetDirectory::PersistentDataPath, "a", "*.txt", true).value,
            (std::vector<std::string>{"a/d/e.txt", "a/f.txt"}));
  // Deleting a directory takes its contents with it, here b.bin, f.txt and d/e.txt.
  EXPECT_TRUE(FileUtility::Delete(TargetDirectory::PersistentDataPath, "a").ok());
  EXPECT_FALSE(FileUtility::DirectoryExists(TargetDirectory::PersistentDataPath, "a"));
  EXPECT_EQ(FileUtility::Delete(TargetDirectory::PersistentDataPath, "a").error,
            FileError::NotFound);
}

TEST(FilePatternTest, StarAndQuestionMark) {
  EXPECT_TRUE(FileUtility::MatchesPattern("image.png", "*.png"));
  EXPECT_TRUE(FileUtility::MatchesPattern("a1.meta", "a?.meta"));
  // The pattern must cover the whole name, so text after ".png" prevents a match.
  EXPECT_FALSE(FileUtility::MatchesPattern("image.png.meta", "*.png"));
  EXPECT_TRUE(FileUtility::MatchesPattern("anything", "*"));
  // The question mark takes "b", which leaves nothing for the "c".
  EXPECT_FALSE(FileUtility::MatchesPattern("ab", "a?c"));
}

}  // namespace
}  // namespace Halvora
