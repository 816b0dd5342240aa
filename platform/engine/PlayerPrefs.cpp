/*
 * Keeps typed preferences in memory and writes the changes to an SQLite file in batches. Reads are
 * answered from values_ alone. A write updates values_ and marks the key in dirtyKeys_; Flush
 * later looks up the value each marked key has by then and passes them all to one Write call.
 * Without an open file everything works the same, except that Flush just clears the marks. Opening
 * moves an unusable file aside and starts afresh, unless another process has it locked.
 */
#include "platform/engine/PlayerPrefs.h"

#include <fmt/core.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/SqlitePrefsFile.h"

namespace rv {
namespace fs = std::filesystem;
namespace {

// Files SQLite keeps next to a database. A log left beside a fresh database would be replayed into
// it, so they move with a broken file.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Exact equality: floats compare by bit pattern, so -0 replaces 0 and NaN equals itself.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  // Values of different types are never equal, so replacing int 1 with float 1.0 counts as a
  // change. The std::get below also relies on this check.
  if (a.index() != b.index()) return false;
  if (const float* real = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*real) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  // Appending with += extends the file name itself, so "prefs.db" and "-wal" give "prefs.db-wal";
  // the / operator would add a path component.
  fs::path result = path;
  result += suffix;
  return result;
}

std::string Quoted(const fs::path& path) { return fmt::format("\"{}\"", path.string()); }

bool Exists(const fs::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so a dangling link still counts as a taken name.
  return fs::exists(fs::symlink_status(path, error));
}

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// "<name>.broken-YYYYMMDD-HHMMSS", with "-2", "-3", ... appended when taken (a rename would
// silently replace an earlier broken file).
fs::path BrokenFileName(const fs::path& file) {
  const fs::path base = WithSuffix(file, fmt::format(".broken-{}", LocalTimestamp()));
  fs::path candidate = base;
  // The number is added to base, not to the previous candidate, so the names run "-2", "-3" and
  // not "-2-3".
  for (int attempt = 2; Exists(candidate); ++attempt) {
    candidate = WithSuffix(base, fmt::format("-{}", attempt));
  }
  return candidate;
}

// Renames the file and its companions; the companions keep their suffix after the new name, so
// SQLite still finds them when someone opens the broken copy.
std::error_code MoveAside(const fs::path& file, const fs::path& target) {
  std::error_code error;
  // The database goes first: if it cannot be renamed, the loop breaks at once and the companions
  // stay beside it.
  fs::rename(file, target, error);
  for (const char* suffix : kCompanionSuffixes) {
    if (error) break;
    const fs::path companion = WithSuffix(file, suffix);
    // A companion is often absent, and renaming a missing file would report an error and end the
    // loop.
    if (Exists(companion)) fs::rename(companion, WithSuffix(target, suffix), error);
  }
  return error;
}

}  // namespace

PlayerPrefs::PlayerPrefs() = default;

PlayerPrefs::~PlayerPrefs() { Flush(); }

// Does not return null. If no file can be opened, the result is an empty store whose sqlite_ is
// null, which Flush takes to mean memory only.
std::unique_ptr<PlayerPrefs> PlayerPrefs::OpenFile(const fs::path& file) {
  auto prefs = std::make_unique<PlayerPrefs>();
  std::error_code ignored;  // a folder that cannot be made shows up as an open failure below
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);

  SqlitePrefsFile::OpenResult opened = SqlitePrefsFile::Open(file);
  // A lock means another running copy of the game holds a valid file: leave it where it is.
  if (opened.file == nullptr && !opened.locked && Exists(file)) {
    const fs::path aside = BrokenFileName(file);
    if (const std::error_code moveError = MoveAside(file, aside)) {
      Console::Error(fmt::format(
          "Preferences file {} could not be opened ({}) nor moved aside to {} ({}); preferences "
          "are kept in memory and will not be saved.",
          Quoted(file), opened.error, Quoted(aside), moveError.message()));
      // Stops before the second Open, because the unusable file still occupies the path.
      return prefs;
    }
    Console::Warning(fmt::format(
        "Preferences file {} could not be opened ({}); moved it aside to {} and started a fresh "
        "store.",
        Quoted(file), opened.error, Quoted(aside)));
    // The path is free now, so this attempt can create a new database; if it fails too, the check
    // below handles it.
    opened = SqlitePrefsFile::Open(file);
  }
  if (opened.file == nullptr) {
    Console::Error(fmt::format(
        "Preferences file {} could not be opened or created ({}); preferences are kept in memory "
        "and will not be saved.",
        Quoted(file), opened.error));
    return prefs;
  }
  if (opened.unreadableRows > 0) {
    Console::Warning(fmt::format("Preferences file {}: ignored {} entries of an unknown type.",
                                 Quoted(file), opened.unreadableRows));
  }
  prefs->values_ = std::move(opened.values);
  prefs->path_ = file;
  prefs->sqlite_ = std::move(opened.file);
  return prefs;
}

