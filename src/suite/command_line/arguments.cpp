/*
 * Checks the words after a sub-command's name against its syntax and keeps them by name. The
 * constructor does all the checking, in one pass from left to right, and so the readers can rely
 * on every operand being there. Each refusal goes through Refuse, which adds the usage line to the
 * problem.
 */
#include "suite/command_line/arguments.h"

#include <algorithm>
#include <filesystem>

#include "frame/text.h"
#include "suite/system/command_error.h"

namespace checkbook {
namespace {

[[noreturn]] void Refuse(const CommandSyntax& syntax, std::string_view problem) {
  throw CommandError{Join(problem, "; usage: ", syntax.Usage())};
}

const CommandOption& OptionNamed(const CommandSyntax& syntax, std::string_view name) {
  const auto found = std::find_if(syntax.options.begin(), syntax.options.end(),
                                  [&](const CommandOption& option) { return option.name == name; });
  if (found == syntax.options.end()) Refuse(syntax, Join("unknown option ", name));
  return *found;
}

}  // namespace

std::string CommandSyntax::Usage() const {
  std::string usage = Join("checkbook ", name);
  for (const std::string_view operand : operands) usage += Join(' ', operand);
  for (const CommandOption& option : options) {
    // TrimRight drops the blank left by an empty value name: "[--run N]", but "[--replace]".
    usage += Join(" [", TrimRight(Join(option.name, ' ', option.value_name)), ']');
  }
  return usage;
}

Arguments::Arguments(const CommandSyntax& syntax, std::span<const std::string> words) {
  auto operand = syntax.operands.begin();
  for (auto word = words.begin(); word != words.end(); ++word) {
    // A word that begins with a dash is taken for an option, so a folder named "-x" has to be
    // given as "./-x".
    if (!word->starts_with('-')) {
      if (operand == syntax.operands.end()) Refuse(syntax, Join("unexpected argument ", *word));
      if (word->empty()) Refuse(syntax, Join(*operand, " is empty"));
      values_[*operand++] = *word;
      continue;
    }
    const std::size_t equals = word->find('=');
    // Without "=" the position is npos, and substr then gives the whole word.
    const CommandOption& option = OptionNamed(syntax, word->substr(0, equals));
    // Makes the entry even for an option without a value, which is what Has looks for. The key is
    // the name in the syntax, whose text must outlive this object, and not a piece of the word. Of
    // a repeated option the last value stays.
    std::string& value = values_[option.name];
    if (equals != std::string::npos) {
      if (option.value_name.empty()) Refuse(syntax, Join(option.name, " takes no value"));
      value = word->substr(equals + 1);
    } else if (!option.value_name.empty()) {
      // The next word is the value, whatever it begins with.
      if (++word == words.end()) Refuse(syntax, Join(option.name, " needs a value"));
      value = *word;
    }
  }
  // Operands are filled in order, so this one is the first that was not given.
  if (operand != syntax.operands.end()) Refuse(syntax, Join(*operand, " is missing"));
}

std::optional<std::string> Arguments::ValueOf(std::string_view option) const {
  return Has(option) ? std::optional{values_.at(option)} : std::nullopt;
}

// The folder's real path: the files in it are opened through no symbolic link, while the folder
// itself may well be reached through one.
std::string Arguments::DataPath() const {
  std::error_code unknown;  // then the folder is named as it was given, and opening it will tell
  // The weak form accepts a folder that does not exist yet, as `init` needs.
  const std::filesystem::path real = std::filesystem::weakly_canonical(Operand("DIR"), unknown);
  const std::string folder = unknown ? Operand("DIR") : real.string();
  // Callers put file names straight after the path, so it must end in exactly this way.
  return folder.ends_with('/') ? folder : folder + '/';
}

}  // namespace checkbook
