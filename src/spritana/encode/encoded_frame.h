// What a frame encoder returns: the whole frame record (a DefFrameHeader and its data), or
// why the frame cannot be stored that way.
#pragma once

#include <string>
#include <utility>

#include "common/bytes.h"

namespace spritana {

struct EncodedFrame {
  common::Bytes record;
  std::string error;  // empty when the record was built

  bool ok() const { return error.empty(); }

  static EncodedFrame Fail(std::string why) { return {{}, std::move(why)}; }
};

}  // namespace spritana
