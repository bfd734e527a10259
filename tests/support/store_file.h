#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/dictionary.h"
#include "frame/text.h"
#include "suite/records/file_catalog.h"
#include "suite/records/record_store.h"

namespace checkbook {

// A file on a record store that other files share, for tests of the store itself. Errors are
// raised, as the gateway would.
class StoreFile {
 public:
  // Opens a company file.
  StoreFile(RecordStore& store, std::string_view name)
      : StoreFile{store, name, *FindCompanyFile(name), OpOpen} {}

  StoreFile(RecordStore& store, std::string_view name, const CatalogEntry& entry,
            FileOperation first = OpCreate)
      : record(entry.record_length, ' '),
        store_{store},
        create_{CreateBlockOf(DictionaryRecordOf(entry))} {
    request.FileName = name;
    Do(first);
  }

  Status Do(FileOperation operation) {
    request.FileOp = operation;
    store_.Perform(request, record, create_);
    if (request.FileErrorNumber != ErrorNone) throw RunTimeError{request.FileErrorNumber};
    return request.FileStatus;
  }

  // With `image`, filled with blanks, in the buffer.
  Status Do(FileOperation operation, std::string_view image) {
    record = Fit(image, Length(record));
    return Do(operation);
  }

  // Every record, without its trailing blanks.
  std::vector<std::string> All() {
    std::vector<std::string> images;
    for (FileOperation read = OpGetFirst; Do(read) == StatusOk; read = OpGetNext) {
      images.emplace_back(TrimRight(record));
    }
    return images;
  }

  FileRequest request;
  std::string record;

 private:
  RecordStore& store_;
  CreateBlock create_;
};

// The number of the error that the work raises.
template <typename Work>
ErrorNumber ErrorRaisedBy(Work work) {
  try {
    work();
  } catch (const RunTimeError& error) {
    return error.Number();
  }
  return ErrorNone;
}

}  // namespace checkbook
