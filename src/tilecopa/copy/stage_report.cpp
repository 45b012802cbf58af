/*
 * Maps a LayoutStatus to the word that ends a stage line and tells the caller whether to go on.
 * Every status other than Ok and NotFound prints " broken", except DescriptionNotCorrect from a
 * Locations walk, which prints the Location's type and hexadecimal offset instead.
 */
#include "tilecopa/copy/stage_report.h"

#include <cstdio>

namespace tilecopa {

bool Report(std::ostream& out, LayoutStatus status) {
  switch (status) {
    case LayoutStatus::Ok:
      out << " Ok";
      return true;
    case LayoutStatus::NotFound:
      out << " not found";
      return false;
    default:
      out << " broken";
      return false;
  }
}

bool ReportLocations(std::ostream& out, LayoutStatus status, const LocationFault& fault) {
  if (status != LayoutStatus::DescriptionNotCorrect) return Report(out, status);
  // The longest line, with the widest int and 16 hex digits, comes to about 83 characters, well
  // inside 128.
  char line[128];
  std::snprintf(line, sizeof line,
                "\n Type:%i at offset %llx found but description is not correct.", fault.type,
                static_cast<unsigned long long>(fault.offset));
  out << line;
  return false;
}

}  // namespace tilecopa
