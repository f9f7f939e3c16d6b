#include "platform/save/RecordFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <strings.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/core/Log.h"

namespace offroad {
namespace {

// Text and integer values only; the key's default (binary) collation keeps keys case-sensitive.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";

constexpr const char* kMemoryOnly = "; progress of this run is kept in memory only";

enum class Outcome {
  Ready,       // checked, table in place, entries loaded
  Unreadable,  // not a record we can read: to be moved aside
  Unusable,    // cannot be opened or is locked: to be left alone
};

struct Attempt {
  Outcome outcome = Outcome::Ready;
  std::string reason;
  RecordFile::Database db;
  std::map<std::string, StoredValue> entries;
};

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  /// SQLITE_OK after a good prepare, else the prepare's error.
  int prepared() const { return rc_; }
  int step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

bool isCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Each of these records why the attempt failed and returns false.
bool fail(Attempt& attempt, int rc) {
  attempt.outcome = isCorruption(rc) ? Outcome::Unreadable : Outcome::Unusable;
  attempt.reason = attempt.db ? sqlite3_errmsg(attempt.db.get()) : sqlite3_errstr(rc);
  if (attempt.db && !sqlite3_get_autocommit(attempt.db.get()))
    sqlite3_exec(attempt.db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool unreadable(Attempt& attempt, std::string reason) {
  attempt.outcome = Outcome::Unreadable;
  attempt.reason = std::move(reason);
  sqlite3_exec(attempt.db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

void configure(sqlite3* db, int busyTimeoutMs) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  // A record edited by hand must not be able to run anything but plain reads and writes of its table.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // What a commit that is cut short by a crash relies on: a rollback journal on disk, and every commit on
  // disk before it returns. A torn commit is then rolled back by the next open, never read half-written.
  sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

// Every statement of the open steps is finished before the next step: a statement left unfinished would
// keep its read lock past COMMIT, and taking the write lock on top of it can deadlock with another process.
bool checkIntegrity(Attempt& attempt) {
  Statement check(attempt.db.get(), "PRAGMA integrity_check(1)");
  if (check.prepared() != SQLITE_OK) return fail(attempt, check.prepared());
  if (int rc = check.step(); rc != SQLITE_ROW) return fail(attempt, rc);
  std::string verdict = columnText(check.get(), 0);
  if (verdict == "ok") return true;
  // The check's report spans lines ("*** in database main ***" then the fault); the log wants one.
  for (char& c : verdict)
    if (c == '\n') c = ' ';
  return unreadable(attempt, "integrity check failed: " + verdict);
}

// Inside the open read transaction: a table of entries in place, or an empty database to create one in.
// Anything else is unreadable.
enum class Schema { Ours, Empty };

bool inspectSchema(Attempt& attempt, Schema& schema) {
  sqlite3* db = attempt.db.get();
  Statement objects(db,
                    "SELECT count(*), sum(lower(name) = 'entries' AND type = 'table') FROM sqlite_schema");
  if (objects.prepared() != SQLITE_OK) return fail(attempt, objects.prepared());
  if (int rc = objects.step(); rc != SQLITE_ROW) return fail(attempt, rc);
  const long long objectCount = sqlite3_column_int64(objects.get(), 0);
  const long long tableCount = sqlite3_column_int64(objects.get(), 1);
  if (objectCount == 0) {
    schema = Schema::Empty;
    return true;
  }
  if (tableCount == 0) return unreadable(attempt, "it holds no table of entries");

  Statement columns(db, "PRAGMA table_info(entries)");
  if (columns.prepared() != SQLITE_OK) return fail(attempt, columns.prepared());
  int count = 0;
  bool hasKey = false;
  bool hasValue = false;
  int rc;
  while ((rc = columns.step()) == SQLITE_ROW) {
    ++count;
    const std::string name = columnText(columns.get(), 1);
    const bool isPrimaryKey = sqlite3_column_int(columns.get(), 5) == 1;
    hasKey = hasKey || (strcasecmp(name.c_str(), "key") == 0 && isPrimaryKey);
    hasValue = hasValue || (strcasecmp(name.c_str(), "value") == 0 && !isPrimaryKey);
  }
  if (rc != SQLITE_DONE) return fail(attempt, rc);
  if (count != 2 || !hasKey || !hasValue)
    return unreadable(attempt, "its table of entries is not (key primary key, value)");
  schema = Schema::Ours;
  return true;
}

bool loadEntries(Attempt& attempt) {
  if (int rc = RecordFile::readEntries(attempt.db.get(), attempt.entries); rc != SQLITE_OK) return fail(attempt, rc);
  return true;
}

bool createTable(Attempt& attempt) {
  sqlite3* db = attempt.db.get();
  for (const char* sql : {"BEGIN IMMEDIATE", kCreateTable, "COMMIT"}) {
    if (int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) return fail(attempt, rc);
  }
  return true;
}

// Opens `name`, checks it and loads it, all in one read transaction so the check and the entries agree.
bool openAndLoad(Attempt& attempt, const std::string& name, int busyTimeoutMs) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(
      name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  attempt.db.reset(db);
  if (opened != SQLITE_OK) return fail(attempt, opened);
  configure(db, busyTimeoutMs);

  for (int round = 0; round < 2; ++round) {
    if (int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr); rc != SQLITE_OK)
      return fail(attempt, rc);
    Schema schema = Schema::Empty;
    if (!checkIntegrity(attempt) || !inspectSchema(attempt, schema)) return false;
    if (schema == Schema::Ours && !loadEntries(attempt)) return false;
    if (int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK)
      return fail(attempt, rc);
    if (schema == Schema::Ours) return true;
    // An empty database (a new or zero-length file): create the table, then check and load once more,
    // since another process may have created it and written to it in between.
    if (!createTable(attempt)) return false;
  }
  attempt.outcome = Outcome::Unusable;
  attempt.reason = "the table of entries could not be created";
  return false;
}

Attempt attemptOpen(const std::string& name, int busyTimeoutMs) {
  Attempt attempt;
  openAndLoad(attempt, name, busyTimeoutMs);
  return attempt;
}

bool hasDatabaseHeader(const std::string& path) {
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: the file's first 16 bytes
  char header[sizeof kMagic] = {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return true;  // let SQLite say why it cannot be read
  const size_t count = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  return count == sizeof header && std::memcmp(header, kMagic, sizeof kMagic) == 0;
}

bool renameNoReplace(const std::string& from, const std::string& to) {
#ifdef __linux__
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  struct stat existing {};
  if (::stat(to.c_str(), &existing) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves `path` and any journal files of it to the first free aside name. False with `error` set when the
// main file could not be moved.
bool moveAside(const std::string& path, long long now, std::string& aside, std::string& error, Log& log) {
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    const std::string candidate = RecordFile::asideName(path, now, attempt);
    if (renameNoReplace(path, candidate)) {
      aside = candidate;
      // A journal left beside the fresh record would be taken for its own; it goes with the file it belongs
      // to.
      for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        struct stat companion {};
        if (::stat((path + suffix).c_str(), &companion) != 0) continue;
        if (!renameNoReplace(path + suffix, candidate + suffix))
          log.warning("save: could not move " + path + suffix + " to " + candidate + suffix + " (" +
                      std::strerror(errno) + ")");
      }
      return true;
    }
    if (errno != EEXIST) break;
  }
  error = std::strerror(errno);
  return false;
}

RecordFile::Opened inMemory(int busyTimeoutMs, Log& log, std::string movedAside) {
  Attempt attempt = attemptOpen(":memory:", busyTimeoutMs);
  RecordFile::Opened opened;
  opened.movedAsidePath = std::move(movedAside);
  if (attempt.outcome == Outcome::Ready) {
    opened.db = std::move(attempt.db);
  } else {
    log.error("save: cannot make an in-memory record (" + attempt.reason +
              "); writes are kept until the game ends");
  }
  return opened;
}

// A record file that cannot be used: the diagnostic, the player's notice, and a record in memory.
RecordFile::Opened cannotSave(int busyTimeoutMs, Log& log, const std::string& diagnostic,
                              const std::string& problem, std::string movedAside = {}) {
  log.error("save: " + diagnostic + kMemoryOnly);
  log.notice("Progress cannot be saved: " + problem);
  RecordFile::Opened opened = inMemory(busyTimeoutMs, log, std::move(movedAside));
  opened.problem = problem;
  return opened;
}

RecordFile::Opened ready(Attempt& attempt, std::string movedAside) {
  RecordFile::Opened opened;
  opened.db = std::move(attempt.db);
  opened.isInMemory = false;
  opened.movedAsidePath = std::move(movedAside);
  opened.entries = std::move(attempt.entries);
  return opened;
}

}  // namespace

int RecordFile::readEntries(sqlite3* db, std::map<std::string, StoredValue>& entries) {
  // Text keys come last, so a key that a hand edit also stored as binary data reads as the text one.
  Statement rows(db, "SELECT key, value FROM entries ORDER BY typeof(key) = 'text'");
  if (rows.prepared() != SQLITE_OK) return rows.prepared();
  int rc;
  while ((rc = rows.step()) == SQLITE_ROW) {
    if (sqlite3_column_type(rows.get(), 0) == SQLITE_NULL) continue;
    std::string key = columnText(rows.get(), 0);
    StoredValue value;
    switch (sqlite3_column_type(rows.get(), 1)) {
      case SQLITE_INTEGER:
        value = StoredValue::ofInt(sqlite3_column_int64(rows.get(), 1));
        break;
      case SQLITE_TEXT:
        value = StoredValue::ofText(columnText(rows.get(), 1));
        break;
      case SQLITE_FLOAT:
        value = {StoredValue::Kind::Other, 0, {}, "a real number"};
        break;
      case SQLITE_BLOB:
        value = {StoredValue::Kind::Other, 0, {}, "binary data"};
        break;
      default:
        value = {StoredValue::Kind::Other, 0, {}, "no value"};
        break;
    }
    entries[std::move(key)] = std::move(value);
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void RecordFile::Closer::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

std::string RecordFile::asideName(const std::string& path, long long when, int attempt) {
  const std::time_t time = static_cast<std::time_t>(when);
  std::tm local{};
  localtime_r(&time, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = path + ".corrupt-" + stamp;
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name;
}

RecordFile::Opened RecordFile::open(const std::string& path, int busyTimeoutMs, Log& log) {
  return open(path, busyTimeoutMs, log, static_cast<long long>(std::time(nullptr)));
}

RecordFile::Opened RecordFile::open(const std::string& path, int busyTimeoutMs, Log& log, long long now) {
  if (path.empty() || path == ":memory:") return inMemory(busyTimeoutMs, log, {});
  // SQLite may read a name starting with "file:" as a URI with options; ours is always a plain file name.
  const std::string name = path.rfind("file:", 0) == 0 ? "./" + path : path;

  struct stat before {};
  const bool existed = ::stat(path.c_str(), &before) == 0;
  if (existed && !S_ISREG(before.st_mode)) {
    return cannotSave(busyTimeoutMs, log, path + " is not a regular file",
                      path + (S_ISDIR(before.st_mode) ? " is a folder, not a file" : " is not a regular file"));
  }
  if (!existed) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
      return cannotSave(busyTimeoutMs, log,
                        "cannot create the record " + path + ": the folder " + folder.string() + " does not exist",
                        "the folder " + folder.string() + " does not exist");
    }
  }

  Attempt attempt;
  if (existed && before.st_size > 0 && !hasDatabaseHeader(path)) {
    // Checked before SQLite sees the file, which would otherwise delete a journal lying beside it.
    attempt.outcome = Outcome::Unreadable;
    attempt.reason = "file is not a database";
  } else {
    attempt = attemptOpen(name, busyTimeoutMs);
  }
  if (attempt.outcome == Outcome::Unreadable) {
    attempt.db.reset();
    // Another process that found the same unreadable file may have moved it and made a fresh one already.
    struct stat now {};
    if (existed && ::stat(path.c_str(), &now) == 0 &&
        (now.st_ino != before.st_ino || now.st_dev != before.st_dev))
      attempt = attemptOpen(name, busyTimeoutMs);
  }
  if (attempt.outcome == Outcome::Ready) return ready(attempt, {});
  if (attempt.outcome == Outcome::Unusable) {
    return cannotSave(busyTimeoutMs, log, "cannot open the record " + path + " (" + attempt.reason + ")",
                      path + " cannot be opened (" + attempt.reason + ")");
  }

  attempt.db.reset();
  std::string aside;
  std::string moveError;
  if (!moveAside(path, now, aside, moveError, log)) {
    return cannotSave(busyTimeoutMs, log,
                      path + " is not a readable record (" + attempt.reason + ") and could not be moved aside (" +
                          moveError + "); the file is left as it is",
                      "your saved progress in " + path + " could not be read, and could not be set aside (" +
                          moveError + "); the file is left as it is");
  }
  Attempt fresh = attemptOpen(name, busyTimeoutMs);
  if (fresh.outcome != Outcome::Ready) {
    log.notice("Your saved progress could not be read; it was kept as " + aside);
    return cannotSave(busyTimeoutMs, log,
                      "moved unreadable file " + path + " (" + attempt.reason + ") to " + aside +
                          ", but cannot create a fresh record there (" + fresh.reason + ")",
                      "a new record cannot be made at " + path + " (" + fresh.reason + ")", aside);
  }
  log.warning("save: moved unreadable file " + path + " (" + attempt.reason + ") to " + aside +
              "; starting a fresh record");
  log.notice("Your saved progress could not be read; it was kept as " + aside + " and a new record was started");
  return ready(fresh, aside);
}

}  // namespace offroad
