#!/usr/bin/env bash
# scripts/test runs as many test jobs as VLM_JOBS says (one per processor
# without it), as scripts/build does for the build.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/root/scripts" "$work/bin"
cp "$script" "$work/root/scripts/test"
for stub in setup build; do printf '#!/usr/bin/env bash\nexit 0\n' >"$work/root/scripts/$stub"; done
cat >"$work/bin/ctest" <<'C'
#!/usr/bin/env bash
echo "$*" >"$CTEST_ARGS"
C
chmod +x "$work/root/scripts/"* "$work/bin/ctest"
export CTEST_ARGS="$work/args" VLM_BUILD_DIR="$work"

jobsOf() { sed -n 's/.*-j \([0-9]*\).*/\1/p' "$CTEST_ARGS"; }

VLM_JOBS=3 PATH="$work/bin:$PATH" bash "$work/root/scripts/test"
[ "$(jobsOf)" = 3 ] || fail "VLM_JOBS=3 ran ctest with: $(cat "$CTEST_ARGS")"

env -u VLM_JOBS PATH="$work/bin:$PATH" bash "$work/root/scripts/test"
[ "$(jobsOf)" = "$(nproc)" ] || fail "without VLM_JOBS ctest ran with: $(cat "$CTEST_ARGS")"
echo ok
