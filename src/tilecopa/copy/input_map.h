// One input map of a copy run: its bytes and where its regions lie.
#pragma once

#include "tilecopa/copy/checked_io.h"
#include "tilecopa/layout/map_layout.h"

namespace tilecopa {

struct InputMap {
  FileBuffer file;
  MapLayout layout;

  ByteSpan bytes() const { return file.bytes(); }
};

}  // namespace tilecopa
