#pragma once

namespace checkbook {

// Base of every class that is used through references: it can be neither copied nor sliced.
class Interface {
 public:
  Interface() = default;
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;
  virtual ~Interface() = default;
};

}  // namespace checkbook
