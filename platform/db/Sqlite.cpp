/*
 * Wraps the SQLite C API in objects that own their resources: a Database holds the connection, a
 * Statement finalizes its prepared query, and a Transaction rolls back unless committed. Prepare
 * hands out statements that are bound, stepped and read by column, and a failing step writes its
 * error back into the Database that made it. Failures are reported through return values and the
 * stored last error rather than exceptions.
 */
#include "platform/db/Sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace platform::db {

Database::~Database() {
  Close();
}

Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), lastError_(std::move(other.lastError_)) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    lastError_ = std::move(other.lastError_);
  }
  return *this;
}

bool Database::Open(const std::filesystem::path& file) {
  Close();
  int rc =
      sqlite3_open_v2(file.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // Keeps the primary code in the low byte and drops the extended detail: 526 (cannot open, is a
    // directory) becomes 14 (cannot open).
    lastErrorCode_ = rc & 0xff;
    // SQLite may hand back a handle even when opening fails. The message belongs to it, so it is
    // copied before Close() frees the handle.
    lastError_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  return true;
}

bool Database::OpenInMemory() {
  Close();
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    Close();
    return false;
  }
  return true;
}

void Database::Close() {
  if (db_ != nullptr) {
    // The v2 close tolerates statements that are not finalized yet: SQLite keeps the connection
    // alive until the last one is, so a Statement may be destroyed after Close().
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

void Database::CaptureError(std::string_view context) {
  lastErrorCode_ = db_ != nullptr ? (sqlite3_errcode(db_) & 0xff) : SQLITE_MISUSE;
  lastError_ = std::string(context) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "not open");
}

bool Database::Exec(std::string_view sql) {
  if (db_ == nullptr) {
    lastError_ = "database not open";
    return false;
  }
  char* message = nullptr;
  const std::string text(sql);
  if (int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message); rc != SQLITE_OK) {
    lastErrorCode_ = rc & 0xff;
    lastError_ = message != nullptr ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
  }
  return true;
}

Statement Database::Prepare(std::string_view sql) {
  if (db_ == nullptr) {
    lastError_ = "database not open";
    return {};
  }
  sqlite3_stmt* stmt = nullptr;
  // Compiles only the first SQL statement in the text and ignores the rest, whereas Exec runs them
  // all.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
      SQLITE_OK) {
    CaptureError("prepare");
    return {};
  }
  return Statement(this, stmt);
}

bool Database::IntegrityOk() {
  Statement check = Prepare("PRAGMA integrity_check");
  if (!check.Valid()) return false;
  if (!check.Step()) return false;
  // A sound database yields the single row "ok"; otherwise the rows describe problems, so the
  // first row decides.
  return check.ColumnText(0) == "ok";
}

int64_t Database::LastInsertRowId() const {
  return db_ != nullptr ? sqlite3_last_insert_rowid(db_) : 0;
}

bool Database::HasOpenStatement() const {
  if (db_ == nullptr) return false;
  // Walks every statement prepared on this connection. Busy means stepped but neither finished nor
  // reset, so one that is merely prepared does not count.
  for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s != nullptr;
       s = sqlite3_next_stmt(db_, s))
    if (sqlite3_stmt_busy(s) != 0) return true;
  return false;
}

int Database::Changes() const {
  return db_ != nullptr ? sqlite3_changes(db_) : 0;
}

Statement::~Statement() {
  if (stmt_ != nullptr) sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept
    : owner_(other.owner_), stmt_(std::exchange(other.stmt_, nullptr)), failed_(other.failed_) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    if (stmt_ != nullptr) sqlite3_finalize(stmt_);
    owner_ = other.owner_;
    stmt_ = std::exchange(other.stmt_, nullptr);
    failed_ = other.failed_;
  }
  return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
  // Indexes start at 1. A failed bind, such as a bad index or a statement still mid-run, sets
  // failed_, so a chain of binds needs no checks until Step() or Run().
  if (stmt_ != nullptr && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) failed_ = true;
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  if (stmt_ != nullptr && sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) failed_ = true;
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's buffer may go
  // away before Step().
  if (stmt_ != nullptr &&
      sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK)
    failed_ = true;
  return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
  if (stmt_ != nullptr &&
      sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK)
    failed_ = true;
  return *this;
}

Statement& Statement::BindNull(int index) {
  if (stmt_ != nullptr && sqlite3_bind_null(stmt_, index) != SQLITE_OK) failed_ = true;
  return *this;
}

bool Statement::Step() {
  // False means either no more rows or failure, and failed_ tells them apart. Once set it blocks
  // further steps until Reset(), so a statement with a bad bind does not run.
  if (stmt_ == nullptr || failed_) {
    failed_ = true;
    return false;
  }
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    failed_ = true;
    if (owner_ != nullptr) owner_->CaptureError("step");
  }
  return false;
}

bool Statement::Run() {
  while (Step()) {
  }
  return !failed_;
}

void Statement::Reset() {
  if (stmt_ == nullptr) return;
  sqlite3_reset(stmt_);
  // sqlite3_reset alone keeps the old values. After this every parameter is NULL and has to be
  // bound again.
  sqlite3_clear_bindings(stmt_);
  failed_ = false;
}

int Statement::ColumnType(int column) const {
  return stmt_ != nullptr ? sqlite3_column_type(stmt_, column) : SQLITE_NULL;
}

int64_t Statement::ColumnInt(int column) const {
  return stmt_ != nullptr ? sqlite3_column_int64(stmt_, column) : 0;
}

double Statement::ColumnDouble(int column) const {
  return stmt_ != nullptr ? sqlite3_column_double(stmt_, column) : 0.0;
}

std::string Statement::ColumnText(int column) const {
  if (stmt_ == nullptr) return {};
  // The text call comes before the byte count because it may convert the value to UTF-8, which
  // changes the length. Passing that length keeps embedded NULs; SQL NULL reads as an empty
  // string.
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool Statement::ColumnIsNull(int column) const {
  return ColumnType(column) == SQLITE_NULL;
}

Transaction::Transaction(Database& db) : db_(db) {
  // IMMEDIATE takes the write lock now instead of at the first write. If that fails, or a
  // transaction is already open, began_ stays false, Commit() returns false and the destructor
  // leaves the database alone.
  began_ = db_.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (began_ && !done_) db_.Exec("ROLLBACK");
}

bool Transaction::Commit() {
  if (!began_ || done_) return false;
#ifndef NDEBUG
  if (db_.HasOpenStatement()) {
    db_.lastErrorCode_ = SQLITE_MISUSE;
    db_.lastError_ = "commit refused: a statement is still open";
    return false;
  }
#endif
  // A failed COMMIT leaves done_ false, so the caller may try again, and otherwise the destructor
  // rolls back.
  done_ = db_.Exec("COMMIT");
  return done_;
}

}  // namespace platform::db
