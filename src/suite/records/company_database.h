#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "suite/records/file_pair.h"
#include "suite/records/stored_file.h"

namespace checkbook {

// The company's files, attached to one connection so that they commit together. The connection's
// main database, COMPANY.DB, holds no records: SQLite needs a real file there for such a commit,
// and its write lock is the turn that lets one station write at a time. A reader holds one file
// at a time, so stations cannot deadlock.
class CompanyDatabase {
 public:
  CompanyDatabase(std::string data_path, std::chrono::milliseconds patience);
  CompanyDatabase(const CompanyDatabase&) = delete;
  CompanyDatabase& operator=(const CompanyDatabase&) = delete;
  ~CompanyDatabase() { connection_.RollBack(); }  // while the index files are still locked

  // `name` is one of the company's files. The result must not outlive this object.
  std::unique_ptr<StoredFile> Open(const std::string& name);

  // The outermost level is a transaction, the others are savepoints. A write or a commit that
  // fails loses the whole transaction: its error is then raised by everything but RollBack, until
  // the outermost level has ended.
  void Begin();
  void BeginSnapshot();  // an outermost level that only reads, and needs no turn
  void Commit();
  void RollBack() noexcept;
  int Depth() const { return depth_; }

 private:
  class File;

  // It outlasts its users until the transaction ends, which may still have to write the file.
  struct Attachment {
    IndexFile index;
    std::unique_ptr<RecordTable> table;
    int users = 0;
    bool fully_synced = false;
  };

  void DetachUnused() noexcept;
  void PrepareToWrite();
  void TakeTurn();
  Status Write(const std::function<Status()>& write);
  void RequireTransactionIntact() const;
  void Lose(ErrorNumber failure) noexcept;
  void EndLevel() noexcept;
  void InvalidateTables() noexcept;

  std::string data_path_;
  std::chrono::milliseconds patience_;
  SqlConnection connection_;
  SqlStatement take_turn_{connection_, "DELETE FROM main.turn WHERE 0"};
  SqlStatement savepoint_{connection_, "SAVEPOINT unit"};
  SqlStatement release_{connection_, "RELEASE unit"};
  std::map<std::string, Attachment> attachments_;
  bool has_written_ = false;
  bool only_reading_ = false;
  int depth_ = 0;
  ErrorNumber failure_ = ErrorDeviceIo;
};

}  // namespace checkbook
