// The words a stage of a copy run ends with: " Ok", or the status word that ends the run.
#pragma once

#include <ostream>

#include "tilecopa/layout/map_layout.h"

namespace tilecopa {

// Prints " Ok" for a stage that succeeded, or " not found" / " broken"; true for " Ok".
bool Report(std::ostream& out, LayoutStatus status);

// The same for a walk of a Locations Table, which names the Location whose successor is not
// a Location when the description is not correct.
bool ReportLocations(std::ostream& out, LayoutStatus status, const LocationFault& fault);

}  // namespace tilecopa
