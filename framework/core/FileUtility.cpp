#include "framework/core/FileUtility.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>

#include "framework/utility/Application.h"

namespace Halvora {
namespace fs = std::filesystem;
namespace {

struct RootsSlot {
  std::mutex mutex;
  StorageRoots roots;
};

// Built on first use, which the language makes thread-safe, so it works even when called during
// static initialization.
RootsSlot& Slot() {
  static RootsSlot slot;
  return slot;
}

// Compares whole components, so "/d/cache2" is not inside "/d/cache" although the text is a
// prefix. Both paths must be canonical already, as links are not resolved here.
bool IsInside(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

// The absolute path of `relative` under `root`, or nothing when it would leave the root.
std::optional<fs::path> Confine(TargetDirectory rootKind, std::string_view relative) {
  // Copied, because Get returns a reference into the temporary that Roots() gives, which dies at
  // the end of this statement.
  const fs::path root = FileUtility::Roots().Get(rootKind);
  // An unset root would leave the relative path to be resolved against the working directory.
  if (root.empty()) return std::nullopt;
  const fs::path rel(relative);
  // Appending a path that has its own root would replace ours. Both parts are tested because a
  // Windows path such as "C:x" has a root name but no root directory.
  if (rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
  for (const fs::path& part : rel) {
    // Refused wherever it stands, so "a/../b" fails too although it would end inside the root.
    if (part == "..") return std::nullopt;
  }
  std::error_code error;
  // The root may itself lie behind a link, so both sides of the comparison are resolved. The weak
  // form accepts a path whose end does not exist yet, as with a file about to be written.
  const fs::path realRoot = fs::weakly_canonical(root, error);
  if (error) return std::nullopt;
  // Resolves links in the part that exists, so a link pointing out of the root is caught.
  const fs::path real = fs::weakly_canonical(realRoot / rel, error);
  if (error || !IsInside(real, realRoot)) return std::nullopt;
  // Gives the path as spelled under the configured root, not the resolved one. Delete thus removes
  // a link rather than what it points to, and List can cut the root off its results.
  return (root / rel).lexically_normal();
}

FileStatus Status(FileError error) { return FileStatus{error}; }

// Readers see the old content or the new, never a half-written file. The temporary file sits in
// the target's folder because a rename replaces in one step only within one file system.
FileStatus WriteAtomically(const fs::path& target, const char* data, std::size_t size) {
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  if (error) return Status(FileError::IoError);
  // Gives concurrent writers in this process different temporary names: "save.json" becomes
  // "save.json.tmp-0", then "save.json.tmp-1".
  static std::atomic<unsigned> counter{0};
  fs::path temporary = target;
  temporary += ".tmp-" + std::to_string(counter.fetch_add(1));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return Status(FileError::IoError);
    out.write(data, static_cast<std::streamsize>(size));
    // Pushes buffered data out so that a write error, such as a full disk, shows in the check
    // below, before the target is replaced.
    out.flush();
    if (!out) {
      // Closed first, since Windows does not remove a file that is held open.
      out.close();
      fs::remove(temporary, error);
      return Status(FileError::IoError);
    }
  }
  // The stream was closed at the end of its block, which Windows needs for the rename. When the
  // rename fails, the old target stays as it was.
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    return Status(FileError::IoError);
  }
  return {};
}

// Measures the file, then reads exactly that many bytes. A file that shrinks in between gives
// IoError rather than partial data; an empty file succeeds with an empty value.
template <class Container>
FileResult<Container> ReadAll(TargetDirectory root, std::string_view relative) {
  const auto path = Confine(root, relative);
  if (!path) return {FileError::InvalidPath, {}};
  std::error_code error;
  // A folder at this path also counts as NotFound.
  if (!fs::is_regular_file(*path, error)) return {FileError::NotFound, {}};
  const auto size = fs::file_size(*path, error);
  if (error) return {FileError::IoError, {}};
  std::ifstream in(*path, std::ios::binary);
  if (!in) return {FileError::IoError, {}};
  // The parentheses choose the constructor taking a count and a fill value; braces would be read
  // as a list of elements.
  Container data(static_cast<std::size_t>(size), {});
  in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
  if (in.gcount() != static_cast<std::streamsize>(size)) return {FileError::IoError, {}};
  return {FileError::None, std::move(data)};
}

}  // namespace

// The values follow the order of the struct's fields. The content folder appears twice, as both
// read-only roots; with a data folder "save" the cache is "save/cache".
StorageRoots StorageRoots::ForDesktop(const fs::path& dataDir, const fs::path& contentDir) {
  return StorageRoots{dataDir / "global", contentDir, dataDir / "persistent", dataDir / "cache",
                      contentDir};
}

StorageRoots StorageRoots::FromApplication() {
  const Utility::RuntimeValues values = Utility::Application::Values();
  StorageRoots roots;
  roots.dataPath = values.dataPath;
  roots.persistentDataPath = values.persistentDataPath;
  roots.cache = values.temporaryCachePath;
  roots.streamingAssets = values.streamingAssetsPath;
  if (!values.persistentDataPath.empty()) {
    // Placed beside the persistent folder: "/d/files" gives "/d/global". Without a persistent path
    // this root stays empty, and Confine then refuses every path under it.
    roots.global = fs::path(values.persistentDataPath).parent_path() / "global";
  }
  return roots;
}

const fs::path& StorageRoots::Get(TargetDirectory root) const {
  switch (root) {
    case TargetDirectory::Global:
      return global;
    case TargetDirectory::DataPath:
      return dataPath;
    case TargetDirectory::PersistentDataPath:
      return persistentDataPath;
    case TargetDirectory::Cache:
      return cache;
    case TargetDirectory::StreamingAssets:
      return streamingAssets;
  }
  return global;
}

void FileUtility::SetRoots(StorageRoots roots) {
  std::lock_guard lock(Slot().mutex);
  Slot().roots = std::move(roots);
}

// Returns a copy made under the lock, so a caller can go on using it while SetRoots replaces the
// roots.
StorageRoots FileUtility::Roots() {
  std::lock_guard lock(Slot().mutex);
  return Slot().roots;
}

bool FileUtility::IsReadOnly(TargetDirectory root) {
  return root == TargetDirectory::DataPath || root == TargetDirectory::StreamingAssets;
}

FileResult<fs::path> FileUtility::Absolute(TargetDirectory root, std::string_view relative) {
  const auto path = Confine(root, relative);
  if (!path) return {FileError::InvalidPath, {}};
  // A root may be configured as a relative path; this puts the working directory in front of it.
  return {FileError::None, fs::absolute(*path)};
}

// False for a folder and for a refused path as well, so false alone does not mean the name is
// free.
bool FileUtility::Exists(TargetDirectory root, std::string_view relative) {
  const auto path = Confine(root, relative);
  std::error_code error;
  return path && fs::is_regular_file(*path, error);
}

bool FileUtility::DirectoryExists(TargetDirectory root, std::string_view relative) {
  const auto path = Confine(root, relative);
  std::error_code error;
  return path && fs::is_directory(*path, error);
}

FileResult<std::string> FileUtility::ReadText(TargetDirectory root, std::string_view relative) {
  return ReadAll<std::string>(root, relative);
}

FileResult<std::vector<std::uint8_t>> FileUtility::ReadBytes(TargetDirectory root,
                                                             std::string_view relative) {
  return ReadAll<std::vector<std::uint8_t>>(root, relative);
}

FileStatus FileUtility::WriteText(TargetDirectory root, std::string_view relative,
                                  std::string_view text) {
  // Tested first, so a bad path in a read-only root reports ReadOnlyRoot, not InvalidPath.
  if (IsReadOnly(root)) return Status(FileError::ReadOnlyRoot);
  const auto path = Confine(root, relative);
  // Confine accepts an empty path as the root itself, which is no file to write.
  if (!path || relative.empty()) return Status(FileError::InvalidPath);
  return WriteAtomically(*path, text.data(), text.size());
}

FileStatus FileUtility::WriteBytes(TargetDirectory root, std::string_view relative,
                                   const std::vector<std::uint8_t>& bytes) {
  if (IsReadOnly(root)) return Status(FileError::ReadOnlyRoot);
  const auto path = Confine(root, relative);
  if (!path || relative.empty()) return Status(FileError::InvalidPath);
  return WriteAtomically(*path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

FileStatus FileUtility::Move(TargetDirectory fromRoot, std::string_view from,
                             TargetDirectory toRoot, std::string_view to) {
  if (IsReadOnly(fromRoot) || IsReadOnly(toRoot)) return Status(FileError::ReadOnlyRoot);
  const auto source = Confine(fromRoot, from);
  const auto target = Confine(toRoot, to);
  if (!source || !target || from.empty() || to.empty()) return Status(FileError::InvalidPath);
  std::error_code error;
  // Follows links, so a source link whose target is gone counts as NotFound.
  if (!fs::exists(*source, error)) return Status(FileError::NotFound);
  // Looks at the entry itself, so even a dangling link occupies the target. The test is needed
  // because a rename may silently replace an existing file.
  if (fs::exists(fs::symlink_status(*target, error))) return Status(FileError::TargetExists);
  fs::create_directories(target->parent_path(), error);
  if (error) return Status(FileError::IoError);
  // A rename copies nothing, so roots on different file systems give IoError.
  fs::rename(*source, *target, error);
  return error ? Status(FileError::IoError) : FileStatus{};
}

FileStatus FileUtility::Delete(TargetDirectory root, std::string_view relative) {
  if (IsReadOnly(root)) return Status(FileError::ReadOnlyRoot);
  const auto path = Confine(root, relative);
  if (!path || relative.empty()) return Status(FileError::InvalidPath);
  std::error_code error;
  // Does not follow a link, so a dangling one can still be deleted.
  if (!fs::exists(fs::symlink_status(*path, error))) return Status(FileError::NotFound);
  fs::remove_all(*path, error);
  return error ? Status(FileError::IoError) : FileStatus{};
}

// An empty path is allowed here and creates the root folder itself. A folder that already exists
// is a success.
FileStatus FileUtility::CreateDirectory(TargetDirectory root, std::string_view relative) {
  if (IsReadOnly(root)) return Status(FileError::ReadOnlyRoot);
  const auto path = Confine(root, relative);
  if (!path) return Status(FileError::InvalidPath);
  std::error_code error;
  fs::create_directories(*path, error);
  return error ? Status(FileError::IoError) : FileStatus{};
}

FileResult<std::vector<std::string>> FileUtility::List(TargetDirectory root,
                                                       std::string_view folder,
                                                       std::string_view pattern, bool recursive) {
  const auto path = Confine(root, folder);
  if (!path) return {FileError::InvalidPath, {}};
  std::error_code error;
  if (!fs::is_directory(*path, error)) return {FileError::NotFound, {}};
  const fs::path rootPath = Roots().Get(root).lexically_normal();
  std::vector<std::string> names;
  // Links are dropped before the regular-file test, which would follow them. The separate error
  // variable lets an unreadable entry be skipped without failing the listing.
  auto take = [&](const fs::directory_entry& entry) {
    std::error_code entryError;
    if (entry.is_symlink(entryError) || !entry.is_regular_file(entryError)) return;
    if (!MatchesPattern(entry.path().filename().string(), pattern)) return;
    // Under root "/d/cache", the file "/d/cache/ads/a.json" is listed as "ads/a.json", with
    // forward slashes on every platform. The result can be passed back as a relative path with the
    // same root.
    names.push_back(entry.path().lexically_normal().lexically_relative(rootPath).generic_string());
  };
  // Links are not followed into other folders, so a listing never leaves the root.
  if (recursive) {
    for (const auto& entry : fs::recursive_directory_iterator(*path, error)) take(entry);
  } else {
    for (const auto& entry : fs::directory_iterator(*path, error)) take(entry);
  }
  if (error) return {FileError::IoError, {}};
  // Directory iteration has no defined order.
  std::sort(names.begin(), names.end());
  return {FileError::None, std::move(names)};
}

FileResult<fs::file_time_type> FileUtility::LastAccessTime(TargetDirectory root,
                                                           std::string_view relative) {
  const auto path = Confine(root, relative);
  if (!path) return {FileError::InvalidPath, {}};
  std::error_code error;
  const auto time = fs::last_write_time(*path, error);
  // Any failure to read the time is reported as NotFound.
  if (error) return {FileError::NotFound, {}};
  return {FileError::None, time};
}

FileStatus FileUtility::TouchAccessTime(TargetDirectory root, std::string_view relative) {
  if (IsReadOnly(root)) return Status(FileError::ReadOnlyRoot);
  const auto path = Confine(root, relative);
  if (!path) return Status(FileError::InvalidPath);
  std::error_code error;
  // Sets the time of an existing file only; a missing one is not created and gives NotFound.
  fs::last_write_time(*path, fs::file_time_type::clock::now(), error);
  return error ? Status(FileError::NotFound) : FileStatus{};
}

// Scans once and returns to the latest '*' on a mismatch. For "a.b.txt" and "*.txt", the '*' first
// takes nothing, then "a". The first dot matches but 'b' is not 't', so the '*' grows to "a.b" and
// ".txt" fits the rest.
bool FileUtility::MatchesPattern(std::string_view name, std::string_view pattern) {
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t starP = std::string_view::npos;
  std::size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Remembers the '*' and where its text starts, taking no characters yet. Only the latest one
      // is kept, since it can absorb whatever an earlier one could.
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Lets the '*' take one more character and retries the pattern after it. The start only
      // moves forward, so the loop ends.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up, so whatever pattern is left must be '*' only: "a" does not match "a?" but
  // matches "a*".
  return p == pattern.size();
}

}  // namespace Halvora
