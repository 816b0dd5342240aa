#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/PlayerPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rv {

// One change for SqlitePrefsFile::Write: the key's new value, or nullptr to delete the key.
struct PrefChange {
  std::string_view key;
  const PrefValue* value;
};

// Outcome of a write: the reason when it failed, empty on success.
struct [[nodiscard]] PrefsFileStatus {
  std::string error;
  bool ok() const { return error.empty(); }
};

// The SQLite file behind a PlayerPrefs: one table of (key, type, value) rows, in WAL mode so that a
// killed process never leaves a half-written transaction behind. Keys and values reach SQL only as
// bound parameters. Owned by one PlayerPrefs; main thread only.
//
// SQLite replays whatever log lies beside a database, even one written for another database. So
// each store carries a random identity in its header (the application id), and every transaction
// writes it again: the log a store leaves after a crash carries the same identity as the file, a
// log from another store or database does not, and such a store fails to open.
class SqlitePrefsFile {
 public:
  struct OpenResult {
    std::unique_ptr<SqlitePrefsFile> file;  // null when the open failed
    PrefValues values;
    int unreadableRows = 0;  // rows of an unknown type or with a value that does not fit it
    std::string error;
    bool locked = false;  // the failure was a lock held by another connection, not a broken file
  };

  // Opens or creates the file, checks it and reads every row.
  static OpenResult Open(const std::filesystem::path& path);
  ~SqlitePrefsFile();
  SqlitePrefsFile(const SqlitePrefsFile&) = delete;
  SqlitePrefsFile& operator=(const SqlitePrefsFile&) = delete;

  // Applies the changes, after deleting every row when asked, in one transaction. On failure the
  // transaction is rolled back and the file is unchanged.
  PrefsFileStatus Write(bool deleteAllFirst, std::span<const PrefChange> changes);

  // For tests: statements run against the file by Write since opening.
  std::uint64_t statementsRun() const { return statementsRun_; }

 private:
  friend struct PlayerPrefsTestAccess;

  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  explicit SqlitePrefsFile(sqlite3* db) : db_(db) {}
  bool Configure();
  bool PrepareStatements();
  bool CheckIdentity(std::int32_t fileIdentity);
  bool ReadAll(OpenResult& result);
  Statement Prepare(std::string_view sql);
  bool Exec(const char* sql);
  bool Run(sqlite3_stmt* statement);
  bool Upsert(std::string_view key, const PrefValue& value);
  bool Delete(std::string_view key);
  bool Fail();  // records the connection's last error; returns false

  sqlite3* db_;
  Statement begin_, commit_, rollback_, upsert_, delete_, deleteAll_, stampIdentity_;
  std::string error_;
  int errorCode_ = 0;
  std::uint64_t statementsRun_ = 0;
};

}  // namespace rv
