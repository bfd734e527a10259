/*
 * Exercises a file that is read and written by position, without keys, on one-byte records so that
 * a whole file can be written as a short string. A test stores the bytes, runs operations between
 * an open and a close, and compares both the shared buffer and the bytes left on disk. Null bytes
 * mark empty slots, which reads step over.
 */
#include "files/record_file.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "frame/text.h"
#include "support/station.h"

namespace checkbook {
namespace {

// A file of one-character records, written with "." for an empty slot.
class RecordFileTest : public testing::Test {
 protected:
  void Store(std::string records) const {
    std::ranges::replace(records, '.', '\0');
    WriteFile(path_, records);
  }
  static std::string Shown(std::string records) {
    std::ranges::replace(records, '\0', '.');
    return records;
  }
  std::string Stored() const { return Shown(ReadFile(path_)); }

  void WithOpenFile(bool network, const std::function<void(RecordFile&)>& use) {
    station_.Start([&](Runtime& runtime, HandOverBlock& block) {
      ProgramRun run{runtime, block};
      run.NetworkFlag = network;
      Gateway gateway{run};
      RecordFile file{gateway, "PLAIN.DAT", buffer_};
      file.HandleRecordFileOp(OpOpen);
      use(file);
      file.HandleRecordFileOp(OpClose);
      // The close must give the file number back, or a program that opens files repeatedly would
      // use up the table.
      EXPECT_EQ(block.FileNumberTable, FileNumbers{});
      return ProgramEnd{};
    });
  }

  TestCompany company_;
  Station station_{company_};
  std::string path_ = company_.Path() + "PLAIN.DAT";
  std::string buffer_ = "?";
};

TEST_F(RecordFileTest, ReadsAndWritesAroundEmptySlots) {
  // In "abc" the update turns a into x, the delete of b leaves a null in its slot and in the
  // buffer, and the next read still finds c. In ". ..." the insert goes to the slot after the last
  // record, not to the empty first one, and the previous read then returns the blank record.
  const struct {
    std::string before;
    std::vector<FileOperation> operations;  // a write brings an "x"
    std::string buffers;                    // after each operation; "-" for StatusNoRecord
    std::string after;
  } cases[] = {
      {"ab", {OpGetNext, OpGetPrevious, OpGetPrevious}, "-a-", "ab"},
      {"..c.e.", {OpGetFirst, OpGetNext, OpGetLast, OpGetNext, OpGetNext}, "c.e.-", "..c.e."},
      {"..", {OpGetFirst, OpGetLast, OpInsert}, "--x", "x."},
      {"", {OpGetFirst, OpUpdate, OpInsert, OpInsert}, "--xx", "xx"},
      {". ...", {OpInsert, OpGetPrevious}, "x ", ". x.."},
      {"abc", {OpGetFirst, OpUpdate, OpGetNext, OpDelete, OpGetNext}, "axb.c", "x.c"},
      {"abc", {OpCreate, OpGetNext, OpGetNext}, " .-", "."},
  };
  for (const auto& each : cases) {
    Store(each.before);
    std::string buffers;
    WithOpenFile(true, [&](RecordFile& file) {
      for (const FileOperation operation : each.operations) {
        if (operation == OpInsert || operation == OpUpdate) buffer_[0] = 'x';
        buffers += file.HandleRecordFileOp(operation) == StatusOk ? Shown(buffer_) : "-";
      }
    });
    EXPECT_EQ(buffers, each.buffers) << each.before;
    EXPECT_EQ(Stored(), each.after) << each.before;
  }
}

TEST_F(RecordFileTest, OnlyOnANetworkIsAnotherStationsChangeKept) {
  for (const bool network : {true, false}) {
    Store("a");
    WithOpenFile(network, [&](RecordFile& file) {
      file.HandleRecordFileOp(OpGetFirst);
      // Changes the record behind the open file's back, between its read and its update.
      Store("b");
      buffer_[0] = 'x';
      EXPECT_EQ(file.HandleRecordFileOp(OpUpdate), network ? StatusRecordChanged : StatusOk);
    });
    EXPECT_EQ(Stored(), network ? "b" : "x");
    // After the refused update the buffer holds the other station's "b" and the typed "x" is gone;
    // without a network the "x" overwrites unchecked.
    EXPECT_EQ(buffer_, Stored());
  }
}

TEST_F(RecordFileTest, HasNoKeyedReads) {
  WithOpenFile(true, [](RecordFile& file) {
    EXPECT_THAT([&] { file.HandleRecordFileOp(OpGetGreaterOrEqual); },
                testing::Throws<RunTimeError>(
                    testing::Property(&RunTimeError::Number, ErrorBadFileOperation)));
  });
}

}  // namespace
}  // namespace checkbook
