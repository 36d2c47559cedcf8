// The database wrapper refuses (in debug builds) to commit while a statement
// still holds a read open: in write-ahead-log mode such a commit stops the
// log from ever starting over.

#include "platform/db/Sqlite.h"

#include <gtest/gtest.h>

namespace platform::db {
namespace {

TEST(Sqlite, ACommitWaitsForOpenStatementsToFinish) {
  Database db;
  ASSERT_TRUE(db.OpenInMemory());
  ASSERT_TRUE(db.Exec("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1), (2);"));
  Transaction transaction(db);
  ASSERT_TRUE(transaction.Began());
  auto read = db.Prepare("SELECT v FROM t ORDER BY v");
  ASSERT_TRUE(read.Step());
  EXPECT_TRUE(db.HasOpenStatement());
#ifndef NDEBUG
  EXPECT_FALSE(transaction.Commit());
  EXPECT_NE(db.LastError().find("statement is still open"), std::string::npos);
#endif
  read.Reset();
  EXPECT_FALSE(db.HasOpenStatement());
  EXPECT_TRUE(transaction.Commit());
}

}  // namespace
}  // namespace platform::db
