/*
 * Passes the operands of the file sub-commands on to the functions that make, fill and list a
 * company's files. File names are put in capitals first, so they may be typed in either case.
 * Success is the only status returned; a failure leaves as an exception.
 */
#include "suite/command_line/data_commands.h"

#include <cstdlib>

#include "frame/text.h"
#include "suite/company/new_company.h"
#include "suite/company/record_exchange.h"
#include "suite/system/system_clock.h"

namespace checkbook {

int InitCommand(const Arguments& arguments, const Streams& /*streams*/) {
  if (arguments.Has("--sample")) {
    // The sample alone is given the present time.
    MakeSampleCompany(arguments.DataPath(), SystemClock{}.Now());
  } else {
    MakeCompany(arguments.DataPath());
  }
  return EXIT_SUCCESS;
}

int LoadCommand(const Arguments& arguments, const Streams& streams) {
  LoadRecords(arguments.DataPath(), UpperCase(arguments.Operand("FILE")), streams.in,
              arguments.Has("--replace") ? LoadMode::Replace : LoadMode::Add);
  return EXIT_SUCCESS;
}

int DumpCommand(const Arguments& arguments, const Streams& streams) {
  DumpRecords(arguments.DataPath(), UpperCase(arguments.Operand("FILE")), streams.out);
  return EXIT_SUCCESS;
}

}  // namespace checkbook
