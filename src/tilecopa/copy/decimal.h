// The command line's number reader: leading white space, an optional sign, then digits up to
// the first other character. Text without digits reads as 0; a value beyond the int32 range
// stops at the nearest end of that range instead of wrapping.
#pragma once

#include <cstdint>
#include <string_view>

namespace tilecopa {

std::int32_t ParseDecimal(std::string_view text);

}  // namespace tilecopa
