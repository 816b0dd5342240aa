#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Halvora {

// The five storage roots every framework path is relative to.
enum class TargetDirectory {
  Global,              // the framework's own folder under the data folder
  DataPath,            // application data (read-only)
  PersistentDataPath,  // files kept across launches
  Cache,               // files the system may clear
  StreamingAssets,     // packaged files (read-only)
};

struct StorageRoots {
  std::filesystem::path global;
  std::filesystem::path dataPath;
  std::filesystem::path persistentDataPath;
  std::filesystem::path cache;
  std::filesystem::path streamingAssets;

  // The desktop layout: packaged content in `contentDir`, everything written under `dataDir`.
  static StorageRoots ForDesktop(const std::filesystem::path& dataDir,
                                 const std::filesystem::path& contentDir);
  // From the cached application values (Utility::Application).
  static StorageRoots FromApplication();
  const std::filesystem::path& Get(TargetDirectory root) const;
};

enum class FileError {
  None,
  InvalidPath,   // absolute, "..", or leading out of the root (also through a link)
  ReadOnlyRoot,  // a write, move or delete in DataPath or StreamingAssets
  NotFound,
  TargetExists,  // a move onto an occupied path
  IoError,
};

template <class T>
struct [[nodiscard]] FileResult {
  FileError error = FileError::None;
  T value{};
  bool ok() const { return error == FileError::None; }
};

struct [[nodiscard]] FileStatus {
  FileError error = FileError::None;
  bool ok() const { return error == FileError::None; }
};

// Files under the storage roots. Every path is relative to its root and must stay inside it:
// absolute paths, ".." components and links that lead out of the root are refused with
// InvalidPath. The read-only roots refuse writes, moves and deletes. Writes are atomic (a
// temporary file renamed over the target) and create missing folders. Any thread; the roots are
// set at start-up (or by tests).
class FileUtility {
 public:
  static void SetRoots(StorageRoots roots);
  static StorageRoots Roots();
  static bool IsReadOnly(TargetDirectory root);

  // The absolute path of a root-relative path (an empty path is the root itself).
  static FileResult<std::filesystem::path> Absolute(TargetDirectory root,
                                                    std::string_view relative);

  static bool Exists(TargetDirectory root, std::string_view relative);
  static bool DirectoryExists(TargetDirectory root, std::string_view relative);
  static FileResult<std::string> ReadText(TargetDirectory root, std::string_view relative);
  static FileResult<std::vector<std::uint8_t>> ReadBytes(TargetDirectory root,
                                                         std::string_view relative);
  static FileStatus WriteText(TargetDirectory root, std::string_view relative,
                              std::string_view text);
  static FileStatus WriteBytes(TargetDirectory root, std::string_view relative,
                               const std::vector<std::uint8_t>& bytes);
  // Refuses with TargetExists when the target is occupied.
  static FileStatus Move(TargetDirectory fromRoot, std::string_view from, TargetDirectory toRoot,
                         std::string_view to);
  // Deletes a file, or a folder with its contents. NotFound when there is nothing.
  static FileStatus Delete(TargetDirectory root, std::string_view relative);
  static FileStatus CreateDirectory(TargetDirectory root, std::string_view relative);
  // Root-relative paths of the files in a folder whose names match `pattern` ('*' and '?'),
  // sorted; with `recursive`, also in its sub-folders.
  static FileResult<std::vector<std::string>> List(TargetDirectory root, std::string_view folder,
                                                   std::string_view pattern = "*",
                                                   bool recursive = false);
  // The last time the file was used, as kept by TouchAccessTime (its modification time).
  static FileResult<std::filesystem::file_time_type> LastAccessTime(TargetDirectory root,
                                                                    std::string_view relative);
  static FileStatus TouchAccessTime(TargetDirectory root, std::string_view relative);

  // Whether a file name matches a pattern of '*' and '?'.
  static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

}  // namespace Halvora
