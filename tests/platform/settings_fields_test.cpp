/*
 * Tests the settings field table that maps registry values onto a record's members. Integer fields
 * carry a range that either clamps an out-of-range value or swaps in a replacement. Reading fills
 * each member from stored values matched by name in any case. It falls back to defaults and
 * reports missing or wrongly typed values. Writing produces name and value pairs in field or
 * requested order and reports the first value that could not be written.
 */
#include "platform/settings_fields.h"

#include <gtest/gtest.h>

#include "support/lod_fixture.h"

namespace {

using platform::IntegerRange;
using platform::RegistryValue;
using platform::UnreadValue;

struct Record {
  std::string Name = "none";
  std::int32_t Size = 5;
  std::int32_t Choice = 0;
  bool Switch = false;
};
using Field = platform::SettingField<Record>;
// The Integer range is {min, max, replacement}. A missing replacement means clamping.
constexpr Field kFields[] = {
    Field::Text("Name", &Record::Name),
    Field::Integer("Size", &Record::Size, {1, 9, std::nullopt}),
    Field::Integer("Choice", &Record::Choice, {0, 2, 1}),
    Field::Flag("Switch", &Record::Switch),
};

TEST(SettingsFieldsTest, RangesClampOrReplace) {
  const IntegerRange clamp{1, 9, std::nullopt};
  const IntegerRange replace{0, 2, 1};
  // For example, 10 clamps to 9 under {1, 9} but becomes 1 under {0, 2, 1}, and 0 clamps to 1
  // under {1, 9} yet stays 0 under {0, 2}.
  const struct {
    std::int32_t stored, clamped, replaced;
  } cases[] = {
      {INT32_MIN, 1, 1}, {-1, 1, 1}, {0, 1, 0}, {2, 2, 2}, {3, 3, 1}, {10, 9, 1}, {INT32_MAX, 9, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clamp.Apply(c.stored), c.clamped) << c.stored;
    EXPECT_EQ(replace.Apply(c.stored), c.replaced) << c.stored;
  }
}

TEST(SettingsFieldsTest, ReadingTakesDefaultsForMissingAndWrongKindsAndNamesThem) {
  // "SIZE" matches Size despite case but holds text, so Size takes its default. The -4 in choice
  // is out of range and gets the replacement 1. Switch's 7 reads as true.
  const std::vector<RegistryValue> stored = {
      {"SIZE", std::string("7")},  // a text where a number belongs
      {"choice", std::int32_t{-4}},
      {"Switch", std::int32_t{7}},
  };
  Record defaults;
  defaults.Name = "default";
  // r's earlier values do not survive: each missing or wrongly typed field takes the default
  // record's value, not the old one.
  Record r{"old", 8, 2, false};
  const auto unread = platform::ReadFields(stored, kFields, defaults, r);
  EXPECT_EQ(r.Name, "default");
  EXPECT_EQ(r.Size, 5);
  EXPECT_EQ(r.Choice, 1);
  EXPECT_TRUE(r.Switch);
  // Only missing and wrongly typed values are reported, in table order. An out-of-range value is
  // corrected silently.
  ASSERT_EQ(unread.size(), 2u);
  EXPECT_EQ(unread[0].name, "Name");
  EXPECT_EQ(unread[0].problem, UnreadValue::kMissing);
  EXPECT_EQ(unread[1].name, "Size");
  EXPECT_EQ(unread[1].problem, UnreadValue::kWrongKind);
}

TEST(SettingsFieldsTest, WritesGoInTheOrderAskedAndRoundTrip) {
  fixtures::TempDir dir;
  platform::Registry registry(dir.path());
  auto key = registry.OpenKey(platform::RootKey::HKEY_CURRENT_USER, "K", true);
  ASSERT_TRUE(key);
  const Record written{"a \"b\"", 9, 2, true};
  // Only the named fields are written, in the order given. WriteValues returns nothing on success.
  EXPECT_FALSE(platform::WriteValues(*key,
                                     platform::FieldValues(written, kFields, {"Switch", "Name"}),
                                     platform::OnWriteFailure::kStop));
  // Rewriting all fields keeps Switch and Name where they were and appends Size and Choice.
  EXPECT_FALSE(platform::WriteValues(*key, platform::FieldValues(written, kFields),
                                     platform::OnWriteFailure::kStop));
  std::vector<std::string> names;
  for (const auto& v : key->values()) names.push_back(v.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Switch", "Name", "Size", "Choice"}));
  // A flag is stored as the integer 1.
  EXPECT_EQ(key->ReadInteger("Switch"), 1);
  Record read;
  EXPECT_TRUE(platform::ReadFields(key->values(), kFields, Record{}, read).empty());
  EXPECT_EQ(read.Name, written.Name);
  EXPECT_EQ(read.Size, 9);
  EXPECT_EQ(read.Choice, 2);
  EXPECT_TRUE(read.Switch);
  // Asking for a name the table lacks throws logic_error.
  EXPECT_THROW(platform::FieldValues(written, kFields, {"Nothing"}), std::logic_error);
}

TEST(SettingsFieldsTest, AFailedWriteNamesTheValue) {
  fixtures::TempDir dir;
  platform::Registry registry(dir.path());
  auto key = registry.OpenKey(platform::RootKey::HKEY_CURRENT_USER, "K", true);
  ASSERT_TRUE(key);
  // The key's folder becomes a file: nothing can be written there any more.
  const auto folder = dir.path() / "HKEY_CURRENT_USER/K";
  std::filesystem::remove_all(folder);
  fixtures::WriteFile(folder, {'x'});
  // Whether writing stops or goes on after a failure, the failure reported is the first one, Name.
  for (const auto on_failure : {platform::OnWriteFailure::kStop, platform::OnWriteFailure::kGoOn}) {
    const auto failure =
        platform::WriteValues(*key, platform::FieldValues(Record{}, kFields), on_failure);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->name, "Name");
    EXPECT_FALSE(failure->error.empty());
  }
}

}  // namespace
