#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/record_manager.h"

namespace checkbook {

// The record length and the keys that a create block describes (see files/dictionary.h).
class FileLayout {
 public:
  // Raises `failure` for a block that describes no file, or keys outside the record.
  FileLayout(const CreateBlock& block, ErrorNumber failure);

  // The create block, as it is stored.
  std::string_view Bytes() const { return bytes_; }

  std::size_t RecordLength() const { return record_length_; }
  std::size_t KeyCount() const { return keys_.size(); }
  bool IsUnique(std::size_t key) const { return key == 0 && unique_; }

  std::string KeyOf(std::size_t key, std::string_view record) const;
  bool HaveSameKeys(std::string_view record, std::string_view other) const;

  // The key's segments up to the first blank one.
  std::string SearchKeyOf(std::size_t key, std::string_view record) const;

 private:
  struct Segment {
    std::size_t offset;
    std::size_t length;
  };

  std::string bytes_;
  std::size_t record_length_;
  bool unique_;
  std::vector<std::vector<Segment>> keys_;
};

}  // namespace checkbook
