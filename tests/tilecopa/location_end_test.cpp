/*
 * Tests location_end, which takes an object type, the offset of a 12-byte Location head and the
 * map bytes, and returns the offset just past that Location's body or nothing. Place puts the head
 * at a fixed offset after filler and follows the body with tail bytes, so a correct answer is
 * exactly 42 plus the body size and never counts the tail. Table cases compare well-formed bodies
 * with hand-counted sizes. Other cases give hostile length fields that must be refused. A sweep
 * over all 256 type values checks which types warn, which have no body and which need one.
 */
#include "tilecopa/layout/location_end.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "map_fixture.h"

namespace {

using tilecopa::location_end;
using namespace tilecopa_fixtures;

// 30 is 0x1e, which is the "offset 1e" the warning text prints.
constexpr std::int64_t kHead = 30;  // offset of the head in every case buffer

// Prefix, a head at kHead with x = 3 and y = 4, the body, then tail bytes that must not count.
Bytes Place(const Bytes& body, std::size_t tail = 9) {
  // The head holds x=3, y=4 and level 0, then template index 1 as four little-endian bytes, then
  // five opaque bytes.
  Bytes map(kHead, 0x77);
  Bytes head = {3, 4, 0, 1, 0, 0, 0, 9, 9, 9, 9, 9};
  map.insert(map.end(), head.begin(), head.end());
  map.insert(map.end(), body.begin(), body.end());
  // The tail is 0xCC filler, 9 bytes by default. An answer that lands inside it means the body was
  // overrun.
  map.insert(map.end(), tail, 0xCC);
  return map;
}

// PutString writes a 4-byte length and then the characters. Str("abc") is 7 bytes, which is why
// the sign case totals 11.
Bytes Str(const std::string& s) {
  Bytes b;
  PutString(b, s);
  return b;
}

Bytes I32(std::int32_t v) {
  Bytes b;
  PutI32(b, v);
  return b;
}

// Kind 0 is one byte. Any other kind is the kind byte, the caller's data, 4 bytes and three
// strings. For example, Quest(200, {}) is 1 + 4 + 5 + 4 + 6 = 20.
Bytes Quest(std::uint8_t kind, const Bytes& data) {
  if (kind == 0) return {0};
  return Concat({{kind}, data, Filler(4), Str("a"), Str(""), Str("bc")});
}

struct SizeCase {
  const char* what;
  std::uint8_t type;
  Bytes body;
  std::int64_t expected;  // body size

  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.what; }
};

class BodySize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BodySize, StepsOverTheWholeBody) {
  const auto& c = GetParam();
  const Bytes map = Place(c.body);
  // This check separates a badly built table row from a wrong answer by location_end.
  ASSERT_EQ(static_cast<std::int64_t>(c.body.size()), c.expected) << "case body is mis-built";
  std::ostringstream warnings;
  auto end = location_end(c.type, kHead, map, &warnings);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(*end, kHead + 12 + c.expected);
  // No type with a measured body may write a warning.
  EXPECT_EQ(warnings.str(), "");
}

// Flags of 1 turn on the optional blocks that follow them. With all of them present the body is
// 147 bytes.
const Bytes kHeroFull =
    Concat({Filler(6),  {1},       Str("Bob"), {1},       Filler(4),  {1},       Filler(1),
            {1},        I32(3),    Filler(6),  {1},       Filler(28), Filler(1), {1},
            Filler(38), {2, 0},    Filler(4),  Filler(1), {1},        Str("xy"), Filler(1),
            {1},        Filler(9), {1},        Filler(4), Filler(16)});
// Every flag is 0, so only the fixed parts remain: 6 + 5 + 3 pairs of one byte each + 2 + 16 = 34
// bytes.
const Bytes kHeroBare = Concat({Filler(6),
                                {0},
                                {0},
                                {0},
                                {0},
                                {0},
                                Filler(1),
                                {0},
                                Filler(1),
                                {0},
                                Filler(1),
                                {0},
                                {0},
                                Filler(16)});
// 5 + 1 + 1 + 1 + 1 + 1 + 18 + 4 for a zero event count + 4 = 36 bytes.
const Bytes kTownBare =
    Concat({Filler(5), {0}, {0}, Filler(1), {0}, Filler(1), Filler(18), I32(0), Filler(4)});
// Two events of two strings and 75 bytes each, 86 bytes apiece, on top of 80 bytes of fixed and
// flagged parts, give 252.
const Bytes kTownFull = Concat({Filler(5),
                                {1},
                                Str("X"),
                                {1},
                                Filler(28),
                                Filler(1),
                                {1},
                                Filler(12),
                                Filler(18),
                                I32(2),
                                Str("a"),
                                Str("bb"),
                                Filler(75),
                                Str("a"),
                                Str("bb"),
                                Filler(75),
                                Filler(4)});
// 64 bytes in all. The pandora adds 8 to reach 72, and the event adds 15 to reach 79.
const Bytes kPandoraLists =
    Concat({{0}, Filler(42), {2}, Filler(4), {1}, Filler(2), {3}, Filler(3), {2}, Filler(8)});

