/*
 * Builds a synthetic map as bytes from a seeded Mersenne Twister: a fixed header prefix, seven
 * bytes per tile for each Level, a template table, then Location records each followed by a body
 * that depends on its template's type, and a zero-filled tail. The small writers I32, Str and Fill
 * append to the one growing vector that every step shares. The order of rng() draws is part of the
 * output, so one seed always yields the same bytes, and adding, removing or reordering any draw
 * changes every value drawn after it.
 */
#include "map_generator.h"

#include <cstdio>
#include <random>
#include <string>

namespace tilecopa_bench {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian: byte i holds bits 8i to 8i+7, so 300 becomes 2C 01 00 00; the unsigned cast keeps
// the shift defined for negative values such as -1, which gives FF FF FF FF.
void I32(Bytes& b, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}
// A 32-bit length and then the raw characters with no terminator, so "Thank you." takes 4 + 10
// bytes.
void Str(Bytes& b, const std::string& s) {
  I32(b, static_cast<std::int32_t>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}
void Fill(Bytes& b, std::size_t n, std::uint8_t v = 0) {
  b.insert(b.end(), n, v);
}

// After the name every template is the same 42 bytes: the signature flag changes only two of them,
// and type and subtype sit at offsets 16 and 20 of that fixed part.
void Template(Bytes& b, const std::string& name, std::int32_t type, std::int32_t subtype,
              bool signature) {
  Str(b, name);
  const std::uint8_t last = signature ? 0x7F : 0x3F;
  const std::uint8_t pass[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, last};
  b.insert(b.end(), pass, pass + 6);
  Fill(b, 5);
  b.push_back(signature ? 0x80 : 0x40);
  b.push_back(0xFF);
  b.push_back(0x01);
  b.push_back(0);
  b.push_back(0);
  I32(b, type);
  I32(b, subtype);
  b.push_back(0);
  b.push_back(0);
  Fill(b, 16);
}

// Types with bodies of every shape, and a few without.
constexpr std::int32_t kTypes[] = {5, 6, 17, 33, 34, 53, 54, 59, 71, 79, 83, 93, 98, 101, 118, 215};

// Draws once, and draws a second time only when the message is present, so the number of draws
// depends on the first one.
void MessageAndGuards(Bytes& b, std::mt19937& rng) {
  if (rng() % 2 == 0) {
    b.push_back(0);
    return;
  }
  b.push_back(1);
  Str(b, "A message that guards and greets the passing hero.");
  const bool guards = rng() % 2;
  b.push_back(guards);
  if (guards) Fill(b, 28, 3);
  Fill(b, 4);
}

// kind is 1 to 9, and it sets the payload length: 4 bytes for 1 to 4, a 3 then 6 or 12 bytes for 5
// and 6, 28 bytes for 7, and 1 byte for 8 and 9.
void Quest(Bytes& b, std::mt19937& rng) {
  const std::uint8_t kind = static_cast<std::uint8_t>(1 + rng() % 9);
  b.push_back(kind);
  if (kind <= 4) Fill(b, 4);
  if (kind == 5 || kind == 6) {
    b.push_back(3);
    Fill(b, kind == 5 ? 6 : 12);
  }
  if (kind == 7) Fill(b, 28);
  if (kind >= 8) Fill(b, 1);
  I32(b, -1);
  Str(b, "Bring me what I ask.");
  Str(b, "You have not yet done it.");
  Str(b, "Thank you.");
}

// Appends the part of a Location that follows its common fields, chosen by the type of the
// template it names; 101 and 118 fall to default and add nothing.
void Body(Bytes& b, std::int32_t type, std::mt19937& rng) {
  switch (type) {
    case 5:
    case 93:
      MessageAndGuards(b, rng);
      if (type == 93) Fill(b, 4);
      break;
    case 6:
      MessageAndGuards(b, rng);
      Fill(b, 42);
      // Four groups, each a 2 followed by 2 * mult zero bytes: 4, 4, 2 and 8 bytes.
      for (int mult : {2, 2, 1, 4}) {
        b.push_back(2);
        Fill(b, 2 * mult);
      }
      Fill(b, 8);
      break;
    case 17:
    case 53:
      Fill(b, 4);
      break;
    case 33:
      Fill(b, 41);
      break;
    case 34:
      Fill(b, 6);
      b.push_back(1);
      Str(b, "Sir Generated");
      Fill(b, 4);  // experience, portrait, skills, army flags: none
      Fill(b, 6);  // artefacts, biography and spells: a byte and a clear flag each
      Fill(b, 1);  // primary skills flag
      Fill(b, 16);
      break;
    case 54:
    case 71:
      Fill(b, 7);
      // The flag byte just pushed, read back through b.back(), decides whether the message and 30
      // more bytes follow.
      b.push_back(rng() % 2);
      if (b.back()) {
        Str(b, "Leave now or fight!");
        Fill(b, 30);
      }
      Fill(b, 4);
      break;
    case 59:
      Str(b, "Whoever reads this note is already lost at sea.");
      Fill(b, 4);
      break;
    case 79:
      MessageAndGuards(b, rng);
      Fill(b, 8);
      break;
    case 83:
      Quest(b, rng);
      b.push_back(5);
      Fill(b, 7);
      break;
    case 98: {
      Fill(b, 5);
      b.push_back(1);
      Str(b, "Generated Keep");
      b.push_back(1);
      Fill(b, 28);
      Fill(b, 1);
      b.push_back(1);
      Fill(b, 12);
      Fill(b, 18);
      // One to three events, with their count written first; each event is two strings and 75 zero
      // bytes.
      const int events = 1 + static_cast<int>(rng() % 3);
      I32(b, events);
      for (int e = 0; e < events; ++e) {
        Str(b, "Market day");
        Str(b, "The town gathers in the square.");
        Fill(b, 75);
      }
      Fill(b, 4);
      break;
    }
    case 215:
      Quest(b, rng);
      break;
    default:
      break;
  }
}

}  // namespace

std::vector<std::uint8_t> GenerateMap(const GeneratedMapSpec& spec) {
  std::mt19937 rng(spec.seed);
  Bytes b;
  I32(b, 28);
  b.push_back(1);
  I32(b, spec.size);
  b.push_back(spec.underground ? 1 : 0);
  Fill(b, 400, 0x20);  // the opaque rest of the header
  // Tiles come Level by Level, size * size per Level: the default 144 gives 20736 tiles, 145152
  // bytes per Level.
  const int levels = spec.underground ? 2 : 1;
  for (int l = 0; l < levels; ++l)
    for (int i = 0; i < spec.size * spec.size; ++i) {
      // Five draws per tile in this order; the fifth byte is 1 for about a quarter of the tiles.
      const std::uint8_t t[7] = {
          static_cast<std::uint8_t>(rng() % 9),      static_cast<std::uint8_t>(rng() % 24), 0, 0,
          static_cast<std::uint8_t>(rng() % 4 == 0), static_cast<std::uint8_t>(rng() % 16), 0};
      b.insert(b.end(), t, t + 7);
    }
  I32(b, spec.templates);
  // Type of each template by index, so that a Location's body follows the type of the template it
  // names.
  std::vector<std::int32_t> template_type(static_cast<std::size_t>(spec.templates));
  // Template 0 is the same in every map, and Locations draw only indices from 1 up, so it never
  // gets a body.
  Template(b, "AVWmrnd0.def", 76, 0, true);
  template_type[0] = 76;
  for (int t = 1; t < spec.templates; ++t) {
    // Types cycle through kTypes by index: with 16 types, template 17 gets 6 and template 239 gets
    // 215.
    const std::int32_t type = kTypes[t % std::size(kTypes)];
    template_type[static_cast<std::size_t>(t)] = type;
    // Half the names are shared between seeds, so a copy finds some templates in the target.
    char name[48];
    // Odd t gives a name such as AVXgen7.def in every map; even t adds the seed, so AVXgen8s1.def
    // in seed 1 becomes AVXgen8s2.def in seed 2.
    std::snprintf(name, sizeof name, t % 2 ? "AVXgen%d.def" : "AVXgen%ds%u.def", t, spec.seed);
    Template(b, name, type, t, false);
  }
  I32(b, spec.locations);
  for (int k = 0; k < spec.locations; ++k) {
    // Uniform over 1 to templates - 1: with 240 templates, rng() % 239 gives 0 to 238, plus one.
    const int t = 1 + static_cast<int>(rng() % static_cast<unsigned>(spec.templates - 1));
    // Coordinates are single bytes drawn below size, so they fit only while size is at most 256.
    b.push_back(static_cast<std::uint8_t>(rng() % static_cast<unsigned>(spec.size)));
    b.push_back(static_cast<std::uint8_t>(rng() % static_cast<unsigned>(spec.size)));
    // The Level byte: 0 or 1 when underground, otherwise 0 with no draw at all, which shifts every
    // later draw.
    b.push_back(static_cast<std::uint8_t>(spec.underground ? rng() % 2 : 0));
    I32(b, t);
    Fill(b, 5, 0x09);
    Body(b, template_type[static_cast<std::size_t>(t)], rng);
  }
  Fill(b, 200, 0x00);  // Other Info
  return b;
}

}  // namespace tilecopa_bench
