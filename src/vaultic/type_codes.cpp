/*
 * Maps an entry name to its type code by its last four characters. Each table pairs an ending with
 * a code, and Lookup scans the chosen table in order and returns the first exact match, or the
 * given fallback when none matches. The LOD and AGG tables are separate because the same ending
 * can mean different things; ".FNT" is 11 in both, but ".ICN" only appears in the AGG table.
 */
#include "vaultic/type_codes.h"

namespace vaultic {
namespace {

struct Ending {
  std::string_view ending;
  int code;
};

constexpr Ending kLodCodes[] = {
    {".DEF", 7},  {".TXT", 10}, {".PCX", 4},  {".H3C", 6}, {".MSK", 16}, {".MSG", 15},
    {".SMK", 14}, {".BIK", 13}, {".FNT", 11}, {".PAL", 9}, {".WAV", 5},  {".XMI", 12},
};

constexpr Ending kAggCodes[] = {
    {".ICN", 22}, {".OBJ", 22}, {".XTL", 22}, {".STD", 22}, {".WLK", 22},
    {".ATK", 22}, {".WIP", 22}, {".82M", 5},  {".BMP", 4},  {".BKG", 4},
    {".TIL", 7},  {".FNT", 11}, {".PAL", 9},  {".XMI", 12},
};

// A name of four characters or fewer is compared whole, so "PCX" or ".PC" never matches the
// four-character ending ".PCX".
std::string_view LastFour(std::string_view name) {
  return name.size() > 4 ? name.substr(name.size() - 4) : name;
}

template <std::size_t N>
int Lookup(const Ending (&table)[N], std::string_view name, int other) {
  const std::string_view last = LastFour(name);
  for (const auto& e : table) {
    if (e.ending == last) return e.code;
  }
  return other;
}

}  // namespace

int IconOfExtension(std::string_view name) {
  return Lookup(kLodCodes, name, kOtherLodCode);
}

int AggIconOfExtension(std::string_view name) {
  return Lookup(kAggCodes, name, kOtherAggCode);
}

}  // namespace vaultic
