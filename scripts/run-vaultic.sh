#!/usr/bin/env bash
# Installs what is needed, builds the archive editor, writes a small sample LOD archive
# (sample/sample.lod) and starts Vaultic2 on it. Other arguments are passed to Vaultic2
# in place of the sample.
# Without a display (no $DISPLAY or $WAYLAND_DISPLAY) it runs under a virtual X server
# (xvfb-run); stop it with Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target Vaultic2 make_sample_lod

build/dev/src/vaultic/make_sample_lod sample/sample.lod
args=("$@")
[ "${#args[@]}" -gt 0 ] || args=(sample/sample.lod)

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running Vaultic2 under Xvfb (xvfb-run -a). Stop it with Ctrl+C."
  exec xvfb-run -a -s "-screen 0 1024x768x24" build/dev/src/vaultic/Vaultic2 "${args[@]}"
fi
exec build/dev/src/vaultic/Vaultic2 "${args[@]}"
