#pragma once

#include <set>
#include <string>
#include <utility>

#include "runtime/dos.h"

namespace checkbook {

class LinuxDos final : public Dos {
 public:
  LinuxDos(std::string data_path, std::string print_command)
      : data_path_{std::move(data_path)}, print_command_{std::move(print_command)} {}

  HandleCountResult SetFileHandleCount(int count) override;
  std::optional<int> AllocateFileNumber(FileNumbers& table) override;
  DosResult DeleteFile(const std::string& path) override;
  void FlushDisk() override;
  std::unique_ptr<RandomFile> OpenRandomFile(const std::string& path) override;
  std::unique_ptr<OutputFile> OpenOutputFile(const std::string& path) override;
  std::int64_t FreeMemoryBytes() const override;

 private:
  std::string data_path_;
  std::string print_command_;
  std::optional<std::uint64_t> saved_handle_limit_;
  std::set<std::string> random_files_;
};

}  // namespace checkbook
