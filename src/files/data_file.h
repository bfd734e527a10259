#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "files/gateway.h"
#include "frame/record.h"

namespace checkbook {

// The module without which a file is left alone: every operation on it then reports success.
enum class Guard : std::uint8_t { None, Checkbook, GeneralLedger };

// What tells one file's access routine from another's.
struct FileAccess {
  std::string_view name;  // of its dictionary entry: a "?" stands for the company code
  Guard guard = Guard::None;

  // The field that reads "*** Not in file ***" after a failed OpGetEqual; width 0 for none.
  std::size_t notice_position = 0;
  std::size_t notice_width = 0;
};

// The access routine of one keyed file, whatever its layout.
class KeyedFile : public Interface {
 public:
  // Performs the operation on the file's record buffer, through the run's FileRequest.
  Status Access(FileOperation operation, int key_number = 0);

  std::string FileName() const;
  std::string_view DictionaryName() const { return access_.name; }
  bool IsOpen() const { return handle_ > 0; }

  // The record manager's two words for the open file.
  int StateWord() const { return state_word_; }
  int Handle() const { return handle_; }

  // False when the guard holds. Every read then "succeeds", so a walk would never end.
  bool IsInUse() const;

  // Of the open file, or of its records of one bank account; empty when the guard holds.
  FileStamp Stamp() const;
  FileStamp StampOfAccount(std::string_view account) const;

  // The FileSerial of the last record inserted; 0 when the guard holds.
  std::int64_t NewestSerial() const;

  // The whole record buffer.
  Field CurrentRecord() { return Field{Buffer()}; }

 protected:
  KeyedFile(Gateway& gateway, const FileAccess& access) : gateway_{gateway}, access_{access} {}

 private:
  virtual std::span<char> Buffer() = 0;

  Gateway& gateway_;
  const FileAccess& access_;
  int state_word_ = 0;
  int handle_ = 0;
};

// Of one account's records in several open files together: another stamp once any of them is
// written.
FileStamp StampOfAccount(std::initializer_list<const KeyedFile*> files, std::string_view account);

// A keyed file with its record buffer: reads fill Record(), and writes store it.
template <typename RecordType>
class DataFile final : public KeyedFile {
 public:
  DataFile(Gateway& gateway, const FileAccess& access) : KeyedFile{gateway, access} {}

  RecordType& Record() { return record_; }
  const RecordType& Record() const { return record_; }

 private:
  std::span<char> Buffer() override { return record_.Bytes(); }

  RecordType record_;
};

// What the visitor of a walk may return; one that returns nothing sees every record.
enum class Walk : std::uint8_t { Continue, Stop };

// Reads with `first` and then onward, for as long as the record `belongs`. The visitor gets the
// record buffer, and may rewrite or delete the record but not read elsewhere in the same file.
template <typename RecordType, typename Belongs, typename Visit>
void ForEachWhile(DataFile<RecordType>& file, FileOperation first, int key_number, Belongs belongs,
                  Visit visit) {
  if (!file.IsInUse()) return;
  for (FileOperation read = first;
       file.Access(read, key_number) == StatusOk && belongs(file.Record()); read = OpGetNext) {
    if constexpr (std::is_void_v<std::invoke_result_t<Visit, RecordType&>>) {
      visit(file.Record());
    } else if (visit(file.Record()) == Walk::Stop) {
      return;
    }
  }
}

// Visits the whole file in the order of key 0.
template <typename RecordType, typename Visit>
void ForEachRecord(DataFile<RecordType>& file, Visit visit) {
  ForEachWhile(
      file, OpGetFirst, 0, [](const RecordType&) { return true; }, visit);
}

// Visits the records of one bank account, by a key that begins with the account.
template <typename RecordType, typename Visit>
void ForEachOfAccount(DataFile<RecordType>& file, std::string_view account, Visit visit,
                      int key_number = 0) {
  const std::string wanted{account};  // `account` may lie in the buffer that the walk fills
  file.Record() = {};
  file.Record().BankGlAccount() = wanted;
  const auto belongs = [&wanted](const RecordType& record) {
    return record.BankGlAccount() == wanted;
  };
  ForEachWhile(file, OpGetGreaterOrEqual, key_number, belongs, visit);
}

// Deletes the records of one bank account; every delete is required.
template <typename RecordType>
void DeleteAllOfAccount(DataFile<RecordType>& file, std::string_view account) {
  ForEachOfAccount(file, account, [&file](RecordType&) { RequireWritten(file.Access(OpDelete)); });
}

}  // namespace checkbook
