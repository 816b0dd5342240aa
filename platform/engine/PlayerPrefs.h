#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace rv {

class SqlitePrefsFile;

// One stored preference: its type is part of the value.
using PrefValue = std::variant<int, float, std::string>;
using PrefValues = std::map<std::string, PrefValue, std::less<>>;

// The player-preference store: integers, floats and texts under text keys. Every value lives in
// memory (reads never touch the disk); changes are written by Flush in one transaction, which the
// World calls at the end of every frame that changed something and at exit. A process killed at
// any moment leaves a file that opens with every value of the last completed Flush.
// Main thread only.
class PlayerPrefs {
 public:
  // In-memory store: no file, Flush writes nothing (tests, fallback).
  PlayerPrefs();
  // Opens or creates the store file and its folder. Never fails: a file that cannot be opened,
  // fails the integrity check or lies beside a log written for another database is moved aside to
  // "<name>.broken-YYYYMMDD-HHMMSS" (with its -wal, -shm and -journal companions; never deleted)
  // and a fresh store is created, with one console warning naming both files. If no file can be
  // created, an error line is written and the store works in memory.
  static std::unique_ptr<PlayerPrefs> OpenFile(const std::filesystem::path& file);
  // Flushes pending changes.
  ~PlayerPrefs();
  PlayerPrefs(const PlayerPrefs&) = delete;
  PlayerPrefs& operator=(const PlayerPrefs&) = delete;

  // A getter returns the default when the key is missing or holds a value of another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // A setter replaces the value and its type. Writing the value a key already holds is no change.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // Changes a text in place, for a long text that changes by small edits: no copy of the whole
  // value is made. `edit` gets the stored text (empty for a missing key or a value of another
  // type, which becomes a text). The key counts as changed. `edit` must not use this store.
  void EditString(std::string_view key, const std::function<void(std::string&)>& edit);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Flushes now; a failure is reported on the console.
  void Save();
  // Writes every pending change in one transaction; no I/O at all when nothing changed. On a write
  // failure returns false and the changes stay pending for the next call. The console gets one
  // error for the first failure of a run of failures (the World retries every frame).
  bool Flush();
  bool HasPendingChanges() const;

  // Empty for an in-memory store.
  const std::filesystem::path& file() const { return path_; }

  // $XDG_DATA_HOME/rizuvizer, else $HOME/.local/share/rizuvizer, else "rizuvizer" in the current
  // folder. A relative XDG_DATA_HOME is ignored, as the XDG base-directory rules ask.
  static std::filesystem::path DefaultDataDir();
  static constexpr const char* kFileName = "prefs.sqlite";

 private:
  friend struct PlayerPrefsTestAccess;

  void Store(std::string_view key, PrefValue value);

  PrefValues values_;
  std::set<std::string, std::less<>> dirtyKeys_;  // set or deleted since the last flush
  bool deleteAllPending_ = false;                 // DeleteAll since the last flush
  bool reportedFlushFailure_ = false;
  std::filesystem::path path_;
  std::unique_ptr<SqlitePrefsFile> sqlite_;  // null for an in-memory store
};

}  // namespace rv
