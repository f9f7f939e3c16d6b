#pragma once
// The saved game record: integer and text entries by exact, case-sensitive key, on SQLite. An empty path
// or ":memory:" keeps the record in memory (tests).
//
// Durability: every write is visible to later reads at once and reaches the disk at the end of its frame
// (endFrame, one transaction); flush() writes at once and returns when the data is on disk. A write that
// fails leaves the previous record whole. An unreadable file is moved aside (renamed with a ".corrupt"
// suffix and the time, never deleted) and the player starts with a fresh record; the log says where the old
// file went. Two processes on one file are serialised by SQLite's locking.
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
    long long intValue;
    std::string textValue;
  };

  /// Opens or creates the record; never fails (see above). `log` must outlive the record.
  SaveRecord(const std::string& path, Log& log);
  ~SaveRecord();
  SaveRecord(const SaveRecord&) = delete;
  SaveRecord& operator=(const SaveRecord&) = delete;

  /// The stored integer, or 0 when absent (or held as text, which is logged once).
  int getInt(const std::string& key) const;
  void setInt(const std::string& key, int value);
  /// The stored text, or empty when absent (or held as an integer, which is logged once).
  std::string getString(const std::string& key) const;
  void setString(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key) const;
  /// Writes pending entries now and waits until they are on disk.
  void flush();
  /// Commits this frame's writes (the engine calls it at the end of every frame).
  void endFrame();

  /// Every entry, sorted by key.
  std::vector<Entry> entries() const;
  const std::string& path() const;
  /// Where an unreadable file was moved at open, or empty.
  const std::string& movedAsidePath() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace offroad
