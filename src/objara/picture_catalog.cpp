/*
 * Builds a catalog of picture names with type and subtype from the game's object lists, and fills
 * the Picture field's items from it. ReadAllObjectLists hands each existing list file to
 * ReadObjectsTxt, which parses its lines into TMyPic entries. UpdatePictureList walks FindPicture
 * over the catalog with the type and subtype read from the window. PictureListState keeps the last
 * filter between calls, so the items are rebuilt only when the filter changes.
 */
#include "objara/picture_catalog.h"

#include <cctype>
#include <functional>
#include <optional>

#include "common/file_io.h"
#include "qz/radix_text.h"

namespace objara {
namespace {

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// A whole field read as a decimal number: anything but a clean number is refused here.
std::optional<std::int32_t> ReadListField(std::string_view text) {
  std::u16string wide;
  for (unsigned char ch : text) wide.push_back(static_cast<char16_t>(ch));
  const auto r = qz::StrToIntBase(wide, 10, 0, false, false);
  // Only kStrToIntOk passes here, so digits followed by other text refuse the field, unlike the
  // record's Type field.
  if (r.code != qz::kStrToIntOk) return std::nullopt;
  return r.value;
}

bool IsBlankOrLineEnd(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

std::string WithoutExtension(const std::string& name) {
  const auto dot = name.find_last_of('.');
  const auto slash = name.find_last_of("/\\");
  // Example: "pic.def" gives "pic"; "a.b/pic" is kept whole, its dot lying in a folder name.
  if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) return name;
  return name.substr(0, dot);
}

}  // namespace

void PictureCatalog::AddPictureUnique(const TMyPic& picture) {
  for (const TMyPic& known : pictures_) {
    // Names match ignoring case but numbers must be equal: "PIC" 5/7 is dropped beside "pic" 5/7,
    // while "pic" 5/8 is added.
    if (known.type == picture.type && known.subtype == picture.subtype &&
        SameTextIgnoringCase(known.name, picture.name)) {
      return;
    }
  }
  pictures_.push_back(picture);
}

int PictureCatalog::FindPicture(TMyPic& search, int start) const {
  for (std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start); i < pictures_.size(); ++i) {
    const TMyPic& p = pictures_[i];
    if ((search.name.empty() || SameTextIgnoringCase(search.name, p.name)) &&
        (search.type == kAnyNumber || search.type == p.type) &&
        (search.subtype == kAnyNumber || search.subtype == p.subtype)) {
      // The match overwrites search, so a caller looping on the result must restore its filter
      // before the next call; i + 1 is the next start.
      search = p;
      return static_cast<int>(i + 1);
    }
  }
  return -1;
}

std::string ReadObjectsTxt(const std::filesystem::path& path, PictureCatalog& catalog) {
  // Decided once, before reading: the first file into an empty catalog keeps every line,
  // duplicates included.
  const bool addEveryLine = catalog.empty();
  // The game's lists are a few hundred kilobytes; anything far larger is no object list.
  constexpr std::uint64_t kLimit = 64u << 20;
  common::InputFile file(path);
  if (!file.is_open()) return path.string() + ": the file cannot be opened";
  if (file.size() > kLimit) return path.string() + ": the file is too large for an object list";
  std::string text(static_cast<std::size_t>(file.size()), '\0');
  if (!text.empty() && !file.ReadAt(0, text.data(), text.size())) {
    return path.string() + ": the file cannot be read";
  }
  std::size_t pos = 0;
  while (pos < text.size() && IsBlankOrLineEnd(text[pos])) ++pos;
  std::size_t numberEnd = pos;
  if (numberEnd < text.size() && (text[numberEnd] == '-' || text[numberEnd] == '+')) ++numberEnd;
  while (numberEnd < text.size() && std::isdigit(static_cast<unsigned char>(text[numberEnd]))) {
    ++numberEnd;
  }
  // The count is an optional sign and digits after leading blanks and must end at a blank or the
  // text's end: "12\r\n" gives 12, "12x" is refused.
  const auto count = ReadListField(std::string_view(text).substr(pos, numberEnd - pos));
  if (!count || (numberEnd < text.size() && !IsBlankOrLineEnd(text[numberEnd]))) {
    return path.string() + ": the line count is not a number";
  }
  auto nextLine = [&text](std::size_t from) {
    const auto lf = text.find('\n', from);
    return lf == std::string::npos ? text.size() : lf + 1;
  };
  pos = nextLine(numberEnd);
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  // At most count lines are read; a negative count reads none, and reading stops once only blanks
  // remain.
  for (std::int32_t i = 0; i < *count; ++i) {
    std::size_t probe = pos;
    while (probe < text.size() && IsBlankOrLineEnd(text[probe])) ++probe;
    if (probe >= text.size()) break;
    const std::size_t next = nextLine(pos);
    std::string line = text.substr(pos, next - pos);
    pos = next;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();

    const auto firstBlank = line.find(' ');
    if (firstBlank == std::string::npos) break;
    TMyPic picture;
    picture.name = WithoutExtension(line.substr(0, firstBlank));
    // Blank-separated fields from the line's end: the 3rd is the subtype, the 4th the type.
    std::size_t blanks = 0;
    std::size_t second = 0;
    std::size_t third = 0;
    bool stop = false;
    // Example: in "pic.def 0 0 5 7 0 0", scanning from the end puts blanks 1 to 4 before the last
    // four fields, so subtype is 7 and type is 5.
    for (std::size_t k = line.size(); k-- > 0;) {
      if (line[k] != ' ') continue;
      ++blanks;
      if (blanks == 2) second = k;
      if (blanks == 3) {
        third = k;
        const auto value = ReadListField(std::string_view(line).substr(k + 1, second - k - 1));
        if (!value) stop = true;
        subtype = value.value_or(0);
      }
      if (blanks == 4) {
        const auto value = ReadListField(std::string_view(line).substr(k + 1, third - k - 1));
        if (!value) stop = true;
        type = value.value_or(0);
        break;
      }
      if (stop) break;
    }
    if (stop) break;
    picture.type = type;
    picture.subtype = subtype;
    if (addEveryLine) {
      catalog.AddPicture(picture);
    } else {
      catalog.AddPictureUnique(picture);
    }
  }
  return {};
}

