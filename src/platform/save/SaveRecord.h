#pragma once
// The saved game record: integer and text entries by exact, case-sensitive key, on SQLite. An empty path
// or ":memory:" keeps the record in memory (tests).
//
// Durability: every write is visible to later reads at once and reaches the disk at the end of its frame
// (endFrame, one transaction); flush() writes at once and returns when the data is on disk. A write that
// fails leaves the previous record whole and stays pending for the next endFrame or flush. An unreadable
// file is moved aside (renamed with a ".corrupt" suffix and the time, never deleted) and the player starts
// with a fresh record; the log says where the old file went. A file that cannot be opened at all (missing
// folder, locked for longer than the busy timeout, not a regular file) is left untouched and the record
// lives in memory for this run.
//
// Two processes on one file are serialised by SQLite's locking. A commit writes only the keys this record
// set since its last commit, so entries written by another process are never overwritten unless this one
// sets them too; reads come from the copy loaded at open (refreshed by update()) and do not see another
// process's later writes. A change computed from a value already stored (a reward added to the balance, a
// price taken from it) goes through update(), which re-reads the file inside the write transaction, so two
// processes never lose each other's change.
//
// Every diagnostic goes to the log with the prefix "save: "; what the player must know (progress set aside,
// progress that cannot be saved, saved again) is also logged as a notice, which the window shows on screen.
// Single thread only (the engine's main thread).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace offroad {

class Log;

class SaveRecord {
 public:
  struct Entry {
    std::string key;
    bool isInt;
    /// The stored integer when isInt; a file edited by hand may hold one outside the 32-bit range.
    long long intValue;
    std::string textValue;
  };

  /// How long a commit waits for another process's lock before it fails, in milliseconds.
  static constexpr int kDefaultBusyTimeoutMs = 3000;

  /// Opens or creates the record; never fails (see above). `log` must outlive the record.
  SaveRecord(const std::string& path, Log& log);
  /// Commits what is still pending, waiting for locks as flush() does.
  ~SaveRecord();
  SaveRecord(const SaveRecord&) = delete;
  SaveRecord& operator=(const SaveRecord&) = delete;

  /// The stored integer, or 0 when absent (or held as text or outside the 32-bit range; logged once per key).
  int getInt(const std::string& key) const;
  void setInt(const std::string& key, int value);
  /// The stored text, or empty when absent (or held as an integer, which is logged once per key).
  std::string getString(const std::string& key) const;
  void setString(const std::string& key, const std::string& value);
  /// True when the key holds a value of either type.
  bool hasKey(const std::string& key) const;
  /// Adds `delta` to the integer under `key` (absent or unreadable reads as 0) and returns the new value,
  /// saturating at INT_MIN..INT_MAX instead of wrapping; a sum cut at a limit is logged. Atomic with respect
  /// to other processes only inside update().
  int addInt(const std::string& key, int delta);

  /// One read-modify-write of the record, atomic across processes. Inside one write transaction on the file
  /// (BEGIN IMMEDIATE), the entries are first re-read from the file (this run's uncommitted writes stay on
  /// top), then `change` reads and writes through this record as usual, then its writes and any still pending
  /// commit together and are on disk when update() returns true. When the file cannot be locked or written
  /// (logged), `change` still runs on this run's copy, its writes stay pending as plain writes do, and the
  /// result is false. An in-memory record just runs `change`. `change` must not call update() or flush().
  ///
  /// Level complete:
  ///   record.update([&](SaveRecord& r) {
  ///     r.setInt(save_keys::unlockKey(level + 1), 1);
  ///     r.addInt(save_keys::kEarnedCash, reward);
  ///   });
  /// A purchase tests the balance as the file holds it now, in the same transaction as it pays:
  ///   bool bought = false;
  ///   record.update([&](SaveRecord& r) {
  ///     if (r.getInt(save_keys::kEarnedCash) < price) return;
  ///     r.addInt(save_keys::kEarnedCash, -price);
  ///     r.setString(save_keys::ownershipKey(index), "Sold");
  ///     bought = true;
  ///   });
  bool update(const std::function<void(SaveRecord&)>& change);

  /// Writes pending entries now and returns when they are on disk. False when the commit failed (logged;
  /// the entries stay pending). The game ignores the result; the save command reports it.
  bool flush();
  /// Commits this frame's writes (the engine calls it at the end of every frame). After a commit that
  /// failed on another process's lock, later frames only try the lock without waiting, so a long-held
  /// lock stalls the game once, not every frame; flush() always waits.
  void endFrame();
  /// True while some writes have not reached the file.
  bool hasPendingWrites() const;
  /// Gives up the writes that have not reached the file (reads still see them), so nothing is written
  /// later; for a tool that has reported a failed flush.
  void discardPendingWrites();

  /// Every integer and text entry, sorted by key (byte order).
  std::vector<Entry> entries() const;
  const std::string& path() const;
  /// True when nothing reaches a file: an in-memory path, or a file that could not be opened.
  bool isInMemory() const;
  /// Where an unreadable file was moved at open, or empty.
  const std::string& movedAsidePath() const;
  /// Why this run's progress is not reaching the file asked for, in words for the player ("the folder
  /// /x does not exist", "could not write to /x/record.db (disk is full)"); empty while it is (and for an
  /// in-memory path, which was asked for). Set at open or by the last failed commit, cleared by the next good one.
  const std::string& problem() const;
  /// The crash-safety settings of the record's connection: the journal mode ("delete": a rollback journal
  /// on disk; "memory" for an in-memory record) and the synchronous level (2, FULL: a commit is on disk when
  /// it returns). Empty and 0 when there is no connection.
  struct Durability {
    std::string journalMode;
    int synchronous = 0;
  };
  Durability durability() const;
  /// Changes the time a commit waits for another process's lock (milliseconds, >= 0).
  void setBusyTimeoutMs(int milliseconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace offroad
