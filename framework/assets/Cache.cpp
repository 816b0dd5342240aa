/*
 * Keeps each cached file as a pair on disk: the data file, and a JSON record at the save path plus
 * ".meta" that gives the version and the extension completing the data file's name. Lookups start
 * from the record and then test for the data file, so a file without a readable record counts as
 * not cached. Nothing is remembered between calls; the disk is the only state. Moves and deletions
 * handle both halves, and the folder walks list the pairs or clear partial downloads.
 */
#include "framework/assets/Cache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "framework/assets/AssetsUtility.h"
#include "framework/logging/Log.h"

namespace Halvora::Assets {
namespace {

namespace fs = std::filesystem;

constexpr TargetDirectory kRoot = Cache::kCacheTargetDirectory;
// Data files a corrupt record may have named: the content-type extensions of downloads.
constexpr std::string_view kKnownExtensions[] = {"", ".mp4", ".html", ".png", ".gif", ".jpg"};

// "AssetBundles/a/b" gives "AssetBundles/a" and "AssetBundles" gives "", the value that ends the
// walk in RemoveEmptyParentDirectories.
std::string ParentPath(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// The save path behind a data path by the second record rule: its folder and its file name
// without extension.
std::string WithoutExtension(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  // A dot before the name belongs to a folder: in "a.b/c" the dot is at 1 and the name starts at
  // 4, so the path comes back whole.
  if (dot == std::string_view::npos || dot < nameStart) return std::string(path);
  return std::string(path.substr(0, dot));
}

// The result of the deletion is dropped, so a file that cannot be deleted does not keep callers
// from removing the other half of the pair.
void DeleteIfPresent(std::string_view relative) {
  if (FileUtility::Exists(kRoot, relative)) (void)FileUtility::Delete(kRoot, relative);
}

// The limit is tested before each read of 1024 bytes, so a text can reach 65536 + 1024 = 66560
// bytes before reading stops.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;

// A record read directly (the caller has confined its path); nothing when unreadable, empty text
// for an empty file, and a text too long to be a record when it is over the limit.
std::optional<std::string> ReadRecordFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  char buffer[1024];
  // The last, short read puts the stream in a failed state but still delivers bytes, so the count
  // is tested and not the stream. A record of 1500 bytes arrives as 1024 and then 476.
  while (text.size() <= kMaxRecordBytes && in.read(buffer, sizeof buffer).gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  return text;
}

// A plain file (not a link) beside a confined record.
bool IsPlainFile(const fs::path& path) {
  std::error_code error;
  // symlink_status looks at the entry itself, so a link to a regular file answers false. So does a
  // missing file, without throwing.
  return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

void LogCorruptRecord(std::string_view metaPath) {
  HLOG_WARNING_FORMAT("Discarded the corrupt cache record '{0}'; its file counts as not cached.",
                      metaPath);
}

// A corrupt record cannot tell its extension, so each known one is tried, the empty one standing
// for the save path itself. The record goes last: if the work is cut short, the next listing still
// finds it and tries again.
void DiscardCorruptRecord(std::string_view savePath) {
  for (std::string_view extension : kKnownExtensions)
    DeleteIfPresent(std::string(savePath) + std::string(extension));
  DeleteIfPresent(Cache::RecordPath(savePath));
}

}  // namespace

// The suffix is added, never swapped for an extension: "Temp/a_1" gives "Temp/a_1.meta".
// GetFilesInDirectory depends on this when it cuts the suffix off to get the save path back.
std::string Cache::RecordPath(std::string_view savePath) {
  return std::string(savePath) + std::string(kMetaExtension);
}

// Only the file at `dataPath` has to exist here. Lookups build the name from savePath and
// fileExtension, so they find the file once it stands under that name.
void Cache::CreateFileMeta(std::string_view savePath, std::string_view dataPath,
                           std::uint32_t version, std::string_view mimeType,
                           std::string_view fileExtension) {
  if (!FileUtility::Exists(kRoot, dataPath)) {
    throw std::logic_error("Meta file cannot be created for non existing file: \"" +
                           std::string(dataPath) + "\".");
  }
  const AssetMetadata metadata{version, std::string(mimeType), std::string(fileExtension)};
  if (!SaveFileMeta(metadata, RecordPath(savePath))) {
    throw std::runtime_error("Meta file cannot be written for \"" + std::string(savePath) + "\".");
  }
}

// Callers get the same empty answer for an unreadable record and a corrupt one; only the corrupt
// one is logged.
std::optional<AssetMetadata> Cache::LoadFileMeta(std::string_view fileMetaPath,
                                                 TargetDirectory root) {
  const FileResult<std::string> text = FileUtility::ReadText(root, fileMetaPath);
  if (!text.ok()) return std::nullopt;
  std::optional<AssetMetadata> metadata = AssetMetadata::Parse(text.value);
  if (!metadata) LogCorruptRecord(fileMetaPath);
  return metadata;
}

bool Cache::SaveFileMeta(const AssetMetadata& metadata, std::string_view fileMetaPath,
                         TargetDirectory root) {
  return FileUtility::WriteText(root, fileMetaPath, metadata.ToJson()).ok();
}

std::optional<AssetMetadata> Cache::ReadRecord(std::string_view savePath, TargetDirectory root) {
  return LoadFileMeta(RecordPath(savePath), root);
}

std::optional<std::string> Cache::ResolveDataPath(std::string_view savePath, TargetDirectory root) {
  const std::optional<AssetMetadata> metadata = ReadRecord(savePath, root);
  if (!metadata) return std::nullopt;
  // Save path "Temp/a_1" with extension ".png" gives "Temp/a_1.png"; an empty extension makes the
  // save path itself the data file.
  std::string dataPath = std::string(savePath) + metadata->fileExtension;
  if (!FileUtility::Exists(root, dataPath)) return std::nullopt;
  return dataPath;
}

bool Cache::ContainsFile(std::string_view savePath, TargetDirectory root) {
  return ResolveDataPath(savePath, root).has_value();
}

// Makes the same two tests as ContainsFile, but on a single read of the record, so the version
// returned belongs to the record that was tested.
std::uint32_t Cache::GetFileVersion(std::string_view savePath, TargetDirectory root) {
  const std::optional<AssetMetadata> metadata = ReadRecord(savePath, root);
  if (!metadata || !FileUtility::Exists(root, std::string(savePath) + metadata->fileExtension)) {
    throw std::runtime_error("File \"" + std::string(savePath) + "\" could not be found in cache.");
  }
  return metadata->fileVersion;
}

bool Cache::IsCachedVersionUpToDate(std::string_view savePath, std::uint32_t requiredVersion) {
  return FindUpToDateFile(savePath, requiredVersion).has_value();
}

std::optional<std::string> Cache::FindUpToDateFile(std::string_view savePath,
                                                   std::uint32_t requiredVersion) {
  // One confinement for the record; its data file sits in the same folder under a name the
  // record cannot steer (the extension is letters and digits), so a link check is enough there.
  const FileResult<fs::path> record = FileUtility::Absolute(kRoot, RecordPath(savePath));
  if (!record.ok()) return std::nullopt;
  const std::optional<std::string> text = ReadRecordFile(record.value);
  if (!text) return std::nullopt;
  const std::optional<AssetMetadata> metadata = AssetMetadata::Parse(*text);
  if (!metadata) {
    LogCorruptRecord(RecordPath(savePath));
    return std::nullopt;
  }
  std::string dataPath = std::string(savePath) + metadata->fileExtension;
  // The folder comes from the confined record path and only the file name from `dataPath`, which
  // keeps the result beside the record.
  fs::path dataFile = record.value.parent_path() / fs::path(dataPath).filename();
  if (!IsPlainFile(dataFile)) return std::nullopt;
  // With version 3 required, a cached 5 is returned with a warning, 3 is returned silently and 2
  // counts as not found.
  if (metadata->fileVersion > requiredVersion) {
    HLOG_WARNING_FORMAT(
        "Cached resource '{0}' version is higher than required. It can cause unexpected error in "
        "future updates.",
        savePath);
  }
  if (metadata->fileVersion < requiredVersion) return std::nullopt;
  return dataPath;
}

bool Cache::MoveFile(std::string_view oldSavePath, std::string_view newSavePath,
                     TargetDirectory root) {
  if (FileUtility::IsReadOnly(root)) {
    HLOG_ERROR("You can't modify Streaming Assets in runtime!");
    return false;
  }
  const std::optional<AssetMetadata> metadata = ReadRecord(oldSavePath, root);
  if (!metadata) return false;
  const std::string oldData = std::string(oldSavePath) + metadata->fileExtension;
  const std::string newData = std::string(newSavePath) + metadata->fileExtension;
  if (!FileUtility::Exists(root, oldData)) return false;
  // Either half alone makes the target occupied: a record left without its data file would
  // otherwise be in the way of the second move below.
  if (FileUtility::Exists(root, newData) || FileUtility::Exists(root, RecordPath(newSavePath))) {
    HLOG_ERROR("Cannot move file to the occupied path.");
    return false;
  }
  // The data file moves first. Until the record follows, neither save path has both halves, so
  // lookups in between answer not cached.
  if (!FileUtility::Move(root, oldData, root, newData).ok()) return false;
  if (!FileUtility::Move(root, RecordPath(oldSavePath), root, RecordPath(newSavePath)).ok()) {
    (void)FileUtility::Move(root, newData, root, oldData);  // keep the pair together
    return false;
  }
  return true;
}

// Whether path + ".meta" exists decides how `path` is read. "Temp/a_1" has a record, so
// "Temp/a_1.png" and the record go. "Temp/a_1.png" has none of its own, so the extension is cut to
// reach "Temp/a_1.meta", and the file itself goes in the shared step at the end.
void Cache::DeleteFile(std::string_view path, bool deleteEmptyParentDirectories) {
  const std::string ownRecord = RecordPath(path);
  if (FileUtility::Exists(kRoot, ownRecord)) {
    // `path` is a save path: its data file carries the recorded extension.
    if (const std::optional<AssetMetadata> metadata = LoadFileMeta(ownRecord)) {
      // The record must be read before it is deleted, because only it knows the extension.
      DeleteIfPresent(std::string(path) + metadata->fileExtension);
    }
    DeleteIfPresent(ownRecord);
  } else {
    DeleteIfPresent(RecordPath(WithoutExtension(path)));
  }
  // For a data path this deletes the file itself; for a save path it removes a file still standing
  // there without an extension.
  DeleteIfPresent(path);
  if (deleteEmptyParentDirectories) RemoveEmptyParentDirectories(ParentPath(path));
}

void Cache::RemoveEmptyParentDirectories(std::string_view relativePath, TargetDirectory root) {
  if (FileUtility::IsReadOnly(root)) return;
  std::string path(relativePath);
  // A path that is not a folder, such as one already deleted, is passed over and the walk goes on
  // with its parent. It ends when no parent is left in the relative path, so the storage root is
  // not tried.
  while (!path.empty()) {
    const FileResult<fs::path> absolute = FileUtility::Absolute(root, path);
    if (!absolute.ok()) return;
    std::error_code error;
    if (fs::is_directory(absolute.value, error)) {
      if (!fs::is_empty(absolute.value, error) || error)
        return;  // its parents are not empty either
      fs::remove(absolute.value, error);
      if (error) return;  // access denied or already gone: the walk ends
    }
    path = ParentPath(path);
  }
}

std::vector<CachedFile> Cache::GetFilesInDirectory(std::string_view relativePathToSearch,
                                                   bool withAccessTimes) {
  std::vector<CachedFile> files;
  const FileResult<fs::path> folder = FileUtility::Absolute(kRoot, relativePathToSearch);
  std::error_code error;
  // A folder that is missing or outside the root gives an empty list, not an error.
  if (!folder.ok() || !fs::is_directory(folder.value, error)) return files;
  // The folder is confined once; the walk stays inside it because it follows no links, so each
  // entry is read directly (start-up lists thousands of records).
  const fs::path root = fs::absolute(FileUtility::Roots().Get(kRoot)).lexically_normal();
  for (auto it = fs::recursive_directory_iterator(folder.value, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const fs::directory_entry& entry = *it;
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(kMetaExtension) || entry.is_symlink(error) || !entry.is_regular_file(error))
      continue;
    const std::optional<std::string> text = ReadRecordFile(entry.path());
    // Unlike a corrupt record, an empty one stays on disk along with its data.
    if (!text || text->empty()) continue;
    // The path is made relative to the storage root, not to the searched folder, so it can be
    // passed straight back to the other methods.
    const std::string recordPath =
        entry.path().lexically_normal().lexically_relative(root).generic_string();
    // Only the trailing ".meta" goes: a folder or name may hold the same text elsewhere.
    const std::string savePath = recordPath.substr(0, recordPath.size() - kMetaExtension.size());
    std::optional<AssetMetadata> metadata = AssetMetadata::Parse(*text);
    if (!metadata) {
      LogCorruptRecord(recordPath);
      DiscardCorruptRecord(savePath);
      continue;
    }
    // Braced initializers are evaluated left to right, so the extension is read before `metadata`
    // is moved from. Keep this order of fields.
    CachedFile file{savePath, savePath + metadata->fileExtension, std::move(*metadata),
                    std::nullopt};
    // A data file that is missing, is a link or cannot be queried leaves the time empty, but the
    // entry is still listed.
    if (withAccessTimes) {
      const fs::path data = entry.path().parent_path() / fs::path(file.dataPath).filename();
      std::error_code statError;
      const bool plain = IsPlainFile(data);
      const auto time = plain ? fs::last_write_time(data, statError) : fs::file_time_type();
      if (plain && !statError) {
        file.lastAccessTime = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(time));
      }
    }
    files.push_back(std::move(file));
  }
  // Directory iteration has no specified order; sorting by save path makes the result repeatable.
  std::sort(files.begin(), files.end(),
            [](const CachedFile& a, const CachedFile& b) { return a.savePath < b.savePath; });
  return files;
}

// Matches by name alone, so the partial file of a transfer still running under the folder would be
// removed as well.
void Cache::DeletePartialDownloads(std::string_view relativePathToSearch) {
  const FileResult<fs::path> folder = FileUtility::Absolute(kRoot, relativePathToSearch);
  std::error_code error;
  if (!folder.ok() || !fs::is_directory(folder.value, error)) return;
  // Removal waits until the walk has ended, so the iterator does not run over folders that are
  // being changed.
  std::vector<fs::path> partials;
  for (auto it = fs::recursive_directory_iterator(folder.value, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->path().filename().string().find(".download-") != std::string::npos &&
        !it->is_directory(error)) {
      partials.push_back(it->path());
    }
  }
  for (const fs::path& partial : partials)
    fs::remove(partial, error);  // links themselves, never their targets
}

std::optional<std::chrono::system_clock::time_point> Cache::GetLastAccessTimeToFile(
    std::string_view relativePath, TargetDirectory root) {
  const auto time = FileUtility::LastAccessTime(root, relativePath);
  if (!time.ok()) return std::nullopt;
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(time.value));
}

std::optional<std::string> Cache::GetCachedFilePathForUrl(std::string_view remoteUrl,
                                                          std::uint32_t version, bool& isUpToDate) {
  // Set first so that the early return below leaves a definite answer.
  isUpToDate = false;
  std::optional<AssetMetadata> metadata;
  std::string path = AssetsUtility::GetTemporaryCachePathForUrl(remoteUrl, metadata);
  // `path` carries the extension only when a record was read, so without one it is just the stem
  // and is not tested.
  if (!metadata || !FileUtility::Exists(kRoot, path)) return std::nullopt;
  if (metadata->fileVersion > version) {
    HLOG_WARNING_FORMAT(
        "Cached resource for URL '{0}' version is higher than required. It can cause unexpected "
        "error in future "
        "updates.",
        remoteUrl);
  }
  // An outdated file is still returned: cached version 2 with 3 required gives the path and false,
  // where FindUpToDateFile would give nothing.
  isUpToDate = metadata->fileVersion >= version;
  return path;
}

}  // namespace Halvora::Assets