INSTANTIATE_TEST_SUITE_P(
    Table, BodySize,
    ::testing::Values(
        SizeCase{"artifact without message", 5, MessageAndGuards(std::nullopt, false), 1},
        SizeCase{"artifact with message", 5, MessageAndGuards("hello", false), 15},
        SizeCase{"artifact with guards", 5, MessageAndGuards("hello", true), 43},
        SizeCase{"random relic", 69, MessageAndGuards("", true), 38},
        SizeCase{"pandora", 6, Concat({kPandoraLists, Filler(8)}), 72},
        SizeCase{"event", 26, Concat({kPandoraLists, Filler(15)}), 79},
        SizeCase{"creature generator", 17, Filler(4), 4}, SizeCase{"type 255", 255, Filler(4), 4},
        SizeCase{"garrison", 33, Filler(41), 41}, SizeCase{"garrison 219", 219, Filler(41), 41},
        SizeCase{"scholar", 81, Filler(8), 8}, SizeCase{"type 218", 218, Filler(6), 6},
        SizeCase{"hero bare", 34, kHeroBare, 34}, SizeCase{"prison full", 62, kHeroFull, 147},
        SizeCase{"monster plain", 54, Concat({Filler(7), {0}, Filler(4)}), 12},
        SizeCase{"random monster 7 with message", 164,
                 Concat({Filler(7), {1}, Str("hi"), Filler(30), Filler(4)}), 48},
        SizeCase{"sign", 91, Concat({Str("abc"), Filler(4)}), 11},
        SizeCase{"ocean bottle", 59, Concat({Str(""), Filler(4)}), 8},
        SizeCase{"resource", 79, Concat({{0}, Filler(8)}), 9},
        SizeCase{"town bare", 98, kTownBare, 36}, SizeCase{"random town full", 77, kTownFull, 252},
        SizeCase{"seer kind 0", 83, Concat({{0}, Filler(3)}), 4},
        SizeCase{"seer kind 7 reward 5", 83, Concat({Quest(7, Filler(28)), {5}, Filler(7)}), 56},
        SizeCase{"seer reward 0", 83, Concat({Quest(7, Filler(28)), {0}}), 49},
        SizeCase{"seer reward 11", 83, Concat({Quest(7, Filler(28)), {11}}), 49},
        SizeCase{"seer kind 1 reward 10", 83, Concat({Quest(1, Filler(4)), {10}, Filler(6)}), 31},
        SizeCase{"quest guard kind 0", 215, {0}, 1},
        SizeCase{"quest guard kind 10", 215, Concat({{10}, Filler(4), Str(""), Str(""), Str("")}),
                 17},
        SizeCase{"quest guard kind 200", 215, Quest(200, {}), 20},
        SizeCase{"quest guard kind 5", 215, Quest(5, Concat({{3}, Filler(6)})), 27},
        SizeCase{"quest guard kind 6", 215, Quest(6, Concat({{2}, Filler(8)})), 29},
        SizeCase{"quest guard kind 8", 215, Quest(8, Filler(1)), 21},
        SizeCase{"spell scroll", 93, Concat({{0}, Filler(4)}), 5},
        SizeCase{"hero placeholder 255", 214, {7, 255, 1}, 3},
        SizeCase{"hero placeholder other", 214, {7, 254}, 2},
        SizeCase{"random dwelling zero", 216, Concat({Filler(4), I32(0), Filler(4)}), 12},
        SizeCase{"random dwelling other", 216, Concat({Filler(4), I32(5), Filler(2)}), 10},
        SizeCase{"type 217 zero", 217, Concat({Filler(4), I32(0), Filler(2)}), 10},
        SizeCase{"type 217 other", 217, Concat({Filler(4), I32(-1)}), 8},
        SizeCase{"type 2", 2, {}, 0}, SizeCase{"type 231", 231, {}, 0}),
    [](const auto& info) {
      // gtest parameter names may contain only letters, digits and underscores, so every other
      // character becomes '_'.
      std::string name = info.param.what;
      for (auto& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Builds a body whose lengths are hostile; each must be refused, never walked.
struct BadCase {
  const char* what;
  std::uint8_t type;
  Bytes body;
  // Bytes after the body. Many cases give plenty, so a refusal cannot come from simply running out
  // of data.
  std::size_t tail;

  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }
};

class BadBody : public ::testing::TestWithParam<BadCase> {};

// nullptr is passed for the warning stream here, since only the refusal is checked.
TEST_P(BadBody, IsRefused) {
  const auto& c = GetParam();
  const Bytes map = Place(c.body, c.tail);
  EXPECT_FALSE(location_end(c.type, kHead, map, nullptr).has_value());
}

// For example, the garrison needs 41 body bytes but gets 40 with no tail. The 0x7FFFFFFF message
// length points far past the 40-byte tail.
INSTANTIATE_TEST_SUITE_P(
    Table, BadBody,
    ::testing::Values(
        BadCase{"negative message length", 5, Concat({{1}, I32(-20), {0}, Filler(4)}), 40},
        BadCase{"message past the end", 5, Concat({{1}, I32(0x7FFFFFFF)}), 40},
        BadCase{"garrison cut", 33, Filler(40), 0}, BadCase{"fixed body cut", 17, Filler(3), 0},
        BadCase{"hero negative skill count", 34, Concat({Filler(6), {0, 0, 0}, {1}, I32(-3)}), 200},
        BadCase{"hero negative spell count", 34,
                Concat({Filler(6), {0, 0, 0, 0, 0}, Filler(1), {1}, Filler(38), {0xFF, 0xFF}}),
                200},
        BadCase{"town negative events", 98,
                Concat({Filler(5), {0}, {0}, Filler(1), {0}, Filler(1), Filler(18), I32(-1)}), 200},
        BadCase{
            "town a billion events", 98,
            Concat({Filler(5), {0}, {0}, Filler(1), {0}, Filler(1), Filler(18), I32(1000000000)}),
            2000},
        BadCase{"quest strings past the end", 215, Concat({{10}, Filler(4), I32(1000)}), 20},
        BadCase{"pandora list cut", 6, Concat({{0}, Filler(42), {200}}), 10},
        BadCase{"dwelling probe cut", 216, Filler(6), 0}, BadCase{"placeholder cut", 214, {7}, 0}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (auto& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Place({}, 0) is exactly 42 bytes; dropping one leaves the head incomplete. Type 2 has no body,
// so the full buffer ends right at 42.
TEST(LocationEnd, HeadCutByTheEndIsRefused) {
  const Bytes map = Place({}, 0);
  const Bytes cut(map.begin(), map.end() - 1);
  EXPECT_FALSE(location_end(2, kHead, cut, nullptr).has_value());
  EXPECT_EQ(*location_end(2, kHead, map, nullptr), kHead + 12);
}

// The warning gives the type, x*y from the head and the head offset in hex, then says 12 bytes are
// assumed.
TEST(LocationEnd, WarnedTypesPrintAndAssumeTheHeadAlone) {
  const Bytes map = Place({});
  for (std::uint8_t type : {0, 1, 3, 40, 142, 254}) {
    std::ostringstream warnings;
    EXPECT_EQ(*location_end(type, kHead, map, &warnings), kHead + 12);
    EXPECT_EQ(warnings.str(), "\n Type:" + std::to_string(type) +
                                  " at 3*4, offset 1e found. 12 bytes length assumed.");
  }
}

// The type table as a whole: which values warn, which have no body, which have one.
TEST(LocationEnd, TypeTableCoversEveryValue) {
  // The pairs are inclusive ranges. A value in neither list must have a body.
  const std::vector<std::pair<int, int>> warned = {{0, 1},     {3, 3},     {18, 19},   {40, 40},
                                                   {114, 115}, {122, 123}, {138, 142}, {144, 146},
                                                   {152, 152}, {154, 154}, {156, 157}, {159, 160},
                                                   {165, 176}, {178, 198}, {200, 205}, {232, 254}};
  const std::vector<std::pair<int, int>> silent = {
      {2, 2},     {4, 4},     {7, 16},    {21, 25},   {27, 32},   {35, 35},   {37, 39},
      {41, 41},   {43, 52},   {55, 58},   {60, 60},   {61, 61},   {63, 64},   {78, 78},
      {80, 80},   {82, 82},   {84, 86},   {92, 92},   {94, 97},   {99, 112},  {116, 121},
      {124, 137}, {143, 143}, {147, 151}, {153, 153}, {155, 155}, {158, 158}, {161, 161},
      {177, 177}, {199, 199}, {206, 213}, {221, 231}};
  // 0 means a body is needed, 1 means warned and 2 means silent with no body.
  std::vector<int> kind(256, 0);  // 1 warned, 2 silent
  for (auto [a, b] : warned)
    for (int v = a; v <= b; ++v) kind[v] = 1;
  for (auto [a, b] : silent)
    for (int v = a; v <= b; ++v) kind[v] = 2;
  // With no tail, any type that reads even one body byte runs out of data and is refused.
  const Bytes map = Place({}, 0);  // no body bytes: a body type would be refused
  for (int v = 0; v < 256; ++v) {
    std::ostringstream warnings;
    auto end = location_end(static_cast<std::uint8_t>(v), kHead, map, &warnings);
    if (kind[v] == 0) {
      EXPECT_FALSE(end.has_value()) << "type " << v << " should have a body";
      continue;
    }
    ASSERT_TRUE(end.has_value()) << "type " << v;
    EXPECT_EQ(*end, kHead + 12) << "type " << v;
    // Warned types must write some text, and silent ones none.
    EXPECT_EQ(!warnings.str().empty(), kind[v] == 1) << "type " << v;
  }
}

}  // namespace
