/*
 * Runs one copy from its arguments to an exit status: run_copy prints the banner, runs the stages
 * in RunStages, turns a CheckedFailure into kExitFailure, and then calls exit_pause. RunStages
 * reads both inputs whole and checks their versions. It then walks each map in a fixed order
 * (Signature, header fields and Levels, Objects Table, Locations Table), filling in the layout
 * that later stages and the writer read. A stage that prints a status word ends the run with
 * status 0. Only when every stage passes are the parameters normalised and the output created and
 * written.
 */
#include "tilecopa/copy/run_copy.h"

#include <unistd.h>

#include <optional>

#include "tilecopa/copy/checked_io.h"
#include "tilecopa/copy/copy_params.h"
#include "tilecopa/copy/input_map.h"
#include "tilecopa/copy/output_map.h"
#include "tilecopa/copy/stage_report.h"
#include "tilecopa/copy/usage_text.h"
#include "tilecopa/copy/write_output.h"
#include "tilecopa/layout/map_header_io.h"

namespace tilecopa {
namespace {

// SF TF OF SX SY TX TY DX DY SL TL; args also holds the program name first, hence the + 1 in the
// check below.
constexpr std::size_t kArgumentCount = 11;

// Closes an input handle however its reading ends.
class Handle {
 public:
  explicit Handle(int fd) : fd_(fd) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  int fd() const { return fd_; }
  // Setting fd_ to -1 makes a later Close or the destructor do nothing, so a handle closed early,
  // as the source is after its read, is never closed twice.
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// The copy tool takes maps of The Shadow of Death and of the Wyrdane extension; it looks at
// the version's lowest byte alone. An empty file has no version at all.
bool CopyableVersion(ByteSpan map) {
  // An empty span is refused before map[0] is read.
  return !map.empty() && (map[0] == 28 || map[0] == 51);
}

// Warnings from the walk go to out, and fault is filled in by the walk so ReportLocations can name
// the Location at fault.
bool OrganizeLocations(std::ostream& out, const char* stage, InputMap& map) {
  out << stage;
  LocationFault fault;
  return ReportLocations(out, WalkLocations(map.bytes(), map.layout, &out, &fault), fault);
}

// Steps 2 to 16; returns the exit status of a run that did not fail in a wrapper.
int RunStages(const std::vector<std::string>& args, std::ostream& out) {
  // Too few arguments prints the usage and still returns 0, not a failure status.
  if (args.size() < kArgumentCount + 1) {
    out << "\nInsufficient parameters" << kUsage;
    return 0;
  }
  InputMap source, target;
  {
    // Both files are opened before either is read, so an unopenable target ends the run before the
    // source is read; if the second open throws, the first Handle's destructor closes the source.
    Handle sf(open_checked(out, args[1], kOpenReadMode));
    Handle tf(open_checked(out, args[2], kOpenReadMode));
    source.file = read_whole_checked(out, sf.fd());
    sf.Close();
    target.file = read_whole_checked(out, tf.fd());
  }
  const int sl = LevelArgument(args[10]);
  const int tl = LevelArgument(args[11]);
  const ByteSpan s = source.bytes();
  const ByteSpan t = target.bytes();

  // Each input is checked on its own so the message names the file at fault, the source first.
  if (!CopyableVersion(s)) {
    out << "\nWrong version of Source H3M File (not SoD or Wyrdane)";
    return 0;
  }
  if (!CopyableVersion(t)) {
    out << "\nWrong version of Target H3M File (not SoD or Wyrdane)";
    return 0;
  }

  out << "\nSearching for Signature in Source H3M File ...";
  if (!Report(out, FindSignature(s, source.layout))) return 0;
  out << "\nSearching for Signature in Target H3M File ...";
  if (!Report(out, FindSignature(t, target.layout))) return 0;

  out << "\nChecking Information in H3M Files ... ";
  // A Signature lies in both files, so both hold the 10 bytes of the header fields.
  const MapHeader sh = ReadMapHeader(s).value_or(MapHeader{});
  const MapHeader th = ReadMapHeader(t).value_or(MapHeader{});
  // Only an SL or TL of 1 needs an underground Level; a map whose header says it has none fails
  // here with " incompatible levels".
  if ((sl == 1 && sh.hasUnderground == 0) || (tl == 1 && th.hasUnderground == 0)) {
    out << " incompatible levels";
    return 0;
  }
  // The target's Levels are placed only when the source's are Ok; any source failure, NotFound
  // included, becomes Broken, so one status word covers both maps.
  const auto levels_status = PlaceLevels(s, source.layout) == LayoutStatus::Ok
                                 ? PlaceLevels(t, target.layout)
                                 : LayoutStatus::Broken;
  if (!Report(out, levels_status)) return 0;

  out << "\nOrganazing Objects Table for Source H3M File ...";
  if (!Report(out, WalkTemplates(s, source.layout))) return 0;
  out << "\nOrganazing Objects Table for Target H3M File ...";
  if (!Report(out, WalkTemplates(t, target.layout))) return 0;

  if (!OrganizeLocations(out, "\nOrganazing Locations Table for Source H3M File ...", source))
    return 0;
  if (!OrganizeLocations(out, "\nOrganazing Locations Table for Target H3M File ...", target))
    return 0;

  out << "\nProcessing Output H3M file";
  out << "\nChecking the parameters ...";
  // Parameters are checked only after both tables are walked, against the header sizes each walk
  // found; nullopt prints " incorrect".
  const auto params =
      NormaliseParams(args, sl, tl, source.layout.header.size, target.layout.header.size);
  if (!params) {
    out << " incorrect";
    return 0;
  }
  out << " Ok";

  // The output is created only now, so a run that fails any earlier stage never touches the
  // output's name; WriteOutput's result is not used, so a map that fails its check still ends with
  // status 0, and the destructor removes the temporary file.
  OutputMap output(out, args[3]);
  WriteOutput(out, output, source, target, *params);
  return 0;
}

}  // namespace

// An empty wait_for_key still prints the prompt but waits for nothing; the flush puts the prompt
// on screen before any wait.
void exit_pause(std::ostream& out, bool pause, const KeyWait& wait_for_key) {
  if (!pause) return;
  out << "\n *** Press any key ***";
  out.flush();
  if (wait_for_key) wait_for_key();
}

int run_copy(const std::vector<std::string>& args, std::ostream& out, const KeyWait& wait_for_key) {
  out << kBanner;
  // pause is fixed to true, so every run that gets here ends with the prompt.
  const bool pause = true;
  int status = 0;
  try {
    status = RunStages(args, out);
  } catch (const CheckedFailure&) {
    status = kExitFailure;
  }
  exit_pause(out, pause, wait_for_key);
  return status;
}

}  // namespace tilecopa
