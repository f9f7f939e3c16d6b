#pragma once
// Opening the SQLite file behind a SaveRecord: checks that it is a readable record, moves an unreadable one
// aside (renamed, never deleted), creates a missing one and falls back to an in-memory database when the
// file cannot be used at all. Every outcome other than a plain open is logged with the prefix "save: ", and
// what the player must know (progress set aside, progress that cannot be saved) also as a notice.
#include <map>
#include <memory>
#include <string>

#include "platform/save/StoredValue.h"

struct sqlite3;

namespace offroad {

class Log;

class RecordFile {
 public:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  using Database = std::unique_ptr<sqlite3, Closer>;

  struct Opened {
    /// The connection, configured (busy timeout, synchronous=FULL) with the table of entries in place.
    /// Null only when SQLite could not even make an in-memory database.
    Database db;
    /// True for an in-memory path and for the fallback after a file that could not be opened.
    bool isInMemory = true;
    /// Where an unreadable file was moved, or empty.
    std::string movedAsidePath;
    /// Why a record file that was asked for cannot be written (the record then lives in memory), in words
    /// for the player; empty when it can, and for an in-memory path.
    std::string problem;
    /// Every entry the file held at open, by key.
    std::map<std::string, StoredValue> entries;
  };

  /// `path` empty or ":memory:" opens an in-memory database. Never fails; see the header comment.
  static Opened open(const std::string& path, int busyTimeoutMs, Log& log);
  /// The same, with `now` (seconds since the epoch) as the time that names an unreadable file set aside.
  static Opened open(const std::string& path, int busyTimeoutMs, Log& log, long long now);

  /// Reads every entry of an open record into `entries` (replacing those of the same key). SQLITE_OK, or
  /// the error that stopped the read.
  static int readEntries(sqlite3* db, std::map<std::string, StoredValue>& entries);

  /// The name an unreadable file at `path` is moved to at local time `when`:
  /// "<path>.corrupt-YYYYmmdd-HHMMSS", then "-2", "-3"… for `attempt` 1, 2, 3…
  static std::string asideName(const std::string& path, long long when, int attempt);
};

}  // namespace offroad
