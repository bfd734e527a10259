#pragma once

#include <initializer_list>
#include <string_view>

#include "files/checkbook_records.h"
#include "files/data_file.h"
#include "files/gateway.h"
#include "files/suite_records.h"

namespace checkbook {

inline constexpr FileAccess AccessBankControlFile{"CBCTRL", Guard::Checkbook, 8, 30};
inline constexpr FileAccess AccessMasterFile{"CBMAST", Guard::Checkbook};
inline constexpr FileAccess AccessDistributionFile{"CBGLDET", Guard::Checkbook};
inline constexpr FileAccess AccessDistributionWorkFile{"CBDET?", Guard::Checkbook};
inline constexpr FileAccess AccessItemWorkFile{"CBMAS?", Guard::Checkbook};
inline constexpr FileAccess AccessTransferInFile{"CBPOST", Guard::Checkbook};
inline constexpr FileAccess AccessHistoryFile{"CBHIST", Guard::Checkbook};
inline constexpr FileAccess AccessGlSummaryFile{"CB2GL", Guard::Checkbook};
inline constexpr FileAccess AccessGlControlFile{"GLCTL", Guard::GeneralLedger};
inline constexpr FileAccess AccessGlAccountFile{"GLACCTNN", Guard::GeneralLedger, 8, 30};
inline constexpr FileAccess AccessFileDictionary{"ZQIDX", Guard::None, 1, 8};

inline constexpr int EffectiveDateKey = 1;  // CBMAST: account, class, effective date, number
inline constexpr int EntryKey = 1;          // CBGLDET: account, class, number, date, line

// Every keyed file that a program can reach, closed until the program opens it.
class DataFiles {
 public:
  explicit DataFiles(ProgramRun& run) : gateway{run} {}

  Gateway gateway;
  DataFile<BankControlRecord> control{gateway, AccessBankControlFile};
  DataFile<CheckbookMasterRecord> master{gateway, AccessMasterFile};
  DataFile<GlDistributionRecord> distribution{gateway, AccessDistributionFile};
  DataFile<GlDistributionRecord> distribution_work{gateway, AccessDistributionWorkFile};
  DataFile<ItemWorkRecord> item_work{gateway, AccessItemWorkFile};
  DataFile<TransferInRecord> transfer_in{gateway, AccessTransferInFile};
  DataFile<HistoryRecord> history{gateway, AccessHistoryFile};
  DataFile<GlPostingSummaryRecord> gl_summary{gateway, AccessGlSummaryFile};
  DataFile<GlControlRecord> gl_control{gateway, AccessGlControlFile};
  DataFile<GlAccountRecord> gl_account{gateway, AccessGlAccountFile};
  DataFile<FileDictionaryRecord> dictionary{gateway, AccessFileDictionary};

  // The file-call routines that several programs have. One with rules of its own stays with its
  // program.
  Status CallBankControlFile(FileOperation op) { return control.Access(op); }
  Status CallMasterFile(FileOperation op) { return master.Access(op); }
  Status CallDistributionFile(FileOperation op) { return distribution.Access(op); }
  Status CallDistributionFileByEntryKey(FileOperation op) {
    return distribution.Access(op, EntryKey);
  }
  Status CallDistributionWorkFile(FileOperation op) { return distribution_work.Access(op); }
  Status CallTransferInFile(FileOperation op) { return transfer_in.Access(op); }
  Status CallHistoryFile(FileOperation op) { return history.Access(op); }
  Status CallGlSummaryFile(FileOperation op) { return gl_summary.Access(op); }
  Status CallGlControlFile(FileOperation op) { return gl_control.Access(op); }
  Status CallGlAccountFile(FileOperation op) { return gl_account.Access(op); }
  Status CallItemWorkFile(FileOperation op);  // OpCreate consults the dictionary first

  // Reads a bank account by its key. When there is none, the buffer holds the key alone and
  // "*** Not in file ***" as the name.
  Status ReadBankAccount(std::string_view account);

  // Fills the block's IndexCreateBlock from that entry of ZQIDX, which must be open. Raises
  // ErrorIndexDefinition.
  void BuildIndexCreateBlock(std::string_view entry_name);

  // Makes the file empty and open, from a dictionary entry. Raises ErrorWorkFile.
  void CreateFile(KeyedFile& file, std::string_view entry_name);

  // The program has closed it. A work file that is gone already is no failure.
  void DeleteWorkFile(const KeyedFile& file) const;
};

// Opens or closes several files in turn.
void ApplyOpToFiles(FileOperation operation, std::initializer_list<KeyedFile*> files);

}  // namespace checkbook
