// The byte sequences that mark the first entry of the Objects Table. Every map starts its
// table with the same template, so its name marks where the table begins.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "tilecopa/layout/le_bytes.h"

namespace tilecopa {

// int32 12, then "AVWmrnd0.def": nameLength and name of the first ObjectTemplate.
inline constexpr std::array<std::uint8_t, 16> kSignature = {12,  0,   0,   0,   'A', 'V', 'W', 'm',
                                                            'r', 'n', 'd', '0', '.', 'd', 'e', 'f'};

// The Signature, the first template's passability FF FF FF FF FF 7F and five zero bytes of
// its actions: a longer mark that the Levels' tiles cannot imitate by chance.
inline constexpr std::array<std::uint8_t, 27> kNeededSequence = {
    12,  0,   0,    0,    'A',  'V',  'W',  'm',  'r', 'n', 'd', '0', '.', 'd',
    'e', 'f', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0,   0,   0,   0,   0};

// First offset at or after from where needle lies wholly inside data.
std::optional<std::int64_t> FindSequence(ByteSpan data, ByteSpan needle, std::int64_t from = 0);

}  // namespace tilecopa
