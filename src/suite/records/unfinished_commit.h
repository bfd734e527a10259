#pragma once

#include <string>

#include "suite/records/sqlite.h"

namespace checkbook {

// Undoes, in every file, a commit that a kill or a power cut has left unfinished, also when the
// folder has been moved or copied since. `main` is the company's connection, with nothing attached
// yet. After a RunTimeError no file of the company may be read.
void UndoUnfinishedCommit(const std::string& data_path, SqlConnection& main);

// SQLite leaves for good the super-journal of a commit over several files that failed, or was
// killed, before its end. Once no journal is left that could link to one, every super-journal is
// such a leftover, and this removes them. It does nothing unless `main`, the company's connection,
// can have the turn to write at once, since a living station's commit has one too.
void RemoveLeftSuperJournals(const std::string& data_path, SqlConnection& main) noexcept;

}  // namespace checkbook
