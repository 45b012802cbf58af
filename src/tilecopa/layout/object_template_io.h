// Reading and writing ObjectTemplate entries of the Objects Table.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tilecopa/layout/le_bytes.h"
#include "tilecopa/layout/object_template.h"

namespace tilecopa {

// Size of the entry at offset (nameLength + 46), or nothing when the length is negative or
// the entry does not lie wholly inside map.
std::optional<std::int64_t> ObjectTemplateEntrySize(ByteSpan map, std::int64_t offset);

// The entry at offset, or nothing when it does not lie wholly inside map.
std::optional<ObjectTemplate> ReadObjectTemplate(ByteSpan map, std::int64_t offset);

// The entry's bytes: nameLength, name, then the 42 fixed bytes.
std::vector<std::uint8_t> WriteObjectTemplate(const ObjectTemplate& entry);

}  // namespace tilecopa
