// The last stage of a copy run: the map about to be written must be one the tool's own walk
// takes, as every input was. A copied object can break that where the inputs did not: one of
// the output's first template after the target's objects reads as the end of the table.
#pragma once

#include <ostream>

#include "tilecopa/copy/input_map.h"
#include "tilecopa/copy/template_plan.h"
#include "tilecopa/layout/le_bytes.h"

namespace tilecopa {

// Prints the stage text and " Ok", or " broken" and, when a copied object is what does not
// read back, a line naming it (its type, its place and offset in the source) and why. True for
// " Ok".
bool CheckOutput(std::ostream& out, ByteSpan written, const InputMap& source,
                 const InputMap& target, const TemplatePlan& plan);

}  // namespace tilecopa
