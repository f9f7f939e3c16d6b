/*
 * Keeps a key-value record in memory and writes it to SQLite in batches. Setters change two maps,
 * one that reads use and one of writes still waiting, without touching the database; flush(),
 * endFrame() and the destructor then send the waiting writes in a single transaction. update()
 * instead takes the write lock first and refreshes the read map from the file, so a change that
 * depends on stored values starts from current ones. A failed transaction leaves the waiting
 * writes in place for the next attempt.
 */
#include "platform/save/SaveRecord.h"

#include <sqlite3.h>

#include <cassert>
#include <climits>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/save/RecordFile.h"
#include "platform/save/StoredValue.h"

namespace offroad {
namespace {

std::string entryCount(size_t count) {
  return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

}  // namespace

struct SaveRecord::Impl {
  // Held by reference and used as late as the destructor, so the log must outlive the record.
  Log& log;
  std::string path;
  // May be null when not even an in-memory database could be made; writes then live in `entries`
  // alone.
  RecordFile::Database db;
  bool isInMemory = true;
  std::string movedAsidePath;
  /// What reads see: the file as loaded at open, with every later write of this record applied.
  std::map<std::string, StoredValue> entries;
  /// Writes not yet committed, by key (the last value set wins).
  std::map<std::string, StoredValue> pending;
  /// Keys whose type mismatch has been logged.
  mutable std::set<std::string> warnedKeys;
  int busyTimeoutMs = kDefaultBusyTimeoutMs;
  /// Set when a commit ran out of time on another process's lock; later frames then only try the lock.
  bool isLockHeldElsewhere = false;
  /// The failure last logged, so a failure that repeats every frame is logged once; empty after a success.
  std::string lastFailure;
  /// True while update() runs its change.
  bool isUpdating = false;
  /// Why the file asked for is not written, for the player (see problem()); empty while it is.
  std::string problem;
  /// True when the file asked for could not be opened at all (the record lives in memory).
  bool isFallback = false;

  explicit Impl(Log& record) : log(record) {}

  // The insert succeeds just the first time for a key, so a getter called each frame logs a
  // mismatch once.
  void warnOnce(const std::string& key, const std::string& text) const {
    if (warnedKeys.insert(key).second) log.warning("save: key '" + key + "' " + text);
  }

  void set(const std::string& key, StoredValue value) {
    // A new value makes the old warning stale, so a later mismatch on this key is logged afresh.
    warnedKeys.erase(key);
    pending[key] = value;
    entries[key] = std::move(value);
  }

