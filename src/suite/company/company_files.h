#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "frame/record.h"
#include "frame/text.h"
#include "suite/records/file_catalog.h"
#include "suite/records/record_store.h"
#include "suite/system/command_error.h"

namespace checkbook {

// Makes the dictionary and every data file, empty, in a folder that exists. `data_path` ends in
// "/". Raises RunTimeError.
void CreateCompanyFiles(const std::string& data_path);

// One of the company's files (see records/file_catalog.h), open outside any program, on a record
// store of its own. Failures are RunTimeErrors; a name that is no company file is
// ErrorFileNotFound.
class CompanyFile {
 public:
  // `first` is OpOpen or OpCreate.
  CompanyFile(const std::string& data_path, std::string_view name, FileOperation first = OpOpen);

  // Opens another file on the record store of `alongside`, so that its units cover this one too.
  // Open both before a unit begins.
  CompanyFile(const CompanyFile& alongside, std::string_view name);

  // The buffer that reads fill and writes store.
  Field Record() { return Field{record_}; }

  // OpCreate empties the file.
  Status Access(FileOperation operation, int key_number = 0);

  // Of the current record.
  std::int64_t Position() const { return request_.FilePosition; }

  // For units of work. One that is still open when the last file on the store ends is rolled
  // back.
  RecordStore& Store() { return *store_; }

 private:
  CompanyFile(std::shared_ptr<RecordStore> store, std::string_view name, FileOperation first);

  std::shared_ptr<RecordStore> store_;
  FileRequest request_;
  CreateBlock create_{};
  std::string record_;
};

// For the commands: `use` gets the open file, and a run-time error becomes a CommandError that
// names the file, as the error window would. One named with its folder, such as a link in place
// of a folder, is named by its whole path.
template <typename Use>
auto WithCompanyFile(const std::string& data_path, std::string_view name, Use use) {
  try {
    CompanyFile file{data_path, name};
    return use(file);
  } catch (const RunTimeError& error) {
    const std::string_view file = error.File().empty() ? name : error.File();
    const bool whole_path = file.find('/') != std::string_view::npos;
    throw CommandError{Join(whole_path ? "" : data_path, file, ": ", error.what())};
  }
}

}  // namespace checkbook
