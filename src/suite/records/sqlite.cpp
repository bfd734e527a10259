#include "suite/records/sqlite.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "suite/system/descriptor.h"

namespace checkbook {
namespace {

ErrorNumber ErrorNumberOfResult(int result_code, int system_error) {
  if (result_code == SQLITE_CANTOPEN_SYMLINK) return ErrorAccessDenied;
  switch (result_code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorFileBusy;
    case SQLITE_FULL: return ErrorDiskFull;
    case SQLITE_PERM:
    case SQLITE_READONLY: return ErrorAccessDenied;
    case SQLITE_CANTOPEN: return ErrorNumberOf(system_error);
    case SQLITE_IOERR:
      return ErrorNumberOf(system_error) == ErrorDiskFull ? ErrorDiskFull : ErrorDeviceIo;
    case SQLITE_ERROR:  // our statements are sound, so the tables are not ours
    case SQLITE_CONSTRAINT:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return ErrorFileDamaged;
    default: return ErrorDeviceIo;
  }
}

// SQLite does not always say why it cannot open a file, and takes some relative names for URIs.
// It refuses a symbolic link anywhere in the name, in place of a station's folder too, so a
// company is reached by its real path. Since access(2) follows a link, one that leads nowhere
// would pass for a missing file: it is named as SQLite's refusal would name it.
std::string ExistingFile(const std::string& path) {
  if (access(path.c_str(), R_OK) != 0) {
    const int cause = errno;
    std::error_code vanished;
    if (std::filesystem::is_symlink(path, vanished)) {
      throw RunTimeError{ErrorAccessDenied, std::filesystem::path{path}.filename().string()};
    }
    throw RunTimeError{ErrorNumberOf(cause)};
  }
  return path.starts_with('/') ? path : "./" + path;
}

// Somebody else put a link in place of the file, so the user is told which file it is.
template <typename Step>
void NamingALink(const std::string& path, Step step) {
  try {
    step();
  } catch (StorageError& error) {
    if (error.ResultCode() == SQLITE_CANTOPEN_SYMLINK) {
      error.Blame(std::filesystem::path{path}.filename().string());
    }
    throw;
  }
}

// SQLite keeps no cause of a write that fails in a commit: by the time the error reaches us, its
// rollback has set errno anew. So the company's files are opened through a thin layer over its own
// files, which notes the cause as the write fails. A connection is used by one thread at a time.
thread_local int last_write_failure = 0;

struct NotingFile {
  sqlite3_file base;
  sqlite3_file* real;  // laid out right after this one
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<NotingFile*>(file)->real; }

// The cause of a failed write, as SQLite's own file has it.
int Noted(sqlite3_file* file, int result) {
  if (result != SQLITE_OK) {
    int cause = 0;
    Real(file)->pMethods->xFileControl(Real(file), SQLITE_FCNTL_LAST_ERRNO, &cause);
    last_write_failure = cause;
  }
  return result;
}

// Hands a call on to SQLite's own file, or VFS, and notes the cause when `Notes` says so.
template <auto Method, bool Notes = false>
struct Forward;

template <typename Result, typename... Arguments,
          Result (*sqlite3_io_methods::*Method)(sqlite3_file*, Arguments...), bool Notes>
struct Forward<Method, Notes> {
  static Result Call(sqlite3_file* file, Arguments... arguments) {
    if constexpr (Notes) {
      return Noted(file, (Real(file)->pMethods->*Method)(Real(file), arguments...));
    } else {
      return (Real(file)->pMethods->*Method)(Real(file), arguments...);
    }
  }
};

sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

template <typename Result, typename... Arguments,
          Result (*sqlite3_vfs::*Method)(sqlite3_vfs*, Arguments...), bool Notes>
struct Forward<Method, Notes> {
  static Result Call(sqlite3_vfs* vfs, Arguments... arguments) {
    return (RealVfs(vfs)->*Method)(RealVfs(vfs), arguments...);
  }
};

using Io = sqlite3_io_methods;
constexpr sqlite3_io_methods NotingMethods = {
    .iVersion = 3,
    .xClose = Forward<&Io::xClose>::Call,
    .xRead = Forward<&Io::xRead>::Call,
    .xWrite = Forward<&Io::xWrite, true>::Call,
    .xTruncate = Forward<&Io::xTruncate, true>::Call,
    .xSync = Forward<&Io::xSync, true>::Call,
    .xFileSize = Forward<&Io::xFileSize>::Call,
    .xLock = Forward<&Io::xLock>::Call,
    .xUnlock = Forward<&Io::xUnlock>::Call,
    .xCheckReservedLock = Forward<&Io::xCheckReservedLock>::Call,
    .xFileControl = Forward<&Io::xFileControl>::Call,
    .xSectorSize = Forward<&Io::xSectorSize>::Call,
    .xDeviceCharacteristics = Forward<&Io::xDeviceCharacteristics>::Call,
    .xShmMap = Forward<&Io::xShmMap>::Call,
    .xShmLock = Forward<&Io::xShmLock>::Call,
    .xShmBarrier = Forward<&Io::xShmBarrier>::Call,
    .xShmUnmap = Forward<&Io::xShmUnmap>::Call,
    .xFetch = Forward<&Io::xFetch>::Call,
    .xUnfetch = Forward<&Io::xUnfetch>::Call,
};

constexpr const char* NotingVfsName = "checkbook";

int OpenNoting(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  auto* const noting = reinterpret_cast<NotingFile*>(file);
  noting->real = reinterpret_cast<sqlite3_file*>(noting + 1);
  const int result = RealVfs(vfs)->xOpen(RealVfs(vfs), name, noting->real, flags, out_flags);
  noting->base.pMethods = noting->real->pMethods != nullptr ? &NotingMethods : nullptr;
  return result;
}

// Everything but the opening of a file is SQLite's own.
sqlite3_vfs NotingVfsOver(sqlite3_vfs* real) {
  return {.iVersion = 1,
          .szOsFile = static_cast<int>(sizeof(NotingFile)) + real->szOsFile,
          .mxPathname = real->mxPathname,
          .pNext = nullptr,
          .zName = NotingVfsName,
          .pAppData = real,
          .xOpen = OpenNoting,
          .xDelete = Forward<&sqlite3_vfs::xDelete>::Call,
          .xAccess = Forward<&sqlite3_vfs::xAccess>::Call,
          .xFullPathname = Forward<&sqlite3_vfs::xFullPathname>::Call,
          .xDlOpen = Forward<&sqlite3_vfs::xDlOpen>::Call,
          .xDlError = Forward<&sqlite3_vfs::xDlError>::Call,
          .xDlSym = Forward<&sqlite3_vfs::xDlSym>::Call,
          .xDlClose = Forward<&sqlite3_vfs::xDlClose>::Call,
          .xRandomness = Forward<&sqlite3_vfs::xRandomness>::Call,
          .xSleep = Forward<&sqlite3_vfs::xSleep>::Call,
          .xCurrentTime = Forward<&sqlite3_vfs::xCurrentTime>::Call,
          .xGetLastError = Forward<&sqlite3_vfs::xGetLastError>::Call};
}

// Registered once, for the life of the process, and never made the default.
const char* NotingVfs() {
  static sqlite3_vfs vfs = NotingVfsOver(sqlite3_vfs_find(nullptr));
  [[maybe_unused]] static const int registered = sqlite3_vfs_register(&vfs, 0);
  return NotingVfsName;
}

}  // namespace

bool StorageError::LeftJournalUndone() const { return result_code_ == SQLITE_READONLY_ROLLBACK; }

SqlConnection::SqlConnection(const std::string& path, std::chrono::milliseconds patience)
    : handle_{nullptr, sqlite3_close_v2}, patience_{patience} {
  // Counting its memory would take a mutex in each of SQLite's many allocations.
  [[maybe_unused]] static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  sqlite3* handle = nullptr;
  const int result = sqlite3_open_v2(
      ExistingFile(path).c_str(), &handle,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, NotingVfs());
  handle_.reset(handle);
  if (result != SQLITE_OK) NamingALink(path, [this] { Raise(); });
  sqlite3_busy_handler(handle, WaitForLock, this);
  Execute("PRAGMA secure_delete = OFF; PRAGMA temp_store = MEMORY");
}

void SqlConnection::Execute(const std::string& script) {
  if (sqlite3_exec(handle_.get(), script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Raise();
}

void SqlConnection::Attach(const std::string& path, const std::string& schema) {
  NamingALink(path, [&] { SqlStatement{*this, "ATTACH ?1 AS " + schema}.Run(ExistingFile(path)); });
}

bool SqlConnection::TryBeginWriting() {
  const auto patience = std::exchange(patience_, std::chrono::milliseconds{});
  const int result = sqlite3_exec(handle_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  patience_ = patience;
  if (result == SQLITE_OK) return true;
  if ((result & 0xFF) == SQLITE_BUSY) return false;
  Raise();
}

bool SqlConnection::InTransaction() const { return sqlite3_get_autocommit(handle_.get()) == 0; }

void SqlConnection::RollBack() noexcept {
  if (InTransaction()) sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

// SQLite's own handler backs off to a tenth of a second, and so misses the short gaps that a busy
// station leaves.
int SqlConnection::WaitForLock(void* connection, int attempts) {
  auto& self = *static_cast<SqlConnection*>(connection);
  const auto now = std::chrono::steady_clock::now();
  if (attempts == 0) self.deadline_ = now + self.patience_;
  if (now >= self.deadline_) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds{1});
  return 1;
}

void SqlConnection::Raise() const {
  const int code = sqlite3_extended_errcode(handle_.get());
  const int noted = std::exchange(last_write_failure, 0);
  const int system_error = sqlite3_system_errno(handle_.get());
  throw StorageError{ErrorNumberOfResult(code, system_error != 0 ? system_error : noted), code};
}

SqlStatement::Rows::~Rows() { sqlite3_reset(statement_.handle_.get()); }

bool SqlStatement::Rows::Next() {
  const int result = sqlite3_step(statement_.handle_.get());
  if (result != SQLITE_ROW && result != SQLITE_DONE) statement_.connection_.Raise();
  return result == SQLITE_ROW;
}

std::int64_t SqlStatement::Rows::Integer(int column) const {
  return sqlite3_column_int64(statement_.handle_.get(), column);
}

std::string_view SqlStatement::Rows::Bytes(int column) const {
  sqlite3_stmt* const handle = statement_.handle_.get();
  const auto* const bytes = static_cast<const char*>(sqlite3_column_blob(handle, column));
  return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(handle, column))};
}

SqlStatement::SqlStatement(SqlConnection& connection, std::string sql)
    : connection_{connection}, sql_{std::move(sql)}, handle_{nullptr, sqlite3_finalize} {}

bool SqlStatement::ChangedARow() const { return sqlite3_changes(connection_.handle_.get()) > 0; }

void SqlStatement::Bind(int index, std::int64_t value) {
  Prepare();
  if (sqlite3_bind_int64(handle_.get(), index, value) != SQLITE_OK) connection_.Raise();
}

void SqlStatement::Bind(int index, std::string_view bytes) {
  Prepare();
  const char* const data = bytes.empty() ? "" : bytes.data();  // a null pointer would bind NULL
  if (sqlite3_bind_blob64(handle_.get(), index, data, bytes.size(), SQLITE_STATIC) != SQLITE_OK) {
    connection_.Raise();
  }
}

void SqlStatement::Prepare() {
  if (handle_) return;
  sqlite3_stmt* handle = nullptr;
  if (sqlite3_prepare_v2(connection_.handle_.get(), sql_.c_str(), -1, &handle, nullptr) !=
      SQLITE_OK) {
    connection_.Raise();
  }
  handle_.reset(handle);
}

}  // namespace checkbook
