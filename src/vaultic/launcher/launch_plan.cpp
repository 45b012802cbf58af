/*
 * Picks the program from the settings and the form the entry is written in, by archive kind and
 * type code. H4R entries are always expanded. LOD, VID and SND entries go as stored, except LOD
 * pictures. AGG archives open only sounds and pictures, both converted. A pairing not listed gives
 * no plan, while a listed one may still carry an empty program.
 */
#include "vaultic/launcher/launch_plan.h"

#include "platform/folders.h"

namespace vaultic {
namespace {

using formats::ArchiveKind;

constexpr int kPicture = 4;
constexpr int kSound = 5;
constexpr int kCampaignIII = 6;
constexpr int kSprite = 7;
constexpr int kTable = 10;
constexpr int kCampaignIV = 18;

}  // namespace

std::string FindCampaignEditorIII(const std::string& folder) {
  std::string found;
  // Every name is tried, and a later hit overwrites an earlier one: with both h3camped.exe and
  // h3ccmped.exe present, the h3ccmped.exe path is returned.
  for (const char* name : {"h3camped.exe", "h3wcmped.exe", "h3ccmped.exe"}) {
    if (auto path = platform::FindFileNoCase(folder, name); !path.empty()) found = path;
  }
  return found;
}

std::optional<LaunchPlan> PlanLaunch(ArchiveKind kind, int type_code, const Settings& s) {
  switch (kind) {
    case ArchiveKind::akH4R:
      switch (type_code) {
        case kTable:
          return LaunchPlan{s.VersatPath, PreparedForm::kH4rExpand};
        case kPicture:
          return LaunchPlan{s.GraphEditPath, PreparedForm::kH4rExpand};
        case kSound:
          return LaunchPlan{s.MusicPlayPath, PreparedForm::kH4rExpand};
        case kSprite:
          return LaunchPlan{s.HMMIVDefEditPath, PreparedForm::kH4rExpand};
        case kCampaignIV:
          // When the lookup finds nothing, the plan still exists with an empty program, so the
          // user is told no program is set instead of nothing happening.
          return LaunchPlan{platform::FindFileNoCase(s.HMMIVPath, "campaign_editor.exe"),
                            PreparedForm::kH4rExpand};
        default:
          return std::nullopt;
      }
    case ArchiveKind::akLOD:
    case ArchiveKind::akVID:
    case ArchiveKind::akSND:
      switch (type_code) {
        case kPicture:
          // Only a LOD holds game pictures; a picture-named entry elsewhere is its bytes.
          return LaunchPlan{s.GraphEditPath, kind == ArchiveKind::akLOD ? PreparedForm::kPicture
                                                                        : PreparedForm::kAsStored};
        case kSound:
          return LaunchPlan{s.MusicPlayPath, PreparedForm::kAsStored};
        case kCampaignIII:
          // The generation III editor is searched for in HMMIIIPath on each call, so a folder
          // changed in the preferences takes effect on the next open.
          return LaunchPlan{FindCampaignEditorIII(s.HMMIIIPath), PreparedForm::kAsStored};
        case kSprite:
          return LaunchPlan{s.HMMIIIDefEditPath, PreparedForm::kAsStored};
        case kTable:
          return LaunchPlan{s.VersatPath, PreparedForm::kAsStored};
        default:
          return std::nullopt;
      }
    case ArchiveKind::akAggHMMI:
    case ArchiveKind::akAggHMMII:
      // Other AGG type codes, sprites and tables included, fall through to no plan.
      if (type_code == kSound) return LaunchPlan{s.MusicPlayPath, PreparedForm::kSound};
      if (type_code == kPicture) return LaunchPlan{s.GraphEditPath, PreparedForm::kPicture};
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace vaultic
