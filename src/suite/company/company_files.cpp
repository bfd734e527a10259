/*
 * Opens a company's files by name and carries out single operations on them, and makes the whole
 * set for a new company. A CompanyFile holds one request and one record buffer, which its reads
 * and writes share. Files may share a store, through the constructor that takes another file.
 */
#include "suite/company/company_files.h"

#include "files/dictionary.h"
#include "files/gateway.h"

namespace checkbook {

void CreateCompanyFiles(const std::string& data_path) {
  // Creating must come first, since ZQIDX is itself opened below.
  for (const CatalogEntry& entry : CompanyFileEntries()) {
    const CompanyFile created{data_path, entry.name, OpCreate};
  }

  CompanyFile dictionary{data_path, "ZQIDX"};
  // The entries go in as one unit; an exception on the way leaves before CommitUnit.
  dictionary.Store().BeginUnit();
  // Work files are listed in the dictionary too, though none is created here.
  for (const auto entries : {CompanyFileEntries(), WorkFileEntries()}) {
    for (const CatalogEntry& entry : entries) {
      dictionary.Record() = DictionaryRecordOf(entry).Image();
      RequireWritten(dictionary.Access(OpInsert));
    }
  }
  dictionary.Store().CommitUnit();
}

CompanyFile::CompanyFile(const std::string& data_path, std::string_view name, FileOperation first)
    : CompanyFile{OpenRecordStore(data_path, data_path), name, first} {}

CompanyFile::CompanyFile(const CompanyFile& alongside, std::string_view name)
    : CompanyFile{alongside.store_, name, OpOpen} {}

CompanyFile::CompanyFile(std::shared_ptr<RecordStore> store, std::string_view name,
                         FileOperation first)
    : store_{std::move(store)} {
  const CatalogEntry* const entry = FindCompanyFile(name);
  if (entry == nullptr) throw RunTimeError{ErrorFileNotFound};
  request_.FileName = name;
  create_ = CreateBlockOf(DictionaryRecordOf(*entry));
  record_.assign(entry->record_length, ' ');
  // Comes last, as Access uses the name, create block and buffer set above. The status is not
  // kept.
  Access(first);
}

// A file error is raised, but any other status is returned for the caller to judge.
Status CompanyFile::Access(FileOperation operation, int key_number) {
  request_.FileOp = operation;
  request_.FileKeyNumber = key_number;
  store_->Perform(request_, record_, create_);
  if (request_.FileErrorNumber != ErrorNone) {
    throw RunTimeError{request_.FileErrorNumber, request_.FileName};
  }
  return request_.FileStatus;
}

}  // namespace checkbook
