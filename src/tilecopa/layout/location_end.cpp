#include "tilecopa/layout/location_end.h"

#include <cstdio>

#include "tilecopa/layout/location.h"

namespace tilecopa {
namespace {

// Steps over a body part by part. The first part that would leave the map, or a negative
// length or count, makes the whole body invalid; later steps then do nothing.
class BodyCursor {
 public:
  BodyCursor(ByteSpan map, std::int64_t start) : map_(map), pos_(start) {}

  bool ok() const { return ok_; }
  std::int64_t pos() const { return pos_; }

  bool Skip(std::int64_t n) {
    if (!ok_ || n < 0 || !InBounds(map_, pos_, n)) return Fail();
    pos_ += n;
    return true;
  }
  std::uint8_t Byte() {
    if (!ok_) return 0;
    auto v = ReadU8(map_, pos_);
    if (!v) return Fail(), 0;
    ++pos_;
    return *v;
  }
  std::int32_t Int32() {
    if (!ok_) return 0;
    auto v = ReadI32(map_, pos_);
    if (!v) return Fail(), 0;
    pos_ += 4;
    return *v;
  }
  std::int16_t Int16() {
    if (!ok_) return 0;
    auto v = ReadI16(map_, pos_);
    if (!v) return Fail(), 0;
    pos_ += 2;
    return *v;
  }
  // An int32 length m and m bytes of text.
  void String() {
    const std::int32_t m = Int32();
    Skip(m);
  }
  // count items of unit bytes each; a count is at most 2^31, so the product fits 64 bits.
  void Items(std::int64_t count, std::int64_t unit) {
    if (count < 0) {
      Fail();
      return;
    }
    Skip(count * unit);
  }
  // The bytes left from the cursor to the end of the map.
  std::int64_t Remaining() const { return static_cast<std::int64_t>(map_.size()) - pos_; }
  bool Fail() {
    ok_ = false;
    return false;
  }

 private:
  ByteSpan map_;
  std::int64_t pos_;
  bool ok_ = true;
};

void MessageAndGuards(BodyCursor& c) {
  if (c.Byte() == 0) return;
  c.String();
  if (c.Byte() != 0) c.Skip(28);
  c.Skip(4);
}

// Returns the mission kind; kind 0 ends the Quest at once.
std::uint8_t Quest(BodyCursor& c) {
  const std::uint8_t kind = c.Byte();
  if (!c.ok() || kind == 0) return kind;
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
      c.Skip(4);
      break;
    case 5:
      c.Items(c.Byte(), 2);
      break;
    case 6:
      c.Items(c.Byte(), 4);
      break;
    case 7:
      c.Skip(28);
      break;
    case 8:
    case 9:
      c.Skip(1);
      break;
    default:
      break;
  }
  c.Skip(4);  // deadline
  for (int i = 0; i < 3; ++i) c.String();
  return kind;
}

void SeerReward(BodyCursor& c) {
  const std::uint8_t kind = c.Byte();
  switch (kind) {
    case 1:
    case 2:
    case 10:
      c.Skip(6);
      break;
    case 3:
    case 4:
    case 9:
      c.Skip(3);
      break;
    case 5:
      c.Skip(7);
      break;
    case 6:
    case 7:
    case 8:
      c.Skip(4);
      break;
    default:
      break;
  }
}

void PandoraLike(BodyCursor& c, std::int64_t tail) {
  MessageAndGuards(c);
  c.Skip(42);
  c.Items(c.Byte(), 2);
  c.Items(c.Byte(), 2);
  c.Items(c.Byte(), 1);
  c.Items(c.Byte(), 4);
  c.Skip(tail);
}

void FlaggedSkip(BodyCursor& c, std::int64_t n) {
  if (c.Byte() != 0) c.Skip(n);
}

void HeroBody(BodyCursor& c) {
  c.Skip(6);
  if (c.Byte() != 0) c.String();  // name
  FlaggedSkip(c, 4);
  FlaggedSkip(c, 1);
  if (c.Byte() != 0) c.Items(c.Int32(), 2);
  FlaggedSkip(c, 28);
  c.Skip(1);
  if (c.Byte() != 0) {
    c.Skip(38);
    c.Items(c.Int16(), 2);
  }
  c.Skip(1);
  if (c.Byte() != 0) c.String();
  c.Skip(1);
  FlaggedSkip(c, 9);
  FlaggedSkip(c, 4);
  c.Skip(16);
}

void TownBody(BodyCursor& c) {
  c.Skip(5);
  if (c.Byte() != 0) c.String();  // name
  FlaggedSkip(c, 28);
  c.Skip(1);
  c.Skip(c.Byte() != 0 ? 12 : 1);
  c.Skip(18);
  const std::int32_t events = c.Int32();
  // Each event holds two strings and 75 bytes, 83 bytes at least: a count the rest of the
  // map cannot hold is refused before it is walked.
  constexpr std::int64_t kMinEvent = 4 + 4 + 75;
  if (events < 0 || events > c.Remaining() / kMinEvent) {
    c.Fail();
    return;
  }
  for (std::int32_t e = 0; e < events && c.ok(); ++e) {
    c.String();
    c.String();
    c.Skip(75);
  }
  c.Skip(4);
}

void MonsterBody(BodyCursor& c) {
  c.Skip(7);
  if (c.Byte() != 0) {
    c.String();
    c.Skip(30);
  }
  c.Skip(4);
}

// 216 and 217: long when the int32 at body offset 4 is 0.
void DwellingBody(BodyCursor& c, std::int64_t body_start, std::int64_t long_size,
                  std::int64_t short_size) {
  BodyCursor probe = c;
  probe.Skip(4);
  const std::int32_t v = probe.Int32();
  if (!probe.ok()) {
    c.Fail();
    return;
  }
  c.Skip((v == 0 ? long_size : short_size) - (c.pos() - body_start));
}

}  // namespace

