// A holder of text lines that a window keeps its fixed lists in.
#pragma once

#include <string>
#include <vector>

namespace qz {

class Stringer {
 public:
  const std::vector<std::string>& Items() const { return items_; }
  std::vector<std::string>& Items() { return items_; }
  // Copies the given lines into Items.
  void SetItems(const std::vector<std::string>& lines) { items_ = lines; }

 private:
  std::vector<std::string> items_;
};

}  // namespace qz
