// Type value -> body kind, for all 256 values a template's type byte can hold.
#include <array>

#include "tilecopa/layout/location_end.h"

namespace tilecopa {
namespace {

// Both arrays are indexed by the type byte; fixed is read only for BodyKind::Fixed, where it is
// the body length in bytes after the head.
struct TypeTable {
  std::array<BodyKind, 256> kind{};
  std::array<std::uint8_t, 256> fixed{};
};

// Both ends are included, so Set(t, 65, 69, ...) covers five types; a later Set for the same type
// overwrites an earlier one.
constexpr void Set(TypeTable& t, int from, int to, BodyKind kind, int fixed = 0) {
  for (int v = from; v <= to; ++v) {
    t.kind[v] = kind;
    t.fixed[v] = static_cast<std::uint8_t>(fixed);
  }
}

constexpr TypeTable MakeTable() {
  TypeTable t;
  // Every type starts as None, a bare 12-byte head with no warning, until a range below sets it.
  for (auto& k : t.kind) k = BodyKind::None;

  // Types whose objects carry a body that is not measured: say so and assume a bare head.
  constexpr int kWarned[][2] = {{0, 1},     {3, 3},     {18, 19},   {40, 40},
                                {114, 115}, {122, 123}, {138, 142}, {144, 146},
                                {152, 152}, {154, 154}, {156, 157}, {159, 160},
                                {165, 176}, {178, 198}, {200, 205}, {232, 254}};
  // The warned ranges are set first, so a type listed both here and below would end with the later
  // kind.
  for (const auto& r : kWarned) Set(t, r[0], r[1], BodyKind::NoneWarned);

  Set(t, 5, 5, BodyKind::Artifact);
  Set(t, 65, 69, BodyKind::Artifact);
  Set(t, 6, 6, BodyKind::Pandora);
  Set(t, 26, 26, BodyKind::Event);
  for (int v : {17, 20, 36, 42, 53, 87, 88, 89, 90, 113, 220, 255})
    Set(t, v, v, BodyKind::Fixed, 4);
  Set(t, 33, 33, BodyKind::Fixed, 41);
  Set(t, 219, 219, BodyKind::Fixed, 41);
  for (int v : {34, 62, 70}) Set(t, v, v, BodyKind::Hero);
  Set(t, 54, 54, BodyKind::Monster);
  Set(t, 71, 75, BodyKind::Monster);
  Set(t, 162, 164, BodyKind::Monster);
  Set(t, 59, 59, BodyKind::Sign);
  Set(t, 91, 91, BodyKind::Sign);
  Set(t, 76, 76, BodyKind::Resource);
  Set(t, 79, 79, BodyKind::Resource);
  Set(t, 77, 77, BodyKind::Town);
  Set(t, 98, 98, BodyKind::Town);
  Set(t, 81, 81, BodyKind::Fixed, 8);
  Set(t, 83, 83, BodyKind::SeerHut);
  Set(t, 93, 93, BodyKind::SpellScroll);
  Set(t, 214, 214, BodyKind::HeroPlaceholder);
  Set(t, 215, 215, BodyKind::QuestGuard);
  Set(t, 216, 216, BodyKind::RandomDwelling);
  Set(t, 217, 217, BodyKind::Type217);
  Set(t, 218, 218, BodyKind::Fixed, 6);
  return t;
}

// Built at compile time, so a Set index outside 0 to 255 stops the build instead of writing past
// the arrays.
constexpr TypeTable kTable = MakeTable();

}  // namespace

// Every uint8_t value indexes one of the 256 entries, so no range check is needed.
BodyKind BodyKindOf(std::uint8_t type) {
  return kTable.kind[type];
}
int BodyFixedSize(std::uint8_t type) {
  return kTable.fixed[type];
}

}  // namespace tilecopa
