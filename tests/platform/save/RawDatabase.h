#pragma once
// A plain SQLite connection to a record file, as another program (or a player with an editor) would open
// it: to look at what really reached the file, to hand-edit it, or to hold its lock.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace offroad {

class RawDatabase {
 public:
  explicit RawDatabase(const std::string& path) {
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
  }
  ~RawDatabase() { sqlite3_close_v2(db_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  /// Runs statements that return no rows; the test fails when they do not run.
  void exec(const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error ? error : "");
    sqlite3_free(error);
  }

  /// The first column of the first row as "TYPE:VALUE" (e.g. "integer:5", "text:On"), "other" for any
  /// other type, or "none" for no row.
  std::string scalar(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return "error";
    }
    std::string result = "none";
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      const int type = sqlite3_column_type(stmt, 0);
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      const std::string shown = text ? std::string(text, sqlite3_column_bytes(stmt, 0)) : "";
      result = type == SQLITE_INTEGER ? "integer:" + shown : type == SQLITE_TEXT ? "text:" + shown : "other";
    }
    sqlite3_finalize(stmt);
    return result;
  }

  /// What the file holds under `key`: "integer:5", "text:On", or "none".
  std::string value(const std::string& key) {
    return scalar("SELECT value FROM entries WHERE key = '" + key + "'");
  }

  /// The layout a record file has, for tests that build one by hand.
  void createRecordTable() {
    exec("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
  }

  sqlite3* get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace offroad
