/*
 * Keeps one page of general ledger accounts in memory and reads on in their file as the user
 * moves. Seek and SeekBefore set the position in the file, and Collect goes on from there, so
 * nothing else may be read between the two. The page holds at most rows_ accounts, in the order of
 * the file, and chosen_ is the index of the marked one.
 */
#include "suite/help/chart_page.h"

#include <algorithm>

#include "files/data_files.h"
#include "frame/text.h"

namespace checkbook {
namespace {

constexpr int WholeDigits = 4;
// Stands in for a missing upper limit: bytes compare as unsigned, so it sorts after every digit
// and letter.
constexpr std::string_view BeyondAll = "\xFF";

}  // namespace

ChartPage::ChartPage(RecordManager& records, const FieldHelp& help, int rows)
    : records_{records},
      request_{.FileName = std::string{AccessGlAccountFile.name},
               .FileStateWord = help.FileStateWord,
               .FileHandle = help.FileHandle},
      lowest_{help.LookupParams[1]},
      highest_{IsBlank(help.LookupParams[2]) ? BeyondAll : help.LookupParams[2]},
      rows_{rows} {}

// "12.5" is sought as "0012.5". Without a point, "12" becomes "0012" only if some account begins
// so; else it is taken as the beginning of a longer number.
void ChartPage::OpenNear(std::string_view entry) {
  entry = Trim(entry);
  const std::size_t point = std::min(entry.find('.'), entry.size());
  const std::string account =
      Join(PadLeft(entry.substr(0, point), WholeDigits, '0'), entry.substr(point));
  const bool whole_number =
      point < entry.size() || (Seek(account) && record_.GlAccount().View().starts_with(account));
  OpenAt(whole_number ? account : entry);
}

bool ChartPage::Move(Key key) {
  switch (key) {
    case KeyDown:
      if (++chosen_ == Count()) ScrollOn(1);
      break;
    case KeyUp:
      if (--chosen_ < 0) ScrollBack(1);
      break;
    case KeyPgDn:
      if (!ScrollOn(rows_)) chosen_ = Count();
      break;
    case KeyPgUp:
      if (!ScrollBack(rows_)) chosen_ = 0;
      break;
    case KeyHome: OpenAt(lowest_); break;
    case KeyEnd: OpenAt(highest_); break;
    default: return false;
  }
  // Up and Down may have left the index one step outside the page. With ten rows, Down on the last
  // makes it 10; the page scrolls by one, and 9 marks the new account.
  chosen_ = std::max(std::min(chosen_, Count() - 1), 0);
  return true;
}

// Near the end of the chart the page is filled up with the accounts before.
void ChartPage::OpenAt(std::string_view account) {
  const std::string_view start =
      std::min<std::string_view>(std::max<std::string_view>(account, lowest_), highest_);
  accounts_ = Collect(Seek(start), OpGetNext, rows_);
  // With ten rows and three accounts found from `start` on, up to seven are read before it. They
  // come nearest first and are therefore put in backwards, and the seventh index then marks the
  // account sought.
  const std::vector<GlAccountRecord> before =
      Collect(SeekBefore(start), OpGetPrevious, rows_ - Count());
  accounts_.insert(accounts_.begin(), before.rbegin(), before.rend());
  chosen_ = std::min(static_cast<int>(before.size()), Count() - 1);
}

bool ChartPage::ScrollOn(int count) {
  const std::string_view last = accounts_.back().GlAccount();
  // If the last account has gone from the file meanwhile, Seek already stands on a new one; only
  // if it is still there must it be read past.
  const bool found = Seek(last) && (record_.GlAccount() != last || Read(OpGetNext));
  const std::vector<GlAccountRecord> more = Collect(found, OpGetNext, count);
  accounts_.insert(accounts_.end(), more.begin(), more.end());
  accounts_.erase(accounts_.begin(), accounts_.begin() + std::max(Count() - rows_, 0));
  return !more.empty();
}

bool ChartPage::ScrollBack(int count) {
  const std::vector<GlAccountRecord> more =
      Collect(SeekBefore(accounts_.front().GlAccount()), OpGetPrevious, count);
  accounts_.insert(accounts_.begin(), more.rbegin(), more.rend());
  accounts_.resize(static_cast<std::size_t>(std::min(Count(), rows_)));
  return !more.empty();
}

// The record just found and those beyond it, as far as they lie within the limits.
std::vector<GlAccountRecord> ChartPage::Collect(bool found, FileOperation onward, int count) {
  std::vector<GlAccountRecord> accounts;
  for (; found && std::ssize(accounts) < count; found = Read(onward)) {
    // Accounts come in order, so none beyond the first one outside the limits can lie within them.
    if (record_.GlAccount() < lowest_ || record_.GlAccount() > highest_) break;
    accounts.push_back(record_);
  }
  return accounts;
}

bool ChartPage::Seek(std::string_view account) {
  record_.GlAccount() = account;
  return Read(OpGetGreaterOrEqual);
}

bool ChartPage::SeekBefore(std::string_view account) {
  // If no account is equal or greater, all lie before it, and the last of the file is the nearest.
  return Read(Seek(account) ? OpGetPrevious : OpGetLast);
}

bool ChartPage::Read(FileOperation operation) {
  request_.FileOp = operation;
  records_.Perform(request_, record_.Bytes(), CreateBlock{});
  // An error is raised, while a mere lack of a further record only gives false.
  if (request_.FileErrorNumber != ErrorNone) throw RunTimeError{request_.FileErrorNumber};
  return request_.FileStatus == StatusOk;
}

}  // namespace checkbook
