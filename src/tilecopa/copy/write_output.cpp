/*
 * Assembles the output map from pieces of the two inputs in file order and commits it only if it
 * reads back. The header and Other Info are the target's bytes; the Levels are the target's, with
 * a rectangle of source Tiles spliced in. The Objects Table is the target's entries followed by
 * the appended source templates. The Locations Table is the target's Locations followed by the
 * copied source ones with rewritten heads. Each stage ends with a Flush, and the whole map also
 * stays in memory for CheckOutput.
 */
#include "tilecopa/copy/write_output.h"

#include <array>

#include "tilecopa/copy/output_check.h"
#include "tilecopa/copy/template_plan.h"
#include "tilecopa/layout/le_bytes.h"
#include "tilecopa/layout/location_io.h"
#include "tilecopa/layout/tile.h"

namespace tilecopa {
namespace {

// A to before from gives a negative length, which Append ignores.
void AppendRange(OutputMap& output, ByteSpan map, std::int64_t from, std::int64_t to) {
  output.Append(map.data() + from, to - from);
}

// The count is narrowed to int32; PlanTemplates refuses any plan whose counts would not fit.
void AppendCount(OutputMap& output, std::int64_t count) {
  std::array<std::uint8_t, 4> bytes{};
  StoreI32(bytes.data(), static_cast<std::int32_t>(count));
  output.Append(bytes.data(), 4);
}

// When tl is 1, the bytes from the ground Level up to the underground Level go first unchanged;
// when tl is 0, the target's underground Level, if any, follows unchanged.
void WriteLevels(OutputMap& output, const InputMap& source, const InputMap& target,
                 const CopyParams& p) {
  const ByteSpan s = source.bytes();
  const ByteSpan t = target.bytes();
  const Level& from = p.sl == 1 ? *source.layout.underground : source.layout.ground;
  const Level& into = p.tl == 1 ? *target.layout.underground : target.layout.ground;
  const std::int64_t n = into.size;
  if (p.tl == 1) AppendRange(output, t, target.layout.ground.offset, into.offset);
  AppendRange(output, t, into.offset, into.TileOffset(0, p.ty));
  // Each target row is three pieces: target columns 0 to tx-1, then dx Tiles of source row sy+i
  // from column sx, then the rest of the target row. For tx 2, dx 3 and N 10, that is target Tiles
  // 0 to 1, three source Tiles, then target Tiles 5 to 9.
  for (std::int64_t i = 0; i < p.dy; ++i) {
    const std::int64_t row = p.ty + i;
    AppendRange(output, t, into.TileOffset(0, row), into.TileOffset(p.tx, row));
    const std::int64_t src = from.TileOffset(p.sx, p.sy + i);
    AppendRange(output, s, src, src + Tile::kSize * p.dx);
    AppendRange(output, t, into.TileOffset(p.tx + p.dx, row), into.TileOffset(0, row + 1));
  }
  // TileOffset(0, n) is one past the last Tile, the end of the Level.
  AppendRange(output, t, into.TileOffset(0, p.ty + p.dy), into.TileOffset(0, n));
  if (p.tl == 0 && target.layout.underground)
    AppendRange(output, t, target.layout.underground->offset,
                target.layout.underground->TileOffset(0, n));
}

void WriteObjectsTable(OutputMap& output, const InputMap& source, const InputMap& target,
                       const TemplatePlan& plan) {
  const auto& tl = target.layout;
  // The new count replaces the target's. The target's entries from its signature up to its
  // Locations Table come next, then each appended source entry whole, in plan order, so their
  // places match the indices PlanTemplates gave them.
  AppendCount(output,
              std::int64_t{tl.templateCount} + static_cast<std::int64_t>(plan.appended.size()));
  AppendRange(output, target.bytes(), tl.signature, tl.locationsTable);
  for (std::size_t s : plan.appended) {
    const auto& e = source.layout.templates[s];
    AppendRange(output, source.bytes(), e.offset, e.offset + e.size);
  }
}

void WriteLocationsTable(OutputMap& output, const InputMap& source, const InputMap& target,
                         const TemplatePlan& plan, const CopyParams& p) {
  const auto& tl = target.layout;
  const std::int64_t count =
      std::int64_t{tl.locationCount} + static_cast<std::int64_t>(plan.copied.size());
  AppendCount(output, count);
  // With no Locations at all, only the zero count is written and no target range is read.
  if (count == 0) return;
  AppendRange(output, target.bytes(), tl.FirstLocation(), tl.otherInfo);
  // Positions move with the rectangle in byte arithmetic, as the head stores them.
  const auto dx = static_cast<std::uint8_t>(p.tx - p.sx);
  // The differences wrap mod 256: sx 10 and tx 4 give dx 250, so a head x of 12 becomes 262 mod
  // 256 = 6, the same as 12 - 6.
  const auto dy = static_cast<std::uint8_t>(p.ty - p.sy);
  for (std::size_t k : plan.copied) {
    const Location& loc = source.layout.locations[k];
    LocationHead head = loc.head;
    head.x = static_cast<std::uint8_t>(head.x + dx);
    head.y = static_cast<std::uint8_t>(head.y + dy);
    // The head takes the target Level and the output index of its source template; its other bytes
    // and the whole body are copied as they are.
    head.level = static_cast<std::uint8_t>(p.tl);
    head.templateIndex = plan.outputIndex[static_cast<std::size_t>(loc.head.templateIndex)];
    std::array<std::uint8_t, LocationHead::kSize> bytes{};
    WriteLocationHead(head, bytes.data());
    output.Append(bytes.data(), LocationHead::kSize);
    AppendRange(output, source.bytes(), loc.offset + LocationHead::kSize, loc.offset + loc.size);
  }
}

void Done(std::ostream& out, OutputMap& output) {
  // Flush runs before " Ok" is printed, so the stage's bytes have gone to write_checked by the
  // time the stage reports success.
  output.Flush();
  out << " Ok";
}

}  // namespace

bool WriteOutput(std::ostream& out, OutputMap& output, const InputMap& source,
                 const InputMap& target, const CopyParams& params) {
  const ByteSpan t = target.bytes();
  out << "\nWriting down header ...";
  AppendRange(output, t, 0, target.layout.ground.offset);
  Done(out, output);

  out << "\nWriting down level(s) ...";
  WriteLevels(output, source, target, params);
  Done(out, output);

  out << "\nBuilding new squeezed Objects Table ...";
  auto plan = PlanTemplates(source.bytes(), source.layout, t, target.layout, params);
  // A plan fails only when an output count would overflow int32; Commit is then never reached, and
  // the OutputMap's destructor removes the temporary file.
  if (!plan) {
    out << " broken";
    return false;
  }
  out << " Ok";

  out << "\nWriting down Objects Table ...";
  WriteObjectsTable(output, source, target, *plan);
  Done(out, output);

  out << "\nWriting down Locations Table ...";
  WriteLocationsTable(output, source, target, *plan, params);
  Done(out, output);

  out << "\nWriting down Other Info ...";
  // Other Info runs from its offset to the end of the target file.
  AppendRange(output, t, target.layout.otherInfo, static_cast<std::int64_t>(t.size()));
  Done(out, output);

  // A map that does not read back is not written at all: the output keeps its old content.
  if (!CheckOutput(out, output.bytes(), source, target, *plan)) return false;
  output.Commit();
  return true;
}

}  // namespace tilecopa
