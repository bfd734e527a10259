#include <iostream>
#include <string>
#include <vector>

#include "suite/command_line/command.h"

int main(int argc, char* argv[]) {
  std::ios::sync_with_stdio(false);  // or a failed read would pass for the end of the input
  const std::vector<std::string> words(argv + 1, argv + argc);
  return checkbook::RunCheckbookCommand(words, {std::cin, std::cout, std::cerr});
}
