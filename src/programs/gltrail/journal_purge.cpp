/*
 * Purges printed lines by putting a copy that holds only the other lines in place of the
 * distribution file. BeginCopy creates the copy, Keep adds to it, CloseCopy closes it, and
 * OfferJournalPurge asks the operator and makes the exchange. The calls must come in this order,
 * and a line that is neither printed nor kept is gone after the exchange.
 */
#include "programs/gltrail/journal_purge.h"

#include "frame/text.h"

namespace checkbook {
namespace {

constexpr int FirstTextRow = 10;

constexpr std::string_view Offer[] = {
    "       This report is used to match activity sent to gl with what GL actually",
    "       receives.  If you are running this report as an end of month activity ",
    "       you will want to purge the data on this report so it will not show up ",
    "       again.  ",
};

constexpr std::string_view Refusal[] = {
    "       The file has changed since the report began, is in use at another",
    "       station, or could not be replaced.  It still holds all its lines.",
    "       Print the report again to purge it.",
};

// Returns KeyEnter or KeyEsc.
Key ShowTextAndWait(Console& console, std::span<const std::string_view> text,
                    std::string_view message) {
  console.ShowNewScreen();
  int row = FirstTextRow;
  for (const std::string_view line : text) console.PrintAt(row++, 1, line);
  return console.ShowMessageAndWait(message);
}

}  // namespace

void JournalPurge::BeginCopy() {
  files_.CreateFile(files_.distribution_work, files_.distribution.DictionaryName());
  // A stamp taken later, once lines had been read, would accept a change that the copy had missed.
  stamp_ = files_.distribution.Stamp();
}

void JournalPurge::Keep(const GlDistributionRecord& line) {
  files_.distribution_work.Record() = line;
  RequireWritten(files_.CallDistributionWorkFile(OpInsert));
}

void JournalPurge::CloseCopy() { files_.CallDistributionWorkFile(OpClose); }

bool JournalPurge::OfferJournalPurge() {
  constexpr std::string_view Question = "Press <Enter> to purge the file.  Press <Esc> to abort.";
  // Enter counts as accepted even if the replacement is then refused.
  const bool accepted = ShowTextAndWait(run_.console, Offer, Question) == KeyEnter;
  if (accepted) PurgeGLDetail();
  // Reached after Esc, a refusal and a purge alike.
  files_.DeleteWorkFile(files_.distribution_work);
  return accepted;
}

void JournalPurge::PurgeGLDetail() {
  const std::string target = files_.distribution.FileName();
  if (!run_.runtime.records.ReplaceFile(target, files_.distribution_work.FileName(), stamp_)) {
    ShowTextAndWait(run_.console, Refusal, "Nothing was purged.  Press <Enter> to continue.");
    return;
  }
  if (!run_.NetworkFlag) return;
  // Other files now stand under these names, so on a network both the data and the index must be
  // marked as shared again.
  for (const char* extension : {".DAT", ".IDX"}) {
    run_.runtime.network.MarkFileShared(Join(run_.block.DataPath, target, extension));
  }
}

}  // namespace checkbook
