#!/usr/bin/env bash
# Installs what is needed, builds the archive editor, writes a small sample LOD archive
# (sample/sample.lod) and starts Vaultic2 on it. Other arguments are passed to Vaultic2
# in place of the sample.
# The program runs in the folder sample/ (kept out of version control), so the files it
# writes beside itself (extractions into "Data/", pictures converted by "Make") stay there.
# Without a display (no $DISPLAY or $WAYLAND_DISPLAY) it runs under a virtual X server
# (xvfb-run); stop it with Ctrl+C.
set -euo pipefail

# Archives named by the caller are taken from the caller's folder.
args=()
for a in "$@"; do
  case $a in
    -*) args+=("$a") ;;
    *) args+=("$(realpath -m -- "$a")") ;;
  esac
done

cd "$(dirname "$0")/.."
root=$PWD

bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target Vaultic2 make_sample_lod

build/dev/src/vaultic/make_sample_lod sample/sample.lod
[ "${#args[@]}" -gt 0 ] || args=("$root/sample/sample.lod")

exec bash scripts/start-vaultic.sh "$root/build/dev/src/vaultic/Vaultic2" "$root/sample" \
  "${args[@]}"
