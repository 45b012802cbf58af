/*
 * Holds the named code lists and the combo-box logic built on them. CodeLists either copies the
 * fixed lists or forwards each Find to a lookup. ReadComboNumber reads a text's leading number;
 * SelectByNumber uses it for lists found by leading number, FillComboFromList loads a list into a
 * combo, and UpdateSubtypeList finds through "ListSubtypes" which list holds a type's subtypes.
 */
#include "objara/code_lists.h"

#include <utility>

#include "qz/radix_text.h"
#include "qz/variant_text.h"

namespace objara {

CodeLists::CodeLists() {
  for (const FixedCodeList& fixed : FixedCodeLists()) {
    CodeList& list = lists_[std::string(fixed.name)];
    list.tag = fixed.tag;
    list.rows.assign(fixed.rows.begin(), fixed.rows.end());
  }
}

CodeLists::CodeLists(Lookup lookup) : lookup_(std::move(lookup)) {}

const CodeList* CodeLists::Find(std::string_view name) const {
  // With a lookup, lists_ is never consulted.
  if (lookup_) return lookup_(name);
  const auto it = lists_.find(name);
  return it == lists_.end() ? nullptr : &it->second;
}

CodeList* CodeLists::Find(std::string_view name) {
  if (lookup_) return lookup_(name);
  const auto it = lists_.find(name);
  return it == lists_.end() ? nullptr : &it->second;
}

std::optional<std::int32_t> ReadComboNumber(std::string_view text) {
  std::u16string wide(text.begin(), text.end());
  // Each byte is widened on its own through unsigned char, so bytes above 127 keep their value
  // instead of turning negative.
  for (std::size_t i = 0; i < text.size(); ++i) {
    wide[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
  }
  const auto r = qz::StrToIntBase(wide, 10, 0, false, false);
  // Per the header, text after the digits still yields the leading number, so a row such as
  // "3\tName" reads as 3.
  if (r.code != qz::kStrToIntOk && r.code != qz::kStrToIntNotDigit) return std::nullopt;
  return r.value;
}

void FillComboFromList(ComboState& combo, const CodeList& list, bool reselect) {
  combo.tag = list.tag;
  combo.items = list.rows;
  combo.selected = -1;
  if (reselect) {
    if (const auto n = ReadComboNumber(combo.text)) SelectByNumber(combo, *n);
  }
}

void SelectByNumber(ComboState& combo, std::int32_t n) {
  int found = -1;
  // By leading number the first matching row wins; by position, n = 2 selects items[2] and a
  // negative or too large n finds nothing.
  if (combo.tag == ListTag::kByLeadingNumber) {
    for (std::size_t i = 0; i < combo.items.size(); ++i) {
      const auto number = ReadComboNumber(combo.items[i]);
      if (number && *number == n) {
        found = static_cast<int>(i);
        break;
      }
    }
  } else if (n >= 0 && static_cast<std::size_t>(n) < combo.items.size()) {
    found = n;
  }
  if (found >= 0) {
    combo.text = combo.items[static_cast<std::size_t>(found)];
  } else {
    // No row for n: the text shows n itself with nothing selected, so the typed number is kept.
    combo.text = std::to_string(n);
  }
  combo.selected = found;
}

void UpdateSubtypeList(const ComboState& typeCombo, ComboState& subtypeCombo,
                       const CodeLists& lists, const InternalErrorSink& reportError) {
  subtypeCombo.items.clear();
  subtypeCombo.selected = -1;
  // The lambda lets each failure return early while the reselect below still runs.
  [&] {
    const auto type = ReadComboNumber(typeCombo.text);
    if (!type) return;
    const CodeList* subtypes = lists.Find("ListSubtypes");
    if (!subtypes) return;
    for (std::size_t i = 0; i < subtypes->rows.size(); ++i) {
      const std::string& row = subtypes->rows[i];
      const auto number = ReadComboNumber(row);
      // A row without a leading number stops the search and leaves the subtype list empty.
      if (!number) {
        qz::ShowVariant("Internal Error: Wrong list " + std::to_string(i), reportError);
        return;
      }
      // Example: type 54 matching a row "54\tC" takes its subtypes from "ListC" and its hint from
      // "HintC".
      if (*number != *type) continue;
      const auto tab = row.find('\t');
      if (tab == std::string::npos) {
        qz::ShowVariant("Internal Error: Wrong List End " + std::to_string(i), reportError);
        return;
      }
      const std::string suffix = row.substr(tab + 1);
      const CodeList* list = lists.Find("List" + suffix);
      if (!list) {
        reportError("Internal Error: No List" + suffix);
        return;
      }
      // No reselect here: the one at the end covers every path.
      FillComboFromList(subtypeCombo, *list, false);
      const CodeList* hint = lists.Find("Hint" + suffix);
      if (hint && !hint->rows.empty()) {
        std::string text;
        for (std::size_t h = 0; h < hint->rows.size(); ++h) {
          if (h > 0) text += "\r\n";
          text += hint->rows[h];
        }
        subtypeCombo.hint = text;
      }
      return;
    }
  }();
  // Runs on every path, so a subtype number typed earlier is selected again in the new list, or
  // shown as a bare number.
  if (const auto n = ReadComboNumber(subtypeCombo.text)) SelectByNumber(subtypeCombo, *n);
}

}  // namespace objara
