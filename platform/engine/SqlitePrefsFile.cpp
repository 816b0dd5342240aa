#include "platform/engine/SqlitePrefsFile.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <array>
#include <bit>
#include <fstream>
#include <limits>
#include <optional>
#include <random>

namespace rv {
namespace {

// How long an open or a write waits for another connection (a second copy of the game) to let go
// of the file before giving up; long enough for its flush, short enough not to freeze a frame.
constexpr int kBusyTimeoutMs = 250;

constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kStringType = "string";

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Reads one row's value as its stored type, or nullopt when the type is unknown or the value does
// not fit it (a file edited by hand).
std::optional<PrefValue> ReadValue(sqlite3_stmt* statement) {
  const std::string_view type = ColumnText(statement, 1);
  const int storage = sqlite3_column_type(statement, 2);
  if (type == kStringType && storage == SQLITE_TEXT) {
    return PrefValue(std::string(ColumnText(statement, 2)));
  }
  if (storage != SQLITE_INTEGER) return std::nullopt;
  const sqlite3_int64 number = sqlite3_column_int64(statement, 2);
  if (type == kIntType && number >= std::numeric_limits<int>::min() &&
      number <= std::numeric_limits<int>::max()) {
    return PrefValue(static_cast<int>(number));
  }
  if (type == kFloatType && number >= 0 && number <= std::numeric_limits<std::uint32_t>::max()) {
    return PrefValue(std::bit_cast<float>(static_cast<std::uint32_t>(number)));
  }
  return std::nullopt;
}

// Binds without a copy (a null destructor): the text outlives the step, which Run resets. An empty
// view may have no data pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), nullptr,
                      SQLITE_UTF8);
}

// The identity in the header of the database file itself (not as seen through its log), 0 when the
// file is missing, too short or has none.
std::int32_t ReadFileIdentity(const std::filesystem::path& path) {
  constexpr std::string_view kMagic{"SQLite format 3\0", 16};
  constexpr std::size_t kIdentityOffset = 68;
  std::array<char, 100> header{};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(header.data(), header.size())) return 0;
  if (std::string_view(header.data(), kMagic.size()) != kMagic) return 0;
  std::uint32_t identity = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    identity = (identity << 8) | static_cast<unsigned char>(header[kIdentityOffset + i]);
  }
  return static_cast<std::int32_t>(identity);
}

std::int32_t NewIdentity() {
  std::random_device seed;
  std::uniform_int_distribution<std::int32_t> pick(1, std::numeric_limits<std::int32_t>::max());
  return pick(seed);
}

