/*
 * Turns the Level and rectangle arguments into a CopyParams, or into nothing when the rectangle
 * leaves either map.
 */
#include "tilecopa/copy/copy_params.h"

#include "tilecopa/copy/decimal.h"

namespace tilecopa {

int LevelArgument(const std::string& text) {
  // Only the first character counts: "0" and "01" give 0, and an empty argument gives 1.
  return !text.empty() && text[0] == '0' ? 0 : 1;
}

std::optional<CopyParams> NormaliseParams(const std::vector<std::string>& args, int sl, int tl,
                                          std::int64_t source_n, std::int64_t target_n) {
  CopyParams p;
  p.sl = sl;
  p.tl = tl;
  // args.at throws std::out_of_range when fewer than ten arguments are given.
  auto start = [&](int i) -> std::int64_t {
    const std::int64_t v = ParseDecimal(args.at(static_cast<std::size_t>(i)));
    return v < 0 ? 0 : v;
  };
  auto extent = [&](int i, bool& all) -> std::int64_t {
    const std::int64_t v = ParseDecimal(args.at(static_cast<std::size_t>(i)));
    if (v < 0) return 1;
    if (v == 0) {
      all = true;
      return source_n;
    }
    return v;
  };
  p.sx = start(4);
  p.sy = start(5);
  p.tx = start(6);
  p.ty = start(7);
  p.dx = extent(8, p.allColumns);
  p.dy = extent(9, p.allRows);
  // Every value is an int32 or a map size, so these sums stay far inside 64 bits.
  const bool fits = p.sx < source_n && p.sy < source_n && p.tx < target_n && p.ty < target_n &&
                    p.sx + p.dx <= source_n && p.sy + p.dy <= source_n && p.tx + p.dx <= target_n &&
                    p.ty + p.dy <= target_n;
  // With source_n 36, SX 30 and DX 10 give 40 > 36 and no result; DX 0 takes all 36 columns, which
  // fit only with SX 0.
  if (!fits) return std::nullopt;
  return p;
}

}  // namespace tilecopa
