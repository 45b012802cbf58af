// The known object pictures, read from the game's object lists, and the Picture field's items
// that follow the chosen type and subtype.
#pragma once

#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "objara/code_lists.h"

namespace objara {

inline constexpr std::int32_t kAnyNumber = INT32_MAX;  // in a search: any type or subtype

struct TMyPic {
  std::string name;  // the file name without extension; empty in a search: any name
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  friend bool operator==(const TMyPic&, const TMyPic&) = default;
};

class PictureCatalog {
 public:
  const std::vector<TMyPic>& pictures() const { return pictures_; }
  bool empty() const { return pictures_.empty(); }
  void AddPicture(const TMyPic& picture) { pictures_.push_back(picture); }
  // Adds the picture unless one of the same name (ignoring case), type and subtype is known.
  void AddPictureUnique(const TMyPic& picture);
  // From index start on, the first picture matching search; search receives it and the result
  // is the index after it. -1 without a match.
  int FindPicture(TMyPic& search, int start) const;

 private:
  std::vector<TMyPic> pictures_;
};

// Adds the pictures of one object list file (a count line, then "name.def ... type subtype x
// y" lines, CR LF or LF). A file read into an empty catalog adds every line; later files add
// only pictures not yet known. A malformed line ends the file quietly; what was added stays.
// The result is the reason when the file cannot be read (empty otherwise); the caller reports
// it and goes on with the next file.
std::string ReadObjectsTxt(const std::filesystem::path& path, PictureCatalog& catalog);

// The object list files read at start, in order: "Objects.txt", then "Objects1.txt" to
// "Objects5.txt", all in dataFolder itself (the "Data" folder of the start folder, not the
// start folder). Missing files are skipped; each read error is handed to report.
void ReadAllObjectLists(const std::filesystem::path& dataFolder, PictureCatalog& catalog,
                        const std::function<void(const std::string&)>& report);

// The Picture field, and what the picture list was last built for.
struct PictureListState {
  enum Mode { kIdle = 0, kFollowingName = 1, kRefilling = 2 };
  int mode = kIdle;
  TMyPic lastFilter{"", -INT32_MAX, -INT32_MAX};  // matches no filter at start
  ComboState picture;
  int selectionStart = 0;
  int selectionLength = 0;
};

// Refills the Picture field's items for the Appearance type and subtype texts.
void UpdatePictureList(PictureListState& state, const PictureCatalog& catalog,
                       const std::string& typeText, const std::string& subtypeText);

// Loading a record forgets the last filter this way.
void ResetPictureFilter(PictureListState& state);

}  // namespace objara