bool IsLockError(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

void SqlitePrefsFile::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqlitePrefsFile::OpenResult SqlitePrefsFile::Open(const std::filesystem::path& path) {
  OpenResult result;
  const std::int32_t fileIdentity = ReadFileIdentity(path);
  sqlite3* db = nullptr;
  const int code =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // sqlite3_open_v2 hands out a connection even when it fails; the file object closes it.
  std::unique_ptr<SqlitePrefsFile> file(new SqlitePrefsFile(db));
  if (code != SQLITE_OK) {
    result.error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    result.locked = IsLockError(code);
    return result;
  }
  // Closing a connection normally checkpoints the log into the file and deletes the log. A file
  // that fails the checks below is moved aside untouched, log included, so that is switched off
  // until the file has passed them.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (!file->Configure() || !file->CheckIdentity(fileIdentity) || !file->PrepareStatements() ||
      !file->ReadAll(result)) {
    result.error = file->error_;
    result.locked = IsLockError(file->errorCode_);
    return result;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  file->statementsRun_ = 0;
  result.file = std::move(file);
  return result;
}

SqlitePrefsFile::~SqlitePrefsFile() {
  for (Statement* statement :
       {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_, &stampIdentity_}) {
    statement->reset();
  }
  sqlite3_close_v2(db_);
}

// WAL with synchronous=NORMAL: a commit is one append to the log, and a killed process loses at
// most the transaction it was writing. Without WAL (a file system that cannot share memory) the
// rollback journal with FULL keeps the same promise. The quick check turns a damaged file into an
// open failure here rather than into errors in the middle of a game.
bool SqlitePrefsFile::Configure() {
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Checked before switching to WAL, which would write to the file's header.
  Statement check = Prepare("PRAGMA quick_check");
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return Fail();
  if (ColumnText(check.get(), 0) != "ok") {
    error_ = "integrity check failed: " + std::string(ColumnText(check.get(), 0));
    errorCode_ = SQLITE_CORRUPT;
    return false;
  }
  check.reset();

  Statement journal = Prepare("PRAGMA journal_mode = WAL");
  if (!journal || sqlite3_step(journal.get()) != SQLITE_ROW) return Fail();
  const bool wal = ColumnText(journal.get(), 0) == "wal";
  journal.reset();

  return Exec(wal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL") &&
         Exec(
             "CREATE TABLE IF NOT EXISTS prefs ("
             "key TEXT NOT NULL PRIMARY KEY, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID");
}

// A file without an identity (new, or written by an older version) gets one, and the log is folded
// into the file at once so that the file's header holds it from then on.
bool SqlitePrefsFile::CheckIdentity(std::int32_t fileIdentity) {
  Statement read = Prepare("PRAGMA application_id");
  if (!read || sqlite3_step(read.get()) != SQLITE_ROW) return Fail();
  std::int32_t identity = sqlite3_column_int(read.get(), 0);
  read.reset();
  if (fileIdentity != 0 && identity != fileIdentity) {
    error_ = "the log file beside it (-wal) belongs to another database";
    errorCode_ = SQLITE_CORRUPT;
    return false;
  }
  if (identity == 0) {
    identity = NewIdentity();
    if (!Exec(fmt::format("PRAGMA application_id = {}", identity).c_str())) return false;
  }
  // Best effort: another connection reading the file may hold the log back; the next open retries.
  if (fileIdentity == 0)
    sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  stampIdentity_ = Prepare(fmt::format("PRAGMA application_id = {}", identity));
  return stampIdentity_ != nullptr;
}

bool SqlitePrefsFile::PrepareStatements() {
  begin_ = Prepare("BEGIN IMMEDIATE");
  commit_ = Prepare("COMMIT");
  rollback_ = Prepare("ROLLBACK");
  upsert_ = Prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
  delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  deleteAll_ = Prepare("DELETE FROM prefs");
  return begin_ && commit_ && rollback_ && upsert_ && delete_ && deleteAll_;
}

bool SqlitePrefsFile::ReadAll(OpenResult& result) {
  Statement select = Prepare("SELECT key, type, value FROM prefs");
  if (!select) return false;
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (std::optional<PrefValue> value = ReadValue(select.get())) {
      result.values.insert_or_assign(std::string(ColumnText(select.get(), 0)), std::move(*value));
    } else {
      ++result.unreadableRows;
    }
  }
  return code == SQLITE_DONE || Fail();
}

PrefsFileStatus SqlitePrefsFile::Write(bool deleteAllFirst, std::span<const PrefChange> changes) {
  if (!Run(begin_.get())) return {error_};
  bool ok = Run(stampIdentity_.get()) && (!deleteAllFirst || Run(deleteAll_.get()));
  for (const PrefChange& change : changes) {
    if (!ok) break;
    ok = change.value != nullptr ? Upsert(change.key, *change.value) : Delete(change.key);
  }
  if (ok && Run(commit_.get())) return {};
  const std::string error = error_;
  // A failed COMMIT can leave the transaction open; a failed statement inside it always does.
  if (sqlite3_get_autocommit(db_) == 0) Run(rollback_.get());
  return {error};
}

SqlitePrefsFile::Statement SqlitePrefsFile::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
      SQLITE_OK) {
    Fail();
  }
  return Statement(statement);
}

bool SqlitePrefsFile::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || Fail();
}

bool SqlitePrefsFile::Run(sqlite3_stmt* statement) {
  ++statementsRun_;
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  if (!done) Fail();
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

bool SqlitePrefsFile::Upsert(std::string_view key, const PrefValue& value) {
  sqlite3_stmt* statement = upsert_.get();
  BindText(statement, 1, key);
  if (const int* number = std::get_if<int>(&value)) {
    BindText(statement, 2, kIntType);
    sqlite3_bind_int64(statement, 3, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    // A float is kept as its IEEE-754 bit pattern: SQLite would turn NaN into NULL and may store
    // -0.0 as the integer 0, and every float must read back exactly.
    BindText(statement, 2, kFloatType);
    sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*real));
  } else {
    BindText(statement, 2, kStringType);
    BindText(statement, 3, std::get<std::string>(value));
  }
  return Run(statement);
}

bool SqlitePrefsFile::Delete(std::string_view key) {
  BindText(delete_.get(), 1, key);
  return Run(delete_.get());
}

bool SqlitePrefsFile::Fail() {
  errorCode_ = sqlite3_extended_errcode(db_);
  error_ = sqlite3_errmsg(db_);
  return false;
}

}  // namespace rv
