/*
 * Exercises a typed key-value store against real SQLite files: what reads back after closing and
 * reopening, what a flush writes, what happens to damaged files, and what survives a killed
 * writer. The usual path is to write through one store, flush or destroy it, then open a second
 * store on the same path and read from that, so the values must come from disk. The fixture
 * supplies a temporary folder and a console that captures reports, which lets a test demand
 * silence or exactly one warning. Small helpers damage, copy and compare the files as raw bytes
 * between two openings. The last test forks children that commit numbered batches until SIGKILL,
 * and a marker file tells the parent which batch must be there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SqlitePrefsFile.h"

namespace rv {

// Reaches the file behind a store: its statement counter and its write-refusal switch.
struct PlayerPrefsTestAccess {
  // Dereferences sqlite_ without a check, so it may only be called on a store that has a file open
  // behind it.
  static SqlitePrefsFile& File(PlayerPrefs& prefs) { return *prefs.sqlite_; }
  // While refused, every write fails as it would on a read-only disk.
  static void RefuseWrites(SqlitePrefsFile& file, bool refused) {
    // query_only belongs to this one connection, not to the file. A second store opened on the
    // same path is unaffected, and clearing it lets the same store write again.
    file.Exec(refused ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0");
  }
};

namespace {
namespace fs = std::filesystem;

// A file that is missing or cannot be opened reads as an empty string, so callers that need
// content must check for it.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file but creates no folders, so the parent must exist. The temporary stream
// closes at the end of the statement, so the bytes are in the file on return.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The whole name has to match, so a companion such as a broken file's "-wal" is not counted. An
// optional number after the time part is accepted. The order of the result is whatever the
// directory gives, and the folder must exist.
std::vector<fs::path> BrokenFilesIn(const fs::path& folder) {
  static const std::regex kBrokenName(R"(prefs\.sqlite\.broken-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (std::regex_match(entry.path().filename().string(), kBrokenName)) {
      found.push_back(entry.path());
    }
  }
  return found;
}

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // Only the paths are built here; no folder is created. Tests that call Open first rely on the
  // store to make the missing "data" folder, while tests that place files by hand must create it
  // themselves.
  PlayerPrefsTest()
      : folder_(fs::temp_directory_path() /
                ("rv-prefs-test-" + std::to_string(std::random_device{}()))),
        file_(folder_ / "data" / PlayerPrefs::kFileName) {}
  // The error_code overload keeps a failed cleanup from throwing out of the destructor.
  ~PlayerPrefsTest() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Returns another store on the same path each time. Reset the earlier one first when the test is
  // about what closing leaves behind.
  std::unique_ptr<PlayerPrefs> Open() { return PlayerPrefs::OpenFile(file_); }

  fs::path folder_;
  fs::path file_;
  // Gathers messages over the whole test, so a test that counts the reports of one step calls
  // Clear just before it.
  CapturingConsole console_;
};

// Keys and texts go through SQL only as parameters, so SQL-looking text is just text.
constexpr std::string_view kAwkwardKey = "it's a \"key\"'); DROP TABLE prefs; -- ü🙂";

// One sequence of writes to a single key and what the getters must then say. At most one of the
// three expectations is set, because a key holds one type at a time.
struct TypedCase {
  const char* name;
  std::function<void(PlayerPrefs&, std::string_view)> write;
  // What each getter returns; nullopt means the getter's default.
  std::optional<int> asInt;
  std::optional<float> asFloat;
  // An empty string here differs from nullopt: an empty text is a stored value, and HasKey must be
  // true for it.
  std::optional<std::string> asString;
};

// Built once and shared by the writing and the checking loop. Names must be unique, since they
// become part of the key and all cases share one store.
const std::vector<TypedCase>& TypedCases() {
  static const std::vector<TypedCase> cases = {
      {"never written", [](PlayerPrefs&, std::string_view) {}, {}, {}, {}},
      {"int", [](PlayerPrefs& p, std::string_view k) { p.SetInt(k, 42); }, 42, {}, {}},
      {"float", [](PlayerPrefs& p, std::string_view k) { p.SetFloat(k, 0.1f); }, {}, 0.1f, {}},
      {"text",
       [](PlayerPrefs& p, std::string_view k) { p.SetString(k, "say \"hi\"\n'; --\t日本"); },
       {},
       {},
       "say \"hi\"\n'; --\t日本"},
      {"empty text", [](PlayerPrefs& p, std::string_view k) { p.SetString(k, ""); }, {}, {}, ""},
      {"int replaced by text",
       [](PlayerPrefs& p, std::string_view k) {
         // The text looks like a number on purpose: GetInt must still return its default, so no
         // conversion between types takes place.
         p.SetInt(k, 5);
         p.SetString(k, "5");
       },
       {},
       {},
       "5"},
      {"text replaced by float",
       [](PlayerPrefs& p, std::string_view k) {
         p.SetString(k, "x");
         p.SetFloat(k, 2.5f);
       },
       {},
       2.5f,
       {}},
      {"float replaced by int",
       [](PlayerPrefs& p, std::string_view k) {
         p.SetFloat(k, 2.5f);
         p.SetInt(k, -3);
       },
       -3,
       {},
       {}},
      {"deleted",
       [](PlayerPrefs& p, std::string_view k) {
         // Both steps happen before any flush, so the deletion has to cancel a write that is still
         // pending.
         p.SetInt(k, 1);
         p.DeleteKey(k);
       },
       {},
       {},
       {}},
      {"deleted and written again",
       [](PlayerPrefs& p, std::string_view k) {
         p.SetInt(k, 1);
         p.DeleteKey(k);
         p.SetFloat(k, 7.0f);
       },
       {},
       7.0f,
       {}},
  };
  return cases;
}

// The defaults are values that no case writes, so getting one back proves the getter found nothing
// of its type. For "int replaced by text" the results are -7, -7.5 and "5", with HasKey true.
void ExpectTyped(const PlayerPrefs& prefs, std::string_view key, const TypedCase& expected) {
  EXPECT_EQ(prefs.GetInt(key, -7), expected.asInt.value_or(-7));
  EXPECT_EQ(prefs.GetFloat(key, -7.5f), expected.asFloat.value_or(-7.5f));
  EXPECT_EQ(prefs.GetString(key, "default"), expected.asString.value_or("default"));
  EXPECT_EQ(prefs.HasKey(key), expected.asInt || expected.asFloat || expected.asString);
}

TEST_F(PlayerPrefsTest, TypedValuesInMemoryAndAfterReopen) {
  // The store in memory gets the same writes as the one on file, so a difference between the two
  // points at the trip through the file.
  PlayerPrefs memory;
  auto stored = Open();
  for (const TypedCase& c : TypedCases()) {
    const std::string key = std::string(kAwkwardKey) + c.name;
    c.write(memory, key);
    c.write(*stored, key);
  }
  ASSERT_TRUE(stored->Flush());
  stored.reset();
  const auto reopened = Open();

  for (const TypedCase& c : TypedCases()) {
    SCOPED_TRACE(c.name);
    const std::string key = std::string(kAwkwardKey) + c.name;
    ExpectTyped(memory, key, c);
    ExpectTyped(*reopened, key, c);
  }
  // Asking for a value with the wrong getter is not reported either, since the checks above do
  // that for most cases.
  EXPECT_EQ(console_.messages().size(), 0u);
}

// An edit in place is a change like any other: flushed, and it turns another type into a text.
TEST_F(PlayerPrefsTest, EditedTextsAreFlushedAndReplaceOtherTypes) {
  auto stored = Open();
  stored->SetInt("number", 5);
  ASSERT_TRUE(stored->Flush());
  const auto append = [](std::string& text) { text += "+"; };
  // The number does not carry over: the edit starts from an empty text, so the result is "+" and
  // not "5+". The two edits of "fresh" fall before one flush and must add up to "++".
  stored->EditString("number", append);
  stored->EditString("fresh", append);
  stored->EditString("fresh", append);
  EXPECT_TRUE(stored->HasPendingChanges());
  ASSERT_TRUE(stored->Flush());
  stored.reset();
  const auto reopened = Open();
  EXPECT_EQ(reopened->GetString("number"), "+");
  EXPECT_EQ(reopened->GetInt("number", -1), -1);
  EXPECT_EQ(reopened->GetString("fresh"), "++");
}

// Floats are compared as bit patterns because == cannot do it: NaN differs from itself, and -0
// equals 0.
TEST_F(PlayerPrefsTest, ExtremeValuesReadBackBitForBit) {
  const float floats[] = {0.1f,
                          -0.0f,
                          std::numeric_limits<float>::quiet_NaN(),
                          std::bit_cast<float>(0x7fc12345u),  // NaN with a payload
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest()};
  const int ints[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0, -1};
  {
    auto prefs = Open();
    for (std::size_t i = 0; i < std::size(floats); ++i)
      prefs->SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i)
      prefs->SetInt("i" + std::to_string(i), ints[i]);
    // The empty string is a legal key and must survive the file like any other.
    prefs->SetString("", "empty key");
  }  // closing flushes
  const auto prefs = Open();
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs->GetFloat("f" + std::to_string(i))),
              std::bit_cast<std::uint32_t>(floats[i]))
        << "float " << i;
  }
  for (std::size_t i = 0; i < std::size(ints); ++i) {
    // The default is none of the stored ints, so a lost value cannot pass as a match.
    EXPECT_EQ(prefs->GetInt("i" + std::to_string(i), 12345), ints[i]);
  }
  EXPECT_EQ(prefs->GetString(""), "empty key");
}

TEST_F(PlayerPrefsTest, DeleteAllThenWritesSurviveReopen) {
  {
    auto prefs = Open();
    prefs->SetInt("a", 1);
    prefs->SetString("b", "2");
    ASSERT_TRUE(prefs->Flush());
    // The flush before this put "a" and "b" into the file, so there are real rows to remove. The
    // deletion and the later write of "c" reach the file in the same closing flush, and their
    // order matters: deleting last would lose "c".
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("a"));
    prefs->SetFloat("c", 3.0f);
  }
  const auto prefs = Open();
  EXPECT_FALSE(prefs->HasKey("a"));
  EXPECT_FALSE(prefs->HasKey("b"));
  EXPECT_EQ(prefs->GetFloat("c"), 3.0f);
}

// Comparing floats with == would fail this test both ways: an unchanged NaN would look changed
// every time, and going from 0 to -0 would look like no change.
TEST_F(PlayerPrefsTest, FrameWithoutChangeDoesNoFileWork) {
  auto prefs = Open();
  prefs->SetInt("level", 3);
  prefs->SetString("money", "100");
  prefs->SetFloat("zero", 0.0f);
  prefs->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(prefs->Flush());
  const SqlitePrefsFile& sqlite = PlayerPrefsTestAccess::File(*prefs);
  const std::uint64_t before = sqlite.statementsRun();

  // Reads, and writes of the values already held, are no change.
  EXPECT_EQ(prefs->GetInt("level"), 3);
  EXPECT_TRUE(prefs->HasKey("money"));
  prefs->SetInt("level", 3);
  prefs->SetString("money", "100");
  prefs->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  prefs->DeleteKey("missing");
  EXPECT_FALSE(prefs->HasPendingChanges());
  EXPECT_TRUE(prefs->Flush());
  // An equal count means the flush ran no statement at all, not even an empty transaction.
  EXPECT_EQ(sqlite.statementsRun(), before);

  // -0 is another float than 0, and the counter does see a real write.
  prefs->SetFloat("zero", -0.0f);
  EXPECT_TRUE(prefs->HasPendingChanges());
  EXPECT_TRUE(prefs->Flush());
  EXPECT_GT(sqlite.statementsRun(), before);
}

TEST_F(PlayerPrefsTest, FailedFlushKeepsChangesAndReportsOnce) {
  auto prefs = Open();
  prefs->SetInt("kept", 1);
  ASSERT_TRUE(prefs->Flush());
  SqlitePrefsFile& sqlite = PlayerPrefsTestAccess::File(*prefs);
  PlayerPrefsTestAccess::RefuseWrites(sqlite, true);

  prefs->SetInt("kept", 2);
  prefs->SetString("new", "n");
  // The second attempt fails for the same reason, yet the console must hold one error naming the
  // file, so a flush repeated every frame does not flood it.
  EXPECT_FALSE(prefs->Flush());
  EXPECT_FALSE(prefs->Flush());
  EXPECT_EQ(console_.Count(LogChannel::Error, file_.string()), 1);
  EXPECT_TRUE(prefs->HasPendingChanges());
  // A second connection reads what is really committed while the first store still holds its
  // unsaved 2.
  EXPECT_EQ(PlayerPrefs::OpenFile(file_)->GetInt("kept"), 1) << "a failed flush left a trace";

  PlayerPrefsTestAccess::RefuseWrites(sqlite, false);
  // Nothing is set again before this call, so success here means the store kept both changes
  // through the failed flushes.
  EXPECT_TRUE(prefs->Flush());
  EXPECT_FALSE(prefs->HasPendingChanges());
  prefs.reset();
  const auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("kept"), 2);
  EXPECT_EQ(reopened->GetString("new"), "n");
}

// The store's first table page overwritten: the header is valid, the data is not.
void DamageTablePage(const fs::path& file) {
  {
    // The scope closes the store before its bytes are read and overwritten. The values alone take
    // 300 * 40 = 12000 bytes, enough to reach past the range damaged below.
    auto prefs = PlayerPrefs::OpenFile(file);
    for (int i = 0; i < 300; ++i)
      prefs->SetString("key." + std::to_string(i), std::string(40, 'v'));
  }
  std::string bytes = ReadBytes(file);
  // A failed assertion leaves only this helper, not the calling test.
  ASSERT_GT(bytes.size(), 8192u);
  // Overwrites bytes 4096 to 8191 and leaves the first 4096, which hold the SQLite header, as they
  // were.
  std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xa5');
  WriteBytes(file, bytes);
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndFreshStoreWorks) {
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"garbage bytes",
       [&] {
         // The loop has just removed the whole folder, so it must be made again before files are
         // written into it.
         fs::create_directories(file_.parent_path());
         std::string garbage;
         for (int i = 0; i < 200; ++i) garbage += "this is not a database " + std::to_string(i);
         WriteBytes(file_, garbage);
         WriteBytes(fs::path(file_.string() + "-wal"), "stale log");
       }},
      {"damaged table page", [&] { DamageTablePage(file_); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    // Starting from nothing keeps the broken file of the previous case out of the count below.
    fs::remove_all(folder_);
    damage();
    const std::string damagedBytes = ReadBytes(file_);
    console_.Clear();

    auto prefs = Open();
    const std::vector<fs::path> broken = BrokenFilesIn(file_.parent_path());
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(ReadBytes(broken[0]), damagedBytes);
    ASSERT_EQ(console_.messages().size(), 1u);
    const ConsoleMessage warning = console_.messages()[0];
    EXPECT_EQ(warning.channel, LogChannel::Warning);
    // The closing quote matters: the broken file's path begins with the store's path, so without
    // the quote the new name alone would satisfy this check.
    EXPECT_NE(warning.text.find(file_.string() + "\""), std::string::npos) << warning.text;
    EXPECT_NE(warning.text.find(broken[0].string()), std::string::npos) << warning.text;

    // "key.1" was written in the damaged page case. The new store starts empty and takes over
    // nothing from the damaged one.
    EXPECT_FALSE(prefs->HasKey("key.1"));
    prefs->SetInt("fresh", 1);
    ASSERT_TRUE(prefs->Flush());
    prefs.reset();
    EXPECT_EQ(Open()->GetInt("fresh"), 1);
    // Still the one warning from before: reopening the fresh store has nothing to report.
    EXPECT_EQ(console_.messages().size(), 1u);
  }
}

TEST_F(PlayerPrefsTest, MovingAsideKeepsCompanionsAndEveryEarlierBrokenFile) {
  fs::create_directories(file_.parent_path());
  // The two rounds usually fall within the same second, so a name made from the time alone would
  // collide and the second move could overwrite the first.
  for (const char* garbage : {"first garbage", "second garbage"}) {
    WriteBytes(file_, std::string(garbage) + std::string(600, '!'));
    WriteBytes(fs::path(file_.string() + "-wal"), garbage);
    // The returned store is destroyed at once, which closes the file before the next round
    // overwrites it.
    Open();
  }
  const std::vector<fs::path> broken = BrokenFilesIn(file_.parent_path());
  ASSERT_EQ(broken.size(), 2u);
  std::vector<std::string> logs;
  for (const fs::path& path : broken) logs.push_back(ReadBytes(path.string() + "-wal"));
  // Directory order is unspecified, so the logs are sorted before the comparison.
  std::sort(logs.begin(), logs.end());
  EXPECT_EQ(logs, (std::vector<std::string>{"first garbage", "second garbage"}));
}

// The log a store leaves when its process dies is replayed; a log that another store wrote is not:
// SQLite would replay it just the same and silently replace the values.
TEST_F(PlayerPrefsTest, OnlyTheStoresOwnLogIsReplayed) {
  const fs::path wal = file_.string() + "-wal";
  // A snapshot of a store whose process died with its last flush still in the log.
  auto snapshotOfKilledStore = [](const fs::path& file, int level) {
    // The store must stay open until both files are copied, because a clean close moves the log
    // into the database and removes it. It closes when the lambda returns, after the snapshot is
    // complete.
    auto prefs = PlayerPrefs::OpenFile(file);
    prefs->SetInt("Level", level);
    EXPECT_TRUE(prefs->Flush());
    const fs::path copy = file.string() + ".snapshot";
    fs::copy_file(file, copy);
    fs::copy_file(file.string() + "-wal", copy.string() + "-wal");
    EXPECT_GT(fs::file_size(copy.string() + "-wal"), 0u);
    return copy;
  };

  const fs::path own = snapshotOfKilledStore(file_, 5);
  // The snapshot replaces the cleanly closed store. File and log have to move together, as the log
  // is replayed only under the name that matches its database.
  fs::rename(own, file_);
  fs::rename(own.string() + "-wal", wal);
  console_.Clear();
  EXPECT_EQ(Open()->GetInt("Level", -1), 5);
  EXPECT_EQ(console_.messages().size(), 0u);
  EXPECT_TRUE(BrokenFilesIn(file_.parent_path()).empty());

  const fs::path other = snapshotOfKilledStore(folder_ / "other" / PlayerPrefs::kFileName, 0);
  ASSERT_FALSE(fs::exists(wal));  // closed cleanly, the store left no log
  // Taken after a clean close, so these bytes already contain level 5 without any log.
  const std::string storeBytes = ReadBytes(file_);
  const std::string foreignLog = ReadBytes(other.string() + "-wal");
  WriteBytes(wal, foreignLog);
  console_.Clear();
  auto prefs = Open();
  // Neither 5 from the store nor 0 from the foreign log may appear: the pair is moved aside and an
  // empty store takes its place.
  EXPECT_FALSE(prefs->HasKey("Level"));
  const std::vector<fs::path> broken = BrokenFilesIn(file_.parent_path());
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(ReadBytes(broken[0]), storeBytes);
  EXPECT_EQ(ReadBytes(broken[0].string() + "-wal"), foreignLog);
  ASSERT_EQ(console_.messages().size(), 1u);
  const ConsoleMessage warning = console_.messages()[0];
  EXPECT_EQ(warning.channel, LogChannel::Warning);
  EXPECT_NE(warning.text.find("belongs to another database"), std::string::npos) << warning.text;
  EXPECT_NE(warning.text.find(broken[0].string()), std::string::npos) << warning.text;
  // The store that was moved aside still holds its values, with the foreign log set apart.
  fs::remove(broken[0].string() + "-wal");
  EXPECT_EQ(PlayerPrefs::OpenFile(broken[0])->GetInt("Level", -1), 5);
}

// The parent of the requested path is a plain file, so no folder can be created there, whatever
// rights the test runs with.
TEST_F(PlayerPrefsTest, UncreatableFileFallsBackToMemory) {
  fs::create_directories(folder_);
  WriteBytes(folder_ / "plain-file", "x");
  const fs::path impossible = folder_ / "plain-file" / PlayerPrefs::kFileName;

  auto prefs = PlayerPrefs::OpenFile(impossible);
  EXPECT_EQ(console_.Count(LogChannel::Error, impossible.string()), 1);
  EXPECT_EQ(console_.Count(LogChannel::Warning), 0);
  // An empty path is how a caller can tell that the store lives in memory only.
  EXPECT_TRUE(prefs->file().empty());
  prefs->SetInt("a", 4);
  EXPECT_EQ(prefs->GetInt("a"), 4);
  // Flushing succeeds without a file and clears the pending state, so callers need no special case
  // for the fallback.
  EXPECT_TRUE(prefs->Flush());
  EXPECT_FALSE(prefs->HasPendingChanges());
}

// Sets an environment variable for one scope (nullptr unsets it) and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may become invalid once the variable
    // is set.
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }

 private:
  void Set(const char* value) {
    if (value != nullptr) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  // Empty when the variable was not set, which the destructor restores by unsetting it. A variable
  // that was set to an empty text is put back as such.
  std::optional<std::string> old_;
};

// An XDG_DATA_HOME that is empty or relative counts as unset, and the path under HOME is used.
// With neither variable the result is a relative path, which depends on the working directory.
TEST(PlayerPrefsDataDirTest, FollowsXdgRules) {
  struct Case {
    const char* dataHome;
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/data", "/home/u", "/data/rizuvizer"},
      {nullptr, "/home/u", "/home/u/.local/share/rizuvizer"},
      {"", "/home/u", "/home/u/.local/share/rizuvizer"},
      {"relative/data", "/home/u", "/home/u/.local/share/rizuvizer"},
      {nullptr, nullptr, "rizuvizer"},
  };
  for (const Case& c : cases) {
    ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(PlayerPrefs::DefaultDataDir(), c.expected)
        << (c.dataHome ? c.dataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

// The kill test: a child commits numbered batches until it is killed, the parent then opens what
// is left.
constexpr const char* kBatchKey = "batch";
constexpr int kKeysPerBatch = 40;
// Long texts make a commit span some twenty pages (a wider window for the kill to land in) and get
// the log checkpointed every few dozen batches.
constexpr std::size_t kTextLength = 2000;

// The number comes first so that texts of different batches differ: batch 7 gives "7" followed by
// 2000 letters.
std::string BatchText(int batch) { return std::to_string(batch) + std::string(kTextLength, 't'); }

// Every value derives from the batch number, so a mixture of two batches in the file shows up as a
// mismatch. One batch is 1 + 3 * 40 = 121 keys.
void WriteBatch(PlayerPrefs& prefs, int batch) {
  prefs.SetInt(kBatchKey, batch);
  for (int i = 0; i < kKeysPerBatch; ++i) {
    const std::string suffix = std::to_string(i);
    prefs.SetInt("int." + suffix, batch);
    prefs.SetFloat("float." + suffix, static_cast<float>(batch) + 0.25f);
    prefs.SetString("text." + suffix, BatchText(batch));
  }
}

// Stops at the first mismatch, so a torn batch gives one failure instead of up to 120.
void ExpectWholeBatch(const PlayerPrefs& prefs, int batch) {
  for (int i = 0; i < kKeysPerBatch; ++i) {
    const std::string suffix = std::to_string(i);
    ASSERT_EQ(prefs.GetInt("int." + suffix, -1), batch) << suffix;
    ASSERT_EQ(prefs.GetFloat("float." + suffix), static_cast<float>(batch) + 0.25f) << suffix;
    ASSERT_EQ(prefs.GetString("text." + suffix), BatchText(batch)) << suffix;
  }
}

// Written by rename so that a kill never leaves half a number.
void WriteMarker(const fs::path& marker, int batch) {
  const fs::path partial = marker.string() + ".partial";
  // The temporary stream is closed at the end of this statement, so the number is written out
  // before the rename puts it in place.
  std::ofstream(partial, std::ios::trunc) << batch;
  fs::rename(partial, marker);
}

// Returns -1 when there is no marker, because the failed read leaves the variable untouched.
int ReadMarker(const fs::path& marker) {
  int batch = -1;
  std::ifstream(marker) >> batch;
  return batch;
}

// Runs in the forked child. A thread of its own kills the process after the delay, so the kill
// lands wherever the writer happens to be: inside a commit, a checkpoint or between flushes. After
// every completed flush the marker names the batch.
[[noreturn]] void WriteBatchesUntilKilled(const fs::path& file, const fs::path& marker,
                                          int killAfterMs) {
  // Opening comes before the first marker, since it creates the folder that the marker is written
  // to.
  auto prefs = PlayerPrefs::OpenFile(file);
  int batch = prefs->GetInt(kBatchKey);
  // Written before the kill thread starts, so the parent finds a marker even if no flush
  // completes. It also catches up: if the last child committed batch 13 but its marker still said
  // 12, it now says 13.
  WriteMarker(marker, batch);
  std::thread([killAfterMs] {
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
    // SIGKILL cannot be handled and ends all threads, so no destructor runs and no closing flush
    // tidies the file.
    std::raise(SIGKILL);
  }).detach();
  for (;;) {
    WriteBatch(*prefs, ++batch);
    // Ends the child with an exit code instead of a signal, which fails the parent's
    // KilledBySignal check and so reveals a refused flush.
    if (!prefs->Flush()) std::_Exit(2);
    WriteMarker(marker, batch);
  }
}

using PlayerPrefsDeathTest = PlayerPrefsTest;

constexpr const char* kKillSeedVariable = "RV_PREFS_KILL_SEED";

// The seed of the kill times: the one in RV_PREFS_KILL_SEED (to repeat a failed run), else a
// fresh one. None when the variable holds something else than a number.
std::optional<std::uint32_t> KillSeed() {
  const char* given = std::getenv(kKillSeedVariable);
  if (given == nullptr) return std::random_device{}();
  std::uint32_t seed = 0;
  const char* end = given + std::strlen(given);
  const auto [last, error] = std::from_chars(given, end, seed);
  // Requires the whole text to be a number: "12x" stops at the x and is refused, as are an empty
  // text and 4294967296, which does not fit.
  if (error != std::errc() || last != end || last == given) return std::nullopt;
  return seed;
}

TEST_F(PlayerPrefsDeathTest, KilledWriterLeavesTheLastFlushedBatch) {
  const fs::path marker = folder_ / "last-flushed";
  const std::optional<std::uint32_t> seed = KillSeed();
  ASSERT_TRUE(seed) << kKillSeedVariable << " must be a decimal number below 2^32";
  std::printf("kill times from seed %u (repeat with %s=%u)\n", *seed, kKillSeedVariable, *seed);
  SCOPED_TRACE(std::string(kKillSeedVariable) + "=" + std::to_string(*seed));
  std::mt19937 killTimes(*seed);
  // The store and its marker are kept between rounds, so each child continues from the batch the
  // previous one left.
  int batch = 0;
  // Many short rounds: each kill has a small chance of landing inside a commit.
  for (int round = 0; round < 30; ++round) {
    // Gives 5 to 54 ms; a draw of 123 becomes 5 + 23 = 28.
    const int killAfterMs = 5 + static_cast<int>(killTimes() % 50);
    SCOPED_TRACE("round " + std::to_string(round) + ", kill after " + std::to_string(killAfterMs) +
                 " ms");
    // The writer runs in a forked process, so nothing it holds in memory reaches the parent; only
    // the store and the marker do.
    EXPECT_EXIT(WriteBatchesUntilKilled(file_, marker, killAfterMs),
                ::testing::KilledBySignal(SIGKILL), "");

    console_.Clear();
    // Scoped to the round, so the parent's connection is closed before the next fork. SQLite
    // connections must not be carried into a child.
    const auto prefs = Open();
    EXPECT_EQ(console_.messages().size(), 0u) << "the store did not open cleanly";
    const int lastCompleted = ReadMarker(marker);
    batch = prefs->GetInt(kBatchKey);
    // The batch in flight when the kill came may or may not have made it; nothing older is lost.
    EXPECT_GE(batch, lastCompleted);
    // With the marker at 12 the store may hold 12 or 13. It holds 13 when the kill fell after the
    // commit but before the marker was renamed.
    EXPECT_LE(batch, lastCompleted + 1);
    if (batch > 0) ExpectWholeBatch(*prefs, batch);
  }
  // Without this check the test would pass even if every child were killed before its first
  // commit.
  EXPECT_GT(batch, 0) << "no child ever completed a flush";
}

}  // namespace
}  // namespace rv
