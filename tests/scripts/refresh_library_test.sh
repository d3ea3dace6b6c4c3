#!/usr/bin/env bash
# A rebuild of the sample library keeps the user's folder; a failed rebuild
# leaves it in a named place.
set -euo pipefail
refresh=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$work/builder" <<'B'
#!/usr/bin/env bash
[ "${2:-}" = "--fail" ] && exit 3
mkdir -p "$1/user" "$1/data"
echo "ini $2 $3" >"$1/Velmora2.ini"
echo fresh >"$1/user/F5098"
echo library >"$1/data/F1000"
B
chmod +x "$work/builder"
lib="$work/library"

# First build: nothing to keep.
"$refresh" "$work/builder" "$lib" --language english >/dev/null
[ "$(cat "$lib/Velmora2.ini")" = "ini --language english" ] || fail "first build"

# The user's settings and notes survive a rebuild in another language.
echo "my settings" >"$lib/user/F5016"
mkdir -p "$lib/user/subjects" && echo "my notes" >"$lib/user/subjects/card"
echo stale >"$lib/data/F1001"
out=$("$refresh" "$work/builder" "$lib" --language arabic)
[ "$(cat "$lib/Velmora2.ini")" = "ini --language arabic" ] || fail "rebuilt ini"
[ "$(cat "$lib/user/F5016")" = "my settings" ] || fail "settings lost"
[ "$(cat "$lib/user/subjects/card")" = "my notes" ] || fail "notes lost"
[ ! -e "$lib/data/F1001" ] || fail "library files not rewritten"
case "$out" in *"were kept"*) ;; *) fail "no word about the kept files: $out" ;; esac
ls "$work" | grep -q user-kept && fail "temporary folder left"

# A failed build says where the user's files are and keeps them there.
if err=$("$refresh" "$work/builder" "$lib" --fail 2>&1); then fail "failure not reported"; fi
kept=$(ls -d "$work"/user-kept.* 2>/dev/null | head -1)
[ -n "$kept" ] && [ "$(cat "$kept/user/F5016")" = "my settings" ] || fail "files not kept after a failure"
case "$err" in *"$kept/user"*) ;; *) fail "failure message does not name $kept/user: $err" ;; esac
echo "ok"