// No conversion between types: a key that holds float 3.0 yields defaultValue here, just like a
// missing key. The other getters follow the same rule.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Store(key, value); }

void PlayerPrefs::SetFloat(std::string_view key, float value) { Store(key, value); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store(key, std::string(value));
}

// Edits the stored string in place, starting from an empty one when the key is missing or holds
// another type. The key is marked even if the text ends up unchanged, as no old copy is kept to
// compare. The callback must not delete this key, since its reference points into values_.
void PlayerPrefs::EditString(std::string_view key, const std::function<void(std::string&)>& edit) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::string()).first;
  } else if (!std::holds_alternative<std::string>(it->second)) {
    it->second = std::string();
  }
  edit(std::get<std::string>(it->second));
  if (!dirtyKeys_.contains(key)) dirtyKeys_.emplace(key);
}

bool PlayerPrefs::HasKey(std::string_view key) const { return values_.contains(key); }

// Between flushes the file holds values_ except for the dirty keys (and everything, after a
// pending DeleteAll). So a write that leaves values_ as it was needs no mark.
void PlayerPrefs::Store(std::string_view key, PrefValue value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (SameValue(it->second, value)) {
    // Setting 5 over a stored 5 ends here. Going from 5 to 6 and back to 5 before a flush leaves
    // the mark in place, so 5 is simply written again.
    return;
  } else {
    it->second = std::move(value);
  }
  if (!dirtyKeys_.contains(key)) dirtyKeys_.emplace(key);
}

// The mark outlives the value: Flush finds the key in dirtyKeys_ but not in values_ and sends it
// as a deletion. An absent key needs no new mark, since any copy still in the file is already
// covered by an earlier mark or a pending DeleteAll.
void PlayerPrefs::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (!dirtyKeys_.contains(key)) dirtyKeys_.emplace(key);
}

void PlayerPrefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  // The wipe covers earlier changes, so their marks can go. Setting a, calling DeleteAll and then
  // setting b leaves only b marked, and Flush sends it together with the wipe flag.
  dirtyKeys_.clear();
  deleteAllPending_ = true;
}

void PlayerPrefs::Save() { Flush(); }

// Returns false only when Write fails. The marks and the wipe flag then survive, so the next call
// sends the whole batch again with the values current at that time.
bool PlayerPrefs::Flush() {
  if (!HasPendingChanges()) return true;
  if (sqlite_ != nullptr) {
    std::vector<PrefChange> changes;
    changes.reserve(dirtyKeys_.size());
    for (const std::string& key : dirtyKeys_) {
      const auto it = values_.find(key);
      // A null value means deletion. The pointers lead into values_, which must not change until
      // Write returns.
      changes.push_back({key, it != values_.end() ? &it->second : nullptr});
    }
    const PrefsFileStatus status = sqlite_->Write(deleteAllPending_, changes);
    if (!status.ok()) {
      // Reports once per run of failures; the next successful write resets the flag.
      if (!reportedFlushFailure_) {
        Console::Error(fmt::format(
            "Preferences could not be saved to {} ({}); the changes are kept and retried every "
            "frame, and further failures are not reported until a save succeeds.",
            Quoted(path_), status.error));
      }
      reportedFlushFailure_ = true;
      return false;
    }
    reportedFlushFailure_ = false;
  }
  dirtyKeys_.clear();
  deleteAllPending_ = false;
  return true;
}

bool PlayerPrefs::HasPendingChanges() const { return deleteAllPending_ || !dirtyKeys_.empty(); }

// An unset, empty or relative XDG_DATA_HOME is passed over in favour of HOME, so HOME=/home/user
// gives /home/user/.local/share/rizuvizer. With neither usable, the result is relative to the
// working directory.
fs::path PlayerPrefs::DefaultDataDir() {
  constexpr const char* kFolder = "rizuvizer";
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / kFolder;
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / kFolder;
  return fs::path(kFolder);
}

}  // namespace rv