void ReadAllObjectLists(const std::filesystem::path& dataFolder, PictureCatalog& catalog,
                        const std::function<void(const std::string&)>& report) {
  // Index 0 names "Objects.txt", 1 to 5 "Objects1.txt" to "Objects5.txt"; this order decides which
  // file fills the empty catalog with every line.
  for (int i = 0; i <= 5; ++i) {
    const auto path =
        dataFolder / (i == 0 ? std::string("Objects.txt") : "Objects" + std::to_string(i) + ".txt");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    const std::string error = ReadObjectsTxt(path, catalog);
    if (!error.empty()) report(error);
  }
}

void UpdatePictureList(PictureListState& state, const PictureCatalog& catalog,
                       const std::string& typeText, const std::string& subtypeText) {
  // kFollowingName stays as it is; any other mode becomes kRefilling for this call and kIdle at
  // its end, and this decides below whether the typed text may be replaced.
  if (state.mode != PictureListState::kFollowingName) state.mode = PictureListState::kRefilling;
  TMyPic filter;
  const auto type = ReadComboNumber(typeText);
  filter.type = type.value_or(kAnyNumber);
  // Without a readable type, the subtype text is ignored and both numbers match anything.
  filter.subtype = type ? ReadComboNumber(subtypeText).value_or(kAnyNumber) : kAnyNumber;
  // The same type and subtype as last time leave items, text and selection untouched.
  if (filter.type != state.lastFilter.type || filter.subtype != state.lastFilter.subtype) {
    // The items go, the typed text and its selection stay.
    state.picture.items.clear();
    state.picture.selected = -1;
    TMyPic search = filter;
    for (int next = catalog.FindPicture(search, 0); next >= 0;
         next = catalog.FindPicture(search, next)) {
      state.picture.items.push_back(search.name);
      search = filter;
    }
    state.lastFilter = filter;
    state.lastFilter.name.clear();
    bool matched = false;
    for (std::size_t i = 0; i < state.picture.items.size(); ++i) {
      if (state.picture.items[i] == state.picture.text) {
        state.lastFilter.name = state.picture.text;
        state.picture.selected = static_cast<int>(i);
        matched = true;
        break;
      }
    }
    // With a type given and no item equal to the text, a refill puts the first item in the field
    // and clears the text selection; kFollowingName keeps the typed text.
    if (!matched && !state.picture.items.empty() && filter.type != kAnyNumber) {
      if (state.mode == PictureListState::kRefilling) {
        state.picture.text = state.picture.items.front();
        state.picture.selected = 0;
        state.selectionStart = 0;
        state.selectionLength = 0;
      }
      state.lastFilter.name = state.picture.text;
    }
  }
  if (state.mode == PictureListState::kRefilling) state.mode = PictureListState::kIdle;
}

void ResetPictureFilter(PictureListState& state) {
  // After this, the next UpdatePictureList refills for any filter but type 0, subtype 0.
  state.lastFilter = TMyPic{"", 0, 0};
}

}  // namespace objara
