// Measures a placed object's body. Nothing stores a body's length: it follows from the type of
// the Location's template and from the flags, counts and string lengths inside the body.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "tilecopa/layout/le_bytes.h"

namespace tilecopa {

// What a type value's body looks like, as far as its length goes.
enum class BodyKind : std::uint8_t {
  None,        // no body, nothing said
  NoneWarned,  // no body known; a warning is printed and 12 bytes assumed
  Fixed,       // a body of BodyFixedSize bytes
  Artifact,    // MessageAndGuards
  Pandora,     // MessageAndGuards, 42 bytes, four counted lists, 8 bytes
  Event,       // as Pandora, 15 bytes at the end
  Hero,
  Monster,
  Sign,      // a string, then 4 bytes
  Resource,  // MessageAndGuards, then 8 bytes
  Town,
  SeerHut,
  SpellScroll,  // MessageAndGuards, then 4 bytes
  HeroPlaceholder,
  QuestGuard,
  RandomDwelling,  // 12 or 10 bytes
  Type217,         // 10 or 8 bytes
};

// The body kind that the lowest byte of a template's type selects.
BodyKind BodyKindOf(std::uint8_t type);
// Body size of the Fixed kinds (0 for the others).
int BodyFixedSize(std::uint8_t type);

// Offset of the Location after the one whose head is at p: p + 12 + the body's size. Nothing
// when the head or body would reach past the end of map or a length or count inside it is
// negative. Types with no known body print their warning to warnings (when given).
std::optional<std::int64_t> location_end(std::uint8_t type, std::int64_t p, ByteSpan map,
                                         std::ostream* warnings);

}  // namespace tilecopa
