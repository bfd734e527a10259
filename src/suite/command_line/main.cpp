#include <iostream>
#include <string>
#include <vector>

#include "suite/command_line/command.h"
#include "suite/system/signals.h"

int main(int argc, char* argv[]) {
  checkbook::IgnoreFileSizeLimit();  // a load past the limit then ends in a plain error
  std::ios::sync_with_stdio(false);  // or a failed read would pass for the end of the input
  const std::vector<std::string> words(argv + 1, argv + argc);
  return checkbook::RunCheckbookCommand(words, {std::cin, std::cout, std::cerr});
}
