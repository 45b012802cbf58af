// The archive editor's settings record and where it lives in the registry.
#pragma once

#include <cstdint>
#include <string>

namespace vaultic {

// SetIn: read when the main window is first shown, written back when it closes. Folders end
// in "/" (the programs' "\").
struct Settings {
  std::string ProgramFolder;
  std::int32_t ViewIcon = 0;  // 0 "Icons", 1 "Small Icons", 2 "List"
  std::string ExtractPath;
  std::string VersatPath;
  std::string GraphEditPath;
  std::string MusicPlayPath;
  std::string HMMIIIPath;
  std::string HMMIVPath;
  std::string HMMIIIDefEditPath;
  std::string HMMIVDefEditPath;
  std::string LodMask;
  std::string SndMask;
  std::string VidMask;
  std::string H4rMask;
};

// Under HKEY_LOCAL_MACHINE.
inline constexpr const char* kSettingsKey = "\\Software\\Korvath\\Vaultic2\\";

// The game's own keys (under HKEY_LOCAL_MACHINE, value "AppPath"), as single-byte text: the
// "®" of the third generation's key is the byte 0xAE.
inline constexpr const char* kHMMIVKey =
    "Software\\New World Computing\\Heroes of Might and Magic IV\\1.0";
inline constexpr const char* kHMMIIIKey =
    "Software\\New World Computing\\Heroes of Might and Magic\xAE III\\1.0";

inline constexpr const char* kDefaultH4rMask = "*.bmp;*.wav;*.df2;*.txt;*.spr;*.h4c;*.fnt";
inline constexpr const char* kDefaultLodMask =
    "*.bmp;*.def;*.82M;*.msk;*.msg;*.txt;*.h3c;*.pal;*.fnt;*.xmi;";
// "Restore default settings" writes the sounds' extension the other way round.
inline constexpr const char* kRestoreLodMask =
    "*.bmp;*.def;*.m82;*.msk;*.msg;*.txt;*.h3c;*.pal;*.fnt;*.xmi;";
inline constexpr const char* kDefaultVidMask = "*.smk;*.bik";
inline constexpr const char* kDefaultSndMask = "*.wav";

}  // namespace vaultic
