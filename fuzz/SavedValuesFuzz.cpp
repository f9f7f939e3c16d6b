// Fuzz target: reading the values of a saved record, as a player's hand edit may have left them. The input
// is a list of entries, each a key and a value of any SQLite type:
//   [key length][key bytes][type: 0 integer (8 bytes), 1 text, 2 real (8 bytes), 3 binary, 4 null]
//   [for text and binary: length byte, bytes]
// They are stored in a record file without the game's type check; the record must open it without moving
// it aside, read integers in the 32-bit range and text exactly, read everything else as absent values,
// and list only integers and text.
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/save/SaveRecord.h"

namespace {

struct Value {
  int type = 4;
  long long integer = 0;
  double real = 0;
  std::string bytes;
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string bytes(size_t n) {
    n = std::min(n, size_ - at_);
    std::string s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return s;
  }
  template <class T>
  T raw() {
    T v{};
    const std::string b = bytes(sizeof v);
    std::memcpy(&v, b.data(), b.size());
    return v;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

const std::string& recordPath() {
  static const std::string path = [] {
    const char* shm = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : nullptr;
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(shm ? shm : tmp ? tmp : "/tmp") + "/offroad-fuzz-XXXXXX";
    if (!mkdtemp(folder.data())) std::abort();
    return folder + "/record.db";
  }();
  return path;
}

void write(const std::map<std::string, Value>& entries) {
  sqlite3* db = nullptr;
  if (sqlite3_open(recordPath().c_str(), &db) != SQLITE_OK) std::abort();
  sqlite3_exec(db,
               "PRAGMA synchronous = OFF; BEGIN; CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value) "
               "WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO entries VALUES (?1, ?2)", -1, &insert, nullptr);
  for (const auto& [key, v] : entries) {
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    switch (v.type) {
      case 0: sqlite3_bind_int64(insert, 2, v.integer); break;
      case 1: sqlite3_bind_text(insert, 2, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC); break;
      case 2: sqlite3_bind_double(insert, 2, v.real); break;
      case 3: sqlite3_bind_blob(insert, 2, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC); break;
      default: sqlite3_bind_null(insert, 2); break;
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  std::map<std::string, Value> entries;  // the last entry of a key wins, as the table's key is unique
  while (in.more() && entries.size() < 64) {
    std::string key = in.bytes(in.byte());
    Value v;
    v.type = in.byte() % 5;
    if (v.type == 0) v.integer = in.raw<long long>();
    if (v.type == 2) v.real = in.raw<double>();
    if (v.type == 1 || v.type == 3) v.bytes = in.bytes(in.byte());
    entries[std::move(key)] = std::move(v);
  }
  std::remove(recordPath().c_str());
  write(entries);

  offroad::Log log;
  {
    offroad::SaveRecord record(recordPath(), log);
    if (record.isInMemory() || !record.movedAsidePath().empty()) std::abort();
    size_t listed = 0;
    for (const auto& [key, v] : entries) {
      const bool isText = v.type == 1;
      // A NUL in a text value or key is kept: SQLite stores the bytes given.
      const bool isInt = v.type == 0;
      if (!record.hasKey(key)) std::abort();
      const int got = record.getInt(key);
      if (isInt && v.integer >= INT_MIN && v.integer <= INT_MAX && got != v.integer) std::abort();
      if ((!isInt || v.integer < INT_MIN || v.integer > INT_MAX) && got != 0) std::abort();
      const std::string text = record.getString(key);
      if (isText ? text != v.bytes : !text.empty()) std::abort();
      listed += isInt || isText;
    }
    if (record.entries().size() != listed) std::abort();
  }
  std::remove(recordPath().c_str());
  return 0;
}
