#!/usr/bin/env bash
# Starts a built Vaultic2 inside a work folder, so that what the program writes relative to
# its current folder (the first start's extraction folder "Data/", the pictures "Make"
# converts) lands there and never in the folder it was called from, such as a checkout.
# Archive paths among the arguments are taken from the caller's folder.
# Without a display (no $DISPLAY or $WAYLAND_DISPLAY) it runs under a virtual X server
# (xvfb-run).
# Usage: start-vaultic.sh PROGRAM WORK_FOLDER [ARCHIVE...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PROGRAM WORK_FOLDER [ARCHIVE...]" >&2; exit 2; }

program=$(realpath -- "$1")
work=$2
shift 2
args=()
for a in "$@"; do
  case $a in
    -*) args+=("$a") ;;                     # an option of the program or of Qt
    *) args+=("$(realpath -m -- "$a")") ;;  # one path, spaces and quotes included
  esac
done

mkdir -p -- "$work"
cd -- "$work"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running Vaultic2 under Xvfb (xvfb-run -a). Stop it with Ctrl+C."
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$program" "${args[@]}"
fi
exec "$program" "${args[@]}"
