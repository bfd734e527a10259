/*
 * Takes apart the parameter string that a report is started with, and builds the account heading
 * with which such strings may begin. Each report's ParameterLayout gives the positions, so one
 * parser serves them all. StartReportOptions sends the run through KVOROPTS on its way to the
 * report.
 */
#include "reports/report_parameters.h"

#include "frame/dates.h"
#include "frame/text.h"

namespace checkbook {

std::string ReportParams::AsOfText() const {
  return ReportAsOfDate == NoDateLimit ? "TODAY" : DisplayDate(ReportAsOfDate);
}

ReportParams ParseReportParams(std::string_view parameters, const ParameterLayout& layout) {
  const auto part = [parameters](int position, int width) {
    // A part that the layout lacks comes back as blanks of its full width, so the code below can
    // slice it without a check.
    return Fit(position > 0 ? Slice(parameters, position, width) : "", width);
  };

  ReportParams params;
  if (const std::size_t sign = parameters.find('#'); sign != std::string_view::npos) {
    // The heading is centred, so the account has no fixed position and is found by its "#". The
    // first one counts, since "Bank #" follows later in the same text.
    params.account = Fit(parameters.substr(sign + 1), 7);
  }
  const std::string date = part(layout.date, 6);
  // Dates are compared as text in YYMMDD order, and NoDateLimit sorts after all of them.
  params.ReportAsOfDate = IsBlank(date) ? std::string{NoDateLimit} : RecordDate(date);
  params.ReportStatementBalance = part(layout.balance, AmountWidth);
  if (layout.basis > 0) params.ReportDateBasis = part(layout.basis, 1).front();
  const std::string period = part(layout.period, 4);
  // MMYY is turned round so that periods sort by year: "0390" becomes "9003".
  params.period = period.substr(2) + period.substr(0, 2);
  params.options.Image() = part(layout.options, PrintOptions::RecordLength);
  return params;
}

std::string AccountHeadingText(const BankControlRecord& account) {
  return Join("GL Acct #", account.BankGlAccount(), "  ", account.BankAccountName(), "  Bank # ",
              TrimLeft(account.BankAccountNumber()));
}

std::string ReportAccountHeading(const BankControlRecord& account, int length) {
  // Centring uses the fixed 78 characters whatever the length, so that the date which the layouts
  // expect at 79 lies just behind the heading.
  return Fit(Centred(AccountHeadingText(account), AccountHeadingWidth), length);
}

void StartReportOptions(ProgramRun& run, std::string_view program, OptionCodes codes) {
  HandOverBlock& block = run.block;
  block.SystemSettings.Set(SystemRecord::OptionsCode1, codes.first);
  block.SystemSettings.Set(SystemRecord::OptionsCode2, codes.second);
  block.RunParameter = "2";
  // All of the block must be set before StartProgram, from which control does not come back.
  block.NextProgram = block.ProgramName = program;
  run.StartProgram("KVOROPTS");
}

}  // namespace checkbook
