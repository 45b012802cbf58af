// Which outside program opens an entry, by the archive's kind and the row's type code, and
// under which name the entry is written for it.
#pragma once

#include <optional>
#include <string>

#include "formats/file_table.h"
#include "vaultic/settings.h"

namespace vaultic {

// How the entry is written for the program.
enum class PreparedForm {
  kAsStored,   // its bytes unchanged (expanded when packed), under its own name
  kPicture,    // a BMP: the name with ".bmp" in place of its extension
  kSound,      // an AGG sound as WAV: ".wav" in place of the extension
  kH4rExpand,  // an H4R entry expanded as extraction expands it
};

struct LaunchPlan {
  std::string program;  // empty when no program is set for this kind of entry
  PreparedForm form = PreparedForm::kAsStored;
};

// The program of the settings for the archive kind and type code (the generation IV
// campaign editor in HMMIVPath, the generation III one found in HMMIIIPath); nothing for a
// combination no program opens. The settings are copied: a later change of the preferences
// never reaches a run already started.
std::optional<LaunchPlan> PlanLaunch(formats::ArchiveKind kind, int type_code,
                                     const Settings& settings);

// The generation III campaign editor in folder: of "h3camped.exe", "h3wcmped.exe" and
// "h3ccmped.exe" (looked up without regard to case) the last one that exists; empty when
// none does.
std::string FindCampaignEditorIII(const std::string& folder);

}  // namespace vaultic
