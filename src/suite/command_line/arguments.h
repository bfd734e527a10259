#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace checkbook {

struct CommandOption {
  std::string_view name;        // with its dashes
  std::string_view value_name;  // empty for an option that takes no value
  std::string_view help;
};

// What a sub-command accepts. Every operand is required, and every option optional.
struct CommandSyntax {
  std::string_view name;
  std::vector<std::string_view> operands;
  std::vector<CommandOption> options;

  // "checkbook load DIR FILE [--replace]"
  std::string Usage() const;
};

// The words after a sub-command's name. Options may stand anywhere, as "--run 1" or "--run=1".
class Arguments {
 public:
  // Raises CommandError for words that do not fit the syntax.
  Arguments(const CommandSyntax& syntax, std::span<const std::string> words);

  // By its name in the syntax, such as "FILE".
  const std::string& Operand(std::string_view name) const { return values_.at(name); }

  bool Has(std::string_view option) const { return values_.contains(option); }
  std::optional<std::string> ValueOf(std::string_view option) const;

  // The operand DIR, ending in "/".
  std::string DataPath() const;

 private:
  std::map<std::string_view, std::string> values_;
};

}  // namespace checkbook
