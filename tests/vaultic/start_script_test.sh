#!/usr/bin/env bash
# The start script runs the program inside its work folder, with the archives named by the
# caller as absolute paths (one path each, spaces and quotes included), and writes nothing
# into the caller's folder.
set -euo pipefail
script=$(realpath -- "$1")
tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT

mkdir -p "$tmp/caller" "$tmp/bin"
# Stands in for the program: records where it runs and what it was given, and writes a file
# relative to its current folder as the first start's extraction does.
cat >"$tmp/bin/fake" <<'FAKE'
#!/usr/bin/env bash
pwd >"$RECORD"
printf '%s\n' "$@" >>"$RECORD"
mkdir -p Data && : >Data/written
FAKE
chmod +x "$tmp/bin/fake"

fail() { echo "FAIL: $*" >&2; exit 1; }

cd "$tmp/caller"
RECORD="$tmp/record" DISPLAY=:test bash "$script" ../bin/fake "$tmp/work" \
  'my "odd" archive.lod' -style
mapfile -t got <"$tmp/record"
[ "${got[0]}" = "$tmp/work" ] || fail "runs in ${got[0]}, not in the work folder"
[ "${got[1]}" = "$tmp/caller/my \"odd\" archive.lod" ] || fail "archive given as ${got[1]}"
[ "${got[2]}" = "-style" ] || fail "option given as ${got[2]}"
[ "${#got[@]}" -eq 3 ] || fail "${#got[@]} lines recorded"
[ -f "$tmp/work/Data/written" ] || fail "nothing written in the work folder"
[ -z "$(ls -A "$tmp/caller")" ] || fail "files left in the caller's folder"
echo "ok"
