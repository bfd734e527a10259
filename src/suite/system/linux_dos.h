/*
 * Declares the Linux implementation of the Dos interface. The paths and print settings are fixed
 * at construction, while the saved limit and the set of random files carry state from one call to
 * a later one.
 */
#pragma once

#include <set>
#include <string>
#include <utility>

#include "runtime/dos.h"

namespace checkbook {

class LinuxDos final : public Dos {
 public:
  // `print_refusal` says why the print command of the company is not run, if it is not.
  LinuxDos(std::string data_path, std::string print_command, std::string print_refusal = {})
      : data_path_{std::move(data_path)},
        print_command_{std::move(print_command)},
        print_refusal_{std::move(print_refusal)} {}

  HandleCountResult SetFileHandleCount(int count) override;
  std::optional<int> AllocateFileNumber(FileNumbers& table) override;
  DosResult DeleteFile(const std::string& path) override;
  void FlushDisk() override;
  std::unique_ptr<RandomFile> OpenRandomFile(const std::string& path) override;
  std::unique_ptr<OutputFile> OpenOutputFile(const std::string& path) override;
  std::int64_t FreeMemoryBytes() const override;

 private:
  // Must end in a slash, since "printer/" is appended as it is.
  std::string data_path_;
  std::string print_command_;
  std::string print_refusal_;
  // Empty until a count in range is asked for; restoring before that gives
  // HandleCountNothingSaved.
  std::optional<std::uint64_t> saved_handle_limit_;
  // A path opened twice is synced once.
  std::set<std::string> random_files_;
};

}  // namespace checkbook
