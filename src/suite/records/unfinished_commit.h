#pragma once

#include <string>

#include "suite/records/sqlite.h"

namespace checkbook {

// Undoes, in every file, a commit that a kill or a power cut has left unfinished, also when the
// folder has been moved or copied since. `main` is the company's connection, with nothing attached
// yet. After a RunTimeError no file of the company may be read.
void UndoUnfinishedCommit(const std::string& data_path, SqlConnection& main);

}  // namespace checkbook
