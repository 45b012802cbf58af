/*
 * Reads the X and Y of a fixed canvas size. ParseSide trims spaces and tabs from each text, and
 * when either fails the whole size is absent.
 */
#include "spritana/assemble/fixed_size.h"

#include <charconv>
#include <cstdint>

namespace spritana {
namespace {

std::optional<std::uint32_t> ParseSide(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // No sign and no trailing text are allowed: "12px", "-5", "0" and anything past 4294967295 are
  // refused.
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<FrameSize> ParseFixedSize(std::string_view x, std::string_view y) {
  const auto width = ParseSide(x);
  const auto height = ParseSide(y);
  if (!width || !height) return std::nullopt;
  return FrameSize{*width, *height};
}

}  // namespace spritana