std::optional<std::int64_t> location_end(std::uint8_t type, std::int64_t p, ByteSpan map,
                                         std::ostream* warnings) {
  if (BodyKindOf(type) == BodyKind::NoneWarned && warnings && InBounds(map, p, 2)) {
    char line[128];
    std::snprintf(line, sizeof line,
                  "\n Type:%i at %i*%i, offset %llx found. 12 bytes length assumed.", type, map[p],
                  map[p + 1], static_cast<unsigned long long>(p));
    *warnings << line;
  }
  if (!InBounds(map, p, LocationHead::kSize)) return std::nullopt;
  const std::int64_t body = p + LocationHead::kSize;
  BodyCursor c(map, body);
  switch (BodyKindOf(type)) {
    case BodyKind::None:
      break;
    case BodyKind::NoneWarned:
      break;
    case BodyKind::Fixed:
      c.Skip(BodyFixedSize(type));
      break;
    case BodyKind::Artifact:
      MessageAndGuards(c);
      break;
    case BodyKind::Pandora:
      PandoraLike(c, 8);
      break;
    case BodyKind::Event:
      PandoraLike(c, 15);
      break;
    case BodyKind::Hero:
      HeroBody(c);
      break;
    case BodyKind::Monster:
      MonsterBody(c);
      break;
    case BodyKind::Sign:
      c.String();
      c.Skip(4);
      break;
    case BodyKind::Resource:
      MessageAndGuards(c);
      c.Skip(8);
      break;
    case BodyKind::Town:
      TownBody(c);
      break;
    case BodyKind::SeerHut:
      if (Quest(c) == 0) {
        c.Skip(3);  // the kind byte and 3 bytes, no reward
      } else {
        SeerReward(c);
      }
      break;
    case BodyKind::SpellScroll:
      MessageAndGuards(c);
      c.Skip(4);
      break;
    case BodyKind::HeroPlaceholder:
      c.Skip(1);
      if (c.Byte() == 255) c.Skip(1);
      break;
    case BodyKind::QuestGuard:
      Quest(c);
      break;
    case BodyKind::RandomDwelling:
      DwellingBody(c, body, 12, 10);
      break;
    case BodyKind::Type217:
      DwellingBody(c, body, 10, 8);
      break;
  }
  if (!c.ok()) return std::nullopt;
  return c.pos();
}

}  // namespace tilecopa
