#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/error.h"

struct sqlite3;
struct sqlite3_stmt;

// The little of SQLite that the record store needs. Every failure is a StorageError.

namespace checkbook {

class StorageError : public RunTimeError {
 public:
  StorageError(ErrorNumber number, int result_code)
      : RunTimeError{number}, result_code_{result_code} {}

  int ResultCode() const { return result_code_; }  // SQLite's own, extended

  // The file has a journal to be played back, and the disk is read-only.
  bool LeftJournalUndone() const;

 private:
  int result_code_;
};

// Neither opening nor attaching ever makes a file, and both refuse a symbolic link in place of one
// (ErrorAccessDenied). Closing rolls back what is not committed.
class SqlConnection {
 public:
  // `patience` is how long a statement waits for another station's lock.
  SqlConnection(const std::string& path, std::chrono::milliseconds patience);
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  // For statements that take no values and give no rows.
  void Execute(const std::string& script);

  void Attach(const std::string& path, const std::string& schema);

  // For a file that is worthless after a failure anyway: no journal, and no syncs.
  void ForgoRecovery() { Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF"); }

  // Begins a transaction that holds the write lock of every attached file, or returns false at
  // once when another station holds one of them.
  bool TryBeginWriting();

  // After some failures SQLite has rolled the transaction back by itself.
  bool InTransaction() const;

  // Never leaves a transaction open. What a failing disk keeps it from undoing, the next reader
  // undoes from the journal.
  void RollBack() noexcept;

 private:
  friend class SqlStatement;

  static int WaitForLock(void* connection, int attempts);
  [[noreturn]] void Raise() const;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_;
  std::chrono::milliseconds patience_;
  std::chrono::steady_clock::time_point deadline_;
};

// Compiled when it is first used. Its values are integers and blobs.
class SqlStatement {
 public:
  // The result of a query, which keeps the file locked for reading until it ends.
  class Rows {
   public:
    explicit Rows(SqlStatement& statement) : statement_{statement} {}
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    ~Rows();

    bool Next();
    std::int64_t Integer(int column) const;
    std::string_view Bytes(int column) const;  // until the next row

   private:
    SqlStatement& statement_;
  };

  SqlStatement(SqlConnection& connection, std::string sql);

  // Blobs are not copied, and must last until the statement has run.
  void Bind(int index, std::int64_t value);
  void Bind(int index, std::string_view bytes);

  // Binds ?1, ?2 and so on, as Query and Run do.
  template <typename... Values>
  void BindFirst(const Values&... values) {
    [[maybe_unused]] int index = 0;
    (Bind(++index, values), ...);
  }

  template <typename... Values>
  Rows Query(const Values&... values) {
    Prepare();
    BindFirst(values...);
    return Rows{*this};
  }

  template <typename... Values>
  void Run(const Values&... values) {
    Query(values...).Next();
  }

  // For a statement that has just run.
  bool ChangedARow() const;

 private:
  void Prepare();

  SqlConnection& connection_;
  std::string sql_;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> handle_;
};

}  // namespace checkbook
