// How the programs read and write their settings: each program describes the values of its
// settings record once (name in the settings key, member of the record, and for integers the
// range its control accepts), and reads and writes them through these routines. A stored value
// is whatever the file holds, so each integer is brought into its range before any code sizes,
// indexes or allocates with it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/registry.h"

namespace platform {

// The values a setting's control accepts, and what a stored value outside them becomes.
struct IntegerRange {
  std::int32_t min;
  std::int32_t max;
  // The value that replaces one outside [min, max]; without it such a value is clamped to
  // the nearer end. A choice among items has no nearer item, a size has.
  std::optional<std::int32_t> outside;

  std::int32_t Apply(std::int32_t stored) const {
    if (stored >= min && stored <= max) return stored;
    if (outside) return *outside;
    return stored < min ? min : max;
  }
};

template <typename Record>
struct SettingField;

// The fields of a record (taken as they are, so that a plain array of them will do).
template <typename Record>
using SettingFields = std::type_identity_t<std::span<const SettingField<Record>>>;

// One value of a settings record: its name in the settings key and the member it fills. A
// flag is stored as the integer 0 or 1; any other number reads as set. The range counts for
// integers only.
template <typename Record>
struct SettingField {
  const char* name;
  std::variant<std::string Record::*, std::int32_t Record::*, bool Record::*> member;
  IntegerRange range;

  static constexpr SettingField Text(const char* name, std::string Record::*member) {
    return {name, member, {0, 0, std::nullopt}};
  }
  static constexpr SettingField Integer(const char* name, std::int32_t Record::*member,
                                        IntegerRange range) {
    return {name, member, range};
  }
  static constexpr SettingField Flag(const char* name, bool Record::*member) {
    return {name, member, {0, 1, std::nullopt}};
  }
};

// A stored value that could not be taken as it is.
struct UnreadValue {
  enum Problem { kMissing, kWrongKind };  // kWrongKind: a text for a number or the other way
  std::string name;
  Problem problem;
};

// The value of that name (compared without regard to case), or null.
const RegistryValue* FindValue(const std::vector<RegistryValue>& values, std::string_view name);

// Fills every field of record from the stored values. A value that is missing or of the
// wrong kind reads as the field's value in defaults and is listed in the result, in the
// fields' order; an integer outside its range is brought in (IntegerRange).
template <typename Record>
std::vector<UnreadValue> ReadFields(const std::vector<RegistryValue>& stored,
                                    SettingFields<Record> fields, const Record& defaults,
                                    Record& record) {
  std::vector<UnreadValue> unread;
  for (const auto& f : fields) {
    const RegistryValue* v = FindValue(stored, f.name);
    const auto* text = v ? std::get_if<std::string>(&v->data) : nullptr;
    const auto* number = v ? std::get_if<std::int32_t>(&v->data) : nullptr;
    bool usable = false;
    if (const auto* m = std::get_if<std::string Record::*>(&f.member)) {
      usable = text != nullptr;
      record.*(*m) = usable ? *text : defaults.*(*m);
    } else if (const auto* m = std::get_if<std::int32_t Record::*>(&f.member)) {
      usable = number != nullptr;
      record.*(*m) = usable ? f.range.Apply(*number) : defaults.*(*m);
    } else if (const auto* m = std::get_if<bool Record::*>(&f.member)) {
      usable = number != nullptr;
      record.*(*m) = usable ? *number != 0 : defaults.*(*m);
    }
    if (!usable) unread.push_back({f.name, v ? UnreadValue::kWrongKind : UnreadValue::kMissing});
  }
  return unread;
}

// The record's values of the fields, in the fields' order, as they are stored.
template <typename Record>
std::vector<RegistryValue> FieldValues(const Record& record, SettingFields<Record> fields) {
  std::vector<RegistryValue> values;
  for (const auto& f : fields) {
    if (const auto* m = std::get_if<std::string Record::*>(&f.member)) {
      values.push_back({f.name, record.*(*m)});
    } else if (const auto* m = std::get_if<std::int32_t Record::*>(&f.member)) {
      values.push_back({f.name, record.*(*m)});
    } else if (const auto* m = std::get_if<bool Record::*>(&f.member)) {
      values.push_back({f.name, std::int32_t{record.*(*m) ? 1 : 0}});
    }
  }
  return values;
}

// The same for the fields of the given names, in the names' order (a command that writes
// part of the record). A name that is no field is a mistake in the program: logic_error.
template <typename Record>
std::vector<RegistryValue> FieldValues(const Record& record, SettingFields<Record> fields,
                                       std::initializer_list<std::string_view> names) {
  std::vector<SettingField<Record>> chosen;
  for (const std::string_view name : names) {
    const SettingField<Record>* found = nullptr;
    for (const auto& f : fields) {
      if (name == f.name) found = &f;
    }
    if (!found) throw std::logic_error("no setting \"" + std::string(name) + "\"");
    chosen.push_back(*found);
  }
  return FieldValues<Record>(record, chosen);
}

struct WriteFailure {
  std::string name;   // the value that could not be written
  std::string error;  // why
};

enum class OnWriteFailure {
  kStop,  // the values after the failed one are not written
  kGoOn,  // each value is tried, so one that cannot be written costs only itself
};

// Writes the values into the key in their order. Nothing when all were written, else the
// first failure.
std::optional<WriteFailure> WriteValues(RegistryKey& key, const std::vector<RegistryValue>& values,
                                        OnWriteFailure on_failure);

}  // namespace platform
