// Texts of the main window's four status panels.
#pragma once

#include <string>

namespace versat {

inline std::string LineNumberText(int row) {
  return "Line Number : " + std::to_string(row);
}
inline std::string ColumnNumberText(int col) {
  return "Column Number : " + std::to_string(col);
}
inline std::string NameText(const std::string& name) {
  return "Name: " + name;
}

// At start.
inline const std::string kStartLineText = "Line Number : 1";
inline const std::string kStartColumnText = "Column Number : 0              ";
inline const std::string kNoNameText = "Name: None";
// After Close.
inline const std::string kClosedLineText = "Line Number: 0";
inline const std::string kClosedColumnText = "Column Number: 0";

}  // namespace versat