  /// BEGIN IMMEDIATE, waiting for another process's lock as commit() does.
  int begin(bool waitForLock);
  /// Inside a transaction: the file's entries replace this run's copy, except keys with pending writes.
  int reload();
  /// Inside a transaction: every pending entry written.
  int writePending();
  /// Commits the open transaction when `rc` is SQLITE_OK; else (or when the commit fails) rolls back and
  /// reports. True when the pending entries reached the file.
  bool finish(int rc);
  bool commit(bool waitForLock);
  void reportFailure(const std::string& reason, int rc);
};

int SaveRecord::Impl::begin(bool waitForLock) {
  sqlite3* connection = db.get();
  // After a lock timeout, endFrame() passes false and gets a timeout of 0, so a frame fails at
  // once instead of stalling; flush(), update() and the destructor still wait the full time.
  sqlite3_busy_timeout(connection, waitForLock || !isLockHeldElsewhere ? busyTimeoutMs : 0);
  // IMMEDIATE takes the write lock up front, so no other process can write between reload() and
  // writePending().
  return sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
}

int SaveRecord::Impl::reload() {
  // Read into a local map first, so a read that fails halfway leaves `entries` untouched.
  std::map<std::string, StoredValue> stored;
  const int rc = RecordFile::readEntries(db.get(), stored);
  if (rc != SQLITE_OK) return rc;
  for (auto& [key, value] : stored) {
    // With 10 in the file and a pending 12, reads stay at 12 and writePending() then stores 12.
    if (pending.count(key)) continue;  // this run's own later write
    if (value.kind == StoredValue::Kind::Other)
      warnOnce(key, "holds " + value.otherDescription + ", neither integer nor text; it reads as 0 or empty text");
    entries[key] = std::move(value);
  }
  return SQLITE_OK;
}

int SaveRecord::Impl::writePending() {
  sqlite3* connection = db.get();
  sqlite3_stmt* insert = nullptr;
  int rc = sqlite3_prepare_v2(connection, "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)", -1,
                              &insert, nullptr);
  // A failed prepare skips the loop, and finalizing the null statement below does nothing. Entries
  // stay in `pending` here because the transaction can still be rolled back; finish() clears them
  // after COMMIT.
  for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it) {
    const StoredValue& value = it->second;
    // SQLITE_STATIC makes SQLite use the bytes without copying them, so `pending` must not change
    // until the step is done.
    sqlite3_bind_text(insert, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
    if (value.kind == StoredValue::Kind::Int)
      sqlite3_bind_int64(insert, 2, value.intValue);
    else
      sqlite3_bind_text(insert, 2, value.textValue.data(), static_cast<int>(value.textValue.size()),
                        SQLITE_STATIC);
    rc = sqlite3_step(insert);
    // A finished insert returns SQLITE_DONE, while the loop condition and finish() test for
    // SQLITE_OK.
    rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    // SQLite refuses new bindings on a stepped statement until it is reset.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  return rc;
}

bool SaveRecord::Impl::finish(int rc) {
  sqlite3* connection = db.get();
  if (rc == SQLITE_OK) rc = sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // Copied before the ROLLBACK, which would overwrite the connection's message.
    const std::string reason = sqlite3_errmsg(connection);
    // Autocommit is on when BEGIN itself failed or SQLite already rolled back; there is then no
    // transaction to end.
    if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    reportFailure(reason, rc);
    return false;
  }
  // A non-empty lastFailure means this commit ends a run of failures. In fallback mode `problem`
  // stays, since the file that was asked for is still not being written.
  if (!lastFailure.empty()) {
    log.info("save: wrote " + entryCount(pending.size()) + " to " + path + " after the earlier failure");
    if (!isFallback) {
      problem.clear();
      log.notice("Progress is being saved again");
    }
  }
  pending.clear();
  lastFailure.clear();
  isLockHeldElsewhere = false;
  return true;
}

bool SaveRecord::Impl::commit(bool waitForLock) {
  assert(!isUpdating && "a change inside update() commits with it");
  if (pending.empty()) return true;
  if (!db) {
    // `entries` keeps the values for reads; clearing just stops the queue from growing.
    pending.clear();
    return true;
  }
  int rc = begin(waitForLock);
  if (rc == SQLITE_OK) rc = writePending();
  return finish(rc);
}

void SaveRecord::Impl::reportFailure(const std::string& reason, int rc) {
  // Extended codes carry the primary code in the low byte: SQLITE_BUSY_RECOVERY is 261, and 261 &
  // 0xff is 5, SQLITE_BUSY.
  const int primary = rc & 0xff;
  // Set before the repeat check below, so a failure that is not logged again still shortens the
  // wait of later frames.
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) isLockHeldElsewhere = true;
  if (reason == lastFailure) return;
  lastFailure = reason;
  log.error("save: could not write " + entryCount(pending.size()) + " to " + path + " (" + reason +
            "); the record on disk is unchanged and the writes will be tried again");
  if (!isFallback) {
    problem = "could not write to " + path + " (" + reason + ")";
    log.notice("Progress cannot be saved: " + problem + "; the game keeps trying");
  }
}

SaveRecord::SaveRecord(const std::string& path, Log& log) : impl_(std::make_unique<Impl>(log)) {
  impl_->path = path;
  RecordFile::Opened opened = RecordFile::open(path, impl_->busyTimeoutMs, log);
  impl_->db = std::move(opened.db);
  impl_->isInMemory = opened.isInMemory;
  impl_->movedAsidePath = std::move(opened.movedAsidePath);
  impl_->entries = std::move(opened.entries);
  impl_->problem = std::move(opened.problem);
  // Must follow the move of `problem`: at this point a non-empty text can only come from open(),
  // not from a failed commit.
  impl_->isFallback = !impl_->problem.empty();
  for (const auto& [key, value] : impl_->entries) {
    if (value.kind == StoredValue::Kind::Other)
      impl_->warnOnce(key,
                      "holds " + value.otherDescription +
                          ", neither integer nor text; it reads as 0 or empty text until the game sets it");
  }
}

SaveRecord::~SaveRecord() {
  // The last chance to write, so it waits for the lock even if earlier frames had stopped waiting.
  if (impl_->commit(true)) return;
  impl_->log.error("save: " + entryCount(impl_->pending.size()) + " of this run could not be written to " +
                   impl_->path + " before the record closed, and are lost");
}

// A missing key and a stored 0 both give 0; hasKey() tells them apart. Integers are stored with 64
// bits, so 3000000000 is reported and read as 0 rather than cut down to a wrong number.
int SaveRecord::getInt(const std::string& key) const {
  const auto it = impl_->entries.find(key);
  if (it == impl_->entries.end()) return 0;
  const StoredValue& value = it->second;
  switch (value.kind) {
    case StoredValue::Kind::Int:
      if (value.intValue < INT_MIN || value.intValue > INT_MAX) {
        impl_->warnOnce(key,
                        "holds " + std::to_string(value.intValue) + ", outside the 32-bit range, read as 0");
        return 0;
      }
      return static_cast<int>(value.intValue);
    case StoredValue::Kind::Text:
      impl_->warnOnce(key, "holds text, read as 0");
      return 0;
    case StoredValue::Kind::Other:
      impl_->warnOnce(key, "holds " + value.otherDescription + ", read as 0");
      return 0;
  }
  return 0;
}

void SaveRecord::setInt(const std::string& key, int value) {
  impl_->set(key, StoredValue::ofInt(value));
}

std::string SaveRecord::getString(const std::string& key) const {
  const auto it = impl_->entries.find(key);
  if (it == impl_->entries.end()) return {};
  const StoredValue& value = it->second;
  switch (value.kind) {
    case StoredValue::Kind::Text:
      return value.textValue;
    case StoredValue::Kind::Int:
      impl_->warnOnce(key, "holds an integer, read as empty text");
      return {};
    case StoredValue::Kind::Other:
      impl_->warnOnce(key, "holds " + value.otherDescription + ", read as empty text");
      return {};
  }
  return {};
}

void SaveRecord::setString(const std::string& key, const std::string& value) {
  impl_->set(key, StoredValue::ofText(value));
}

bool SaveRecord::hasKey(const std::string& key) const {
  return impl_->entries.count(key) > 0;
}

int SaveRecord::addInt(const std::string& key, int delta) {
  // Summed in 64 bits so the addition cannot overflow: 2147483647 + 1 gives 2147483648, which is
  // clamped back to 2147483647. A key holding text counts as 0 and is replaced by the result.
  const long long sum = static_cast<long long>(getInt(key)) + delta;
  const int value = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
  if (value != sum)
    impl_->log.warning("save: key '" + key + "' would reach " + std::to_string(sum) +
                       ", beyond what the record holds; it stays at " + std::to_string(value));
  setInt(key, value);
  return value;
}

// Runs `change` exactly once on each path, and earlier pending writes are committed along with it.
// False means the change is in memory but not yet in the file; calling again with the same change
// would apply it twice, so an addInt() of 5 would add 10.
bool SaveRecord::update(const std::function<void(SaveRecord&)>& change) {
  Impl& m = *impl_;
  assert(!m.isUpdating && "update() inside update()");
  auto run = [&] {
    // Makes the assert in commit() catch a flush() or endFrame() called from inside the change,
    // which would try to begin a second transaction.
    m.isUpdating = true;
    change(*this);
    m.isUpdating = false;
  };
  if (!m.db) {
    run();
    m.pending.clear();
    return true;
  }
  int rc = m.begin(true);
  if (rc == SQLITE_OK) rc = m.reload();
  if (rc != SQLITE_OK) {
    // Not locked, or not read: the change applies to this run's copy and is written later, as plain writes are.
    run();
    // `rc` is an error here, so this rolls back any open transaction, reports the failure and
    // leaves the change pending.
    return m.finish(rc);
  }
  run();
  return m.finish(m.writePending());
}

bool SaveRecord::flush() {
  return impl_->commit(true);
}

// The result can be dropped because finish() has reported a failure and the writes stay pending
// for the next frame.
void SaveRecord::endFrame() {
  impl_->commit(false);
}

bool SaveRecord::hasPendingWrites() const {
  return !impl_->pending.empty();
}

// Reads go on returning the discarded values, because `entries` is not rolled back.
void SaveRecord::discardPendingWrites() {
  impl_->pending.clear();
}

// Sorted by key, as the map is. Values that are neither integer nor text are left out, and
// integers skip the range check of getInt().
std::vector<SaveRecord::Entry> SaveRecord::entries() const {
  std::vector<Entry> result;
  result.reserve(impl_->entries.size());
  for (const auto& [key, value] : impl_->entries) {
    if (value.kind == StoredValue::Kind::Int) result.push_back({key, true, value.intValue, {}});
    if (value.kind == StoredValue::Kind::Text) result.push_back({key, false, 0, value.textValue});
  }
  return result;
}

const std::string& SaveRecord::path() const {
  return impl_->path;
}

bool SaveRecord::isInMemory() const {
  return impl_->isInMemory;
}

const std::string& SaveRecord::problem() const {
  return impl_->problem;
}

const std::string& SaveRecord::movedAsidePath() const {
  return impl_->movedAsidePath;
}

// Asks the connection itself, so the answer is what SQLite really applies; an in-memory database,
// for one, does not use the DELETE journal. Without a connection the defaults are returned.
SaveRecord::Durability SaveRecord::durability() const {
  Durability d;
  sqlite3* connection = impl_->db.get();
  if (!connection) return d;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(connection, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    if (const unsigned char* mode = sqlite3_column_text(stmt, 0)) d.journalMode = reinterpret_cast<const char*>(mode);
  sqlite3_finalize(stmt);
  stmt = nullptr;
  if (sqlite3_prepare_v2(connection, "PRAGMA synchronous", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    d.synchronous = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  return d;
}

void SaveRecord::setBusyTimeoutMs(int milliseconds) {
  // Takes effect at the next begin(), which sets the timeout each time. A negative value becomes
  // 0, meaning no wait.
  impl_->busyTimeoutMs = milliseconds < 0 ? 0 : milliseconds;
}

}  // namespace offroad
