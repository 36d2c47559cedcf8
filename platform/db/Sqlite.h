#pragma once
// A thin RAII layer over SQLite: a connection and prepared statements with
// bound parameters (values never go into SQL text).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

class Statement;

class Database {
 public:
  Database() = default;
  ~Database();
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens (creating when missing) the database file. False with LastError() set.
  bool Open(const std::filesystem::path& file);
  bool OpenInMemory();
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

  // Runs one or more statements without parameters.
  bool Exec(std::string_view sql);
  Statement Prepare(std::string_view sql);
  // PRAGMA integrity_check answers "ok" for a sound file.
  bool IntegrityOk();
  const std::string& LastError() const { return lastError_; }
  // SQLite's primary result code of the last failure (SQLITE_BUSY, SQLITE_NOTADB, ...).
  int LastErrorCode() const { return lastErrorCode_; }
  int64_t LastInsertRowId() const;
  int Changes() const;
  sqlite3* Handle() const { return db_; }
  // Whether a statement has stepped to a row and not yet finished or been
  // reset. Such a statement keeps its read open past a commit, and in
  // write-ahead-log mode that stops the log from ever starting over.
  bool HasOpenStatement() const;

 private:
  friend class Statement;
  friend class Transaction;
  void CaptureError(std::string_view context);
  sqlite3* db_ = nullptr;
  std::string lastError_;
  int lastErrorCode_ = 0;
};

class Statement {
 public:
  Statement() = default;
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Valid() const { return stmt_ != nullptr; }
  // Parameters are numbered from 1.
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view text);
  Statement& BindBlob(int index, std::string_view bytes);
  Statement& BindNull(int index);
  // True while a row is available; false when done or on error (see Failed()).
  bool Step();
  // Runs to completion; false on error.
  bool Run();
  bool Failed() const { return failed_; }
  void Reset();

  int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...
  int64_t ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;
  bool ColumnIsNull(int column) const;

 private:
  friend class Database;
  Statement(Database* owner, sqlite3_stmt* stmt) : owner_(owner), stmt_(stmt) {}
  Database* owner_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
};

// Begins a transaction; rolls it back when destroyed without Commit().
// Debug builds refuse a Commit() while a statement is still open (see
// Database::HasOpenStatement): finish or reset statements before committing.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool Began() const { return began_; }
  bool Commit();

 private:
  Database& db_;
  bool began_ = false;
  bool done_ = false;
};

}  // namespace platform::db
