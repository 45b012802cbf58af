// 64-bit arithmetic that reports overflow instead of wrapping. Sizes and offsets of a map come
// from its own bytes, so a product such as 7 x N x N must fail loudly rather than become a
// small number that passes a bounds check.
#pragma once

#include <cstdint>
#include <optional>

namespace tilecopa {

inline std::optional<std::int64_t> CheckedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_add_overflow(a, b, &r)) return std::nullopt;
  return r;
}

inline std::optional<std::int64_t> CheckedSub(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_sub_overflow(a, b, &r)) return std::nullopt;
  return r;
}

inline std::optional<std::int64_t> CheckedMul(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) return std::nullopt;
  return r;
}

}  // namespace tilecopa
