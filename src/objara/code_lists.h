// The type and subtype code lists the editor's combo boxes show, and how a combo box finds
// a row by its number.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace objara {

// How a number finds its row: by position (row n is item n) or as the first row whose leading
// number is n.
enum class ListTag { kByPosition = 0, kByLeadingNumber = 1 };

struct FixedCodeList {
  std::string_view name;
  ListTag tag;
  std::span<const std::string_view> rows;
};

// Every fixed list, "ListTypes" to "ListSS" ("ListC", the monsters, is empty here).
std::span<const FixedCodeList> FixedCodeLists();

struct CodeList {
  ListTag tag = ListTag::kByPosition;
  std::vector<std::string> rows;
};

// The lists of one editor window: the fixed ones, and the monster list filled at start.
class CodeLists {
 public:
  // Copies of the fixed lists, kept here.
  CodeLists();
  // Lists kept elsewhere (a window keeps them in components of its own), looked up by name at
  // each use, so that a list changed there is the list used.
  using Lookup = std::function<CodeList*(std::string_view name)>;
  explicit CodeLists(Lookup lookup);

  const CodeList* Find(std::string_view name) const;
  CodeList* Find(std::string_view name);

 private:
  std::map<std::string, CodeList, std::less<>> lists_;
  Lookup lookup_;
};

// The number a combo text starts with: leading digits, or 0 without them; nothing when the
// text is absent or its number does not fit 32 bits.
std::optional<std::int32_t> ReadComboNumber(std::string_view text);

// What the window shows of one combo box.
struct ComboState {
  ListTag tag = ListTag::kByPosition;
  std::vector<std::string> items;
  std::string text;
  int selected = -1;
  std::string hint;
};

// The combo takes the list's tag and rows; with reselect, a number in its text is selected again.
void FillComboFromList(ComboState& combo, const CodeList& list, bool reselect);

// Selects the row of number n, or shows n in decimal when there is none.
void SelectByNumber(ComboState& combo, std::int32_t n);

// Reports an inconsistency of the lists (the window gives it to its sink of ownerless
// messages: a message box without an owner window or a caption).
using InternalErrorSink = std::function<void(const std::string& text)>;

// Fills the subtype combo for the type in the type combo's text, keeping a typed subtype
// number selected.
void UpdateSubtypeList(const ComboState& typeCombo, ComboState& subtypeCombo,
                       const CodeLists& lists, const InternalErrorSink& reportError);

}  // namespace objara
