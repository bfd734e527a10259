/*
 * Checks a freshly made company's files: which dictionary entries they start with, and the order
 * in which their keys return records. Records go in against the expected order, so that the order
 * they come back in has to be the key's work.
 */
#include "suite/company/company_files.h"

#include <gmock/gmock.h>

#include "support/records.h"
#include "support/test_company.h"

namespace checkbook {
namespace {

using testing::ElementsAre;

TEST(CompanyFiles, ANewCompanyHasADictionaryAndNothingElse) {
  const TestCompany company;
  std::vector<std::string> entries;
  for (const auto& entry : company.All<FileDictionaryRecord>()) {
    entries.push_back(Join(entry.DictFileName(), entry.DictRecordLength(), entry.DictCreateFlag(),
                           TrimRight(entry.DictKeyTable())));
  }
  EXPECT_EQ(entries.size(), 11);
  EXPECT_THAT(entries, testing::IsSupersetOf({"CBMAS?    72Y   1  68   5   0",
                                              "CBPOST    65N   3   1   7   9   1  10   7   0"}));
  // Of all the files, ZQIDX alone may hold records, since it describes the others.
  for (const CatalogEntry& entry : CompanyFileEntries()) {
    EXPECT_EQ(company.Images(entry.name).empty(), entry.name != "ZQIDX") << entry.name;
  }
}

TEST(CompanyFiles, KeysGiveTheOrdersThatTheProgramsRelyOn) {
  TestCompany company;
  const auto check = PostRecord({.kind = "WR"});
  const auto its_void = PostRecord({.kind = "DV"});
  // Added with the void first, yet read back with the check first.
  company.Add(std::vector{its_void, check});
  EXPECT_THAT(company.All<TransferInRecord>(), ElementsAre(check, its_void));

  const auto early = Item({.number = "0000002", .effective_date = "880301"});
  const auto late = Item({.number = "0000001", .effective_date = "880331"});
  company.Add(std::vector{early, late});
  // The first key goes by number, so 0000001 leads although its effective date is later.
  EXPECT_THAT(company.All<CheckbookMasterRecord>(), ElementsAre(late, early));
  CompanyFile master{company.Path(), "CBMAST"};
  // Key 1 goes by effective date: 880301 comes before 880331.
  ASSERT_EQ(master.Access(OpGetFirst, 1), StatusOk);
  EXPECT_EQ(master.Record(), early.Image());

  master.Record() = Item({.kind = "DT", .number = "0000001"}).Image();
  EXPECT_EQ(master.Access(OpInsert), StatusDuplicateKey) << "the type is no part of the key";
}

}  // namespace
}  // namespace checkbook
