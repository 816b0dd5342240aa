#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/AssetMetadata.h"
#include "framework/core/FileUtility.h"

namespace Halvora::Assets {

// One file found in the cache.
struct CachedFile {
  std::string savePath;  // the path it was saved under; its record is savePath + ".meta"
  std::string dataPath;  // savePath + the recorded extension: the file itself
  AssetMetadata metadata;
  // The data file's last access, when asked for and the file exists.
  std::optional<std::chrono::system_clock::time_point> lastAccessTime;
};

// The download cache in persistent storage. A file is saved under a path P (a variant's cache
// path, or a temporary stem), its record is written to P + ".meta", and then the file gets the
// extension of its content type: the data file is P + the recorded extension. Operations take P
// unless they say otherwise. Paths are relative to the root (persistent storage by default).
// Stateless; main thread.
class Cache {
 public:
  static constexpr std::string_view kMetaExtension = ".meta";
  static constexpr std::string_view kResourcesRelativePath = "AssetBundles";
  static constexpr std::string_view kTemporaryFilesRelativePath = "Temp";
  static constexpr TargetDirectory kCacheTargetDirectory = TargetDirectory::PersistentDataPath;

  static std::string RecordPath(std::string_view savePath);

  // Writes the record of the file at `dataPath` to savePath + ".meta" (atomically). Throws
  // std::logic_error "Meta file cannot be created for non existing file: ..." when the file does
  // not exist, std::runtime_error when the record cannot be written.
  static void CreateFileMeta(std::string_view savePath, std::string_view dataPath,
                             std::uint32_t version, std::string_view mimeType,
                             std::string_view fileExtension);
  // The record at a ".meta" path; nothing when there is none or it is corrupt (a corrupt record
  // is logged as a warning).
  static std::optional<AssetMetadata> LoadFileMeta(std::string_view fileMetaPath,
                                                   TargetDirectory root = kCacheTargetDirectory);
  static bool SaveFileMeta(const AssetMetadata& metadata, std::string_view fileMetaPath,
                           TargetDirectory root = kCacheTargetDirectory);
  // The record of P.
  static std::optional<AssetMetadata> ReadRecord(std::string_view savePath,
                                                 TargetDirectory root = kCacheTargetDirectory);
  // The data file of P when both it and its readable record exist.
  static std::optional<std::string> ResolveDataPath(std::string_view savePath,
                                                    TargetDirectory root = kCacheTargetDirectory);

  static bool ContainsFile(std::string_view savePath, TargetDirectory root = kCacheTargetDirectory);
  // Throws std::runtime_error "File \"P\" could not be found in cache." when not ContainsFile.
  static std::uint32_t GetFileVersion(std::string_view savePath,
                                      TargetDirectory root = kCacheTargetDirectory);
  // Whether the cached file exists with a version of at least `requiredVersion`; a higher
  // version logs a warning.
  static bool IsCachedVersionUpToDate(std::string_view savePath, std::uint32_t requiredVersion);
  // The same test in one record read: the data file when it is up to date.
  static std::optional<std::string> FindUpToDateFile(std::string_view savePath,
                                                     std::uint32_t requiredVersion);

  // Moves the data file and its record from one save path to another. Refuses (logging an error,
  // answering false) when either is missing, the target is occupied or the root is read-only.
  static bool MoveFile(std::string_view oldSavePath, std::string_view newSavePath,
                       TargetDirectory root = kCacheTargetDirectory);
  // Deletes a cached file given either its save path or its data path, with its record; then,
  // when asked, the folders left empty.
  static void DeleteFile(std::string_view path, bool deleteEmptyParentDirectories);
  // Deletes `relativePath` when it is an empty folder, then each parent left empty, up to and
  // including the top folder.
  static void RemoveEmptyParentDirectories(std::string_view relativePath,
                                           TargetDirectory root = kCacheTargetDirectory);

  // Every file with a record under the folder and its sub-folders (links are not followed). An
  // empty record is skipped; a corrupt one is logged, deleted with the data it may name, and
  // skipped. With `withAccessTimes`, each entry carries its data file's last access time.
  static std::vector<CachedFile> GetFilesInDirectory(std::string_view relativePathToSearch,
                                                     bool withAccessTimes = false);
  // Removes left-over partial downloads under the folder (a process that ended mid-transfer).
  static void DeletePartialDownloads(std::string_view relativePathToSearch);

  static std::optional<std::chrono::system_clock::time_point> GetLastAccessTimeToFile(
      std::string_view relativePath, TargetDirectory root = kCacheTargetDirectory);

  // The cached file of a temporary resource's address, or nothing when it has no record or data;
  // `isUpToDate` when its version is at least `version` (a higher one logs a warning).
  static std::optional<std::string> GetCachedFilePathForUrl(std::string_view remoteUrl,
                                                            std::uint32_t version,
                                                            bool& isUpToDate);
};

}  // namespace Halvora::Assets
