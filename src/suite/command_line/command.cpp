/*
 * Finds the sub-command that the first word names, shows help or runs it, and turns the outcome
 * into an exit status. The table in SubCommands drives everything: the lookup, the overview, the
 * help and the checking of the words. Dispatch and what it calls report trouble by raising
 * exceptions, which RunCheckbookCommand alone turns into a line on the error stream.
 */
#include "suite/command_line/command.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "frame/text.h"
#include "suite/command_line/arguments.h"
#include "suite/command_line/data_commands.h"
#include "suite/command_line/station_commands.h"
#include "suite/system/command_error.h"

namespace checkbook {
namespace {

// `run` returns the exit status, or raises an exception whose text is for the user.
struct SubCommand {
  // Both the help texts and the Arguments constructor read this, so what is shown and what is
  // accepted stay the same.
  CommandSyntax syntax;
  std::string_view summary;
  int (*run)(const Arguments&, const Streams&);
};

// Built at the first call and kept until the program ends. SubCommandNamed returns references into
// it, and Arguments keeps views of its names. A new sub-command needs just a new entry here.
const std::vector<SubCommand>& SubCommands() {
  static const std::vector<SubCommand> commands = {
      {{"init", {"DIR"}, {{"--sample", "", "with accounts and items to try things on"}}},
       "Makes a company in DIR, which must be new or empty.",
       InitCommand},
      {{"open", {"DIR"}}, "Runs the menu on the company in DIR.", OpenCommand},
      {{"start",
        {"DIR", "PROGRAM"},
        {{"--run", "N", "the step to run (0 unless given)"},
         {"--account", "1000.00", "the bank account to work on"},
         {"--parameters", "TEXT", "the report's parameters, in place of asking for them"}}},
       "Starts one program as the menu would, and ends where the menu would return.",
       StartCommand},
      {{"load", {"DIR", "FILE"}, {{"--replace", "", "empty the file first"}}},
       "Adds the lines of standard input to a data file as records, all or none.",
       LoadCommand},
      {{"dump", {"DIR", "FILE"}},
       "Writes a data file to standard output, one record to a line, in key order.",
       DumpCommand},
  };
  return commands;
}

bool AsksForHelp(std::string_view word) { return word == "--help" || word == "-h"; }

void ShowOverview(std::ostream& out) {
  out << "Keeps the checkbook of a company, whose files lie in the folder DIR.\n\n";
  for (const SubCommand& command : SubCommands()) {
    out << command.syntax.Usage() << "\n    " << command.summary << '\n';
  }
  out << "\nEach of these has --help.\n";
}

void ShowHelp(const SubCommand& command, std::ostream& out) {
  // The longest option with its value name, "--parameters TEXT", has 17 characters, which leaves a
  // gap before the help.
  constexpr int OptionWidth = 20;
  out << "usage: " << command.syntax.Usage() << "\n\n" << command.summary << '\n';
  if (!command.syntax.options.empty()) out << '\n';
  for (const CommandOption& option : command.syntax.options) {
    out << "  " << Fit(Join(option.name, ' ', option.value_name), OptionWidth) << option.help
        << '\n';
  }
}

// Names are compared as typed, so "Load" is unknown.
const SubCommand& SubCommandNamed(std::string_view name) {
  for (const SubCommand& command : SubCommands()) {
    if (command.syntax.name == name) return command;
  }
  throw CommandError{Join("unknown command ", name, "; see checkbook --help")};
}

int Dispatch(std::span<const std::string> words, const Streams& streams) {
  if (words.empty()) throw CommandError{"a command is missing; see checkbook --help"};
  // A request for help in first place has no sub-command to describe, so it must be caught before
  // the lookup.
  if (AsksForHelp(words.front())) {
    ShowOverview(streams.out);
    return EXIT_SUCCESS;
  }
  const SubCommand& command = SubCommandNamed(words.front());
  // Comes before the words are checked, so "load --help" works without DIR and FILE. The word
  // counts wherever it stands, even as the value of an option.
  if (std::any_of(words.begin(), words.end(), AsksForHelp)) {
    ShowHelp(command, streams.out);
    return EXIT_SUCCESS;
  }
  // Leaves out the sub-command's own name. The Arguments object is a temporary that lives until
  // `run` returns, so `run` must not keep a reference to it.
  return command.run(Arguments{command.syntax, words.subspan(1)}, streams);
}

}  // namespace

// Catches what derives from std::exception, so such a failure ends in EXIT_FAILURE and not in an
// abort.
int RunCheckbookCommand(std::span<const std::string> words, const Streams& streams) {
  try {
    return Dispatch(words, streams);
  } catch (const std::exception& error) {
    streams.errors << "checkbook: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}

}  // namespace checkbook
