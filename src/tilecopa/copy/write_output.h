// Steps 11 to 16 of a copy run: the output map written stage by stage.
#pragma once

#include <ostream>

#include "tilecopa/copy/copy_params.h"
#include "tilecopa/copy/input_map.h"
#include "tilecopa/copy/output_map.h"

namespace tilecopa {

// Writes header, Levels, Objects Table, Locations Table and Other Info with their stage
// texts and commits the output once the written map passes the layout walk. False after a
// status word (the output is then discarded).
bool WriteOutput(std::ostream& out, OutputMap& output, const InputMap& source,
                 const InputMap& target, const CopyParams& params);

}  // namespace tilecopa
