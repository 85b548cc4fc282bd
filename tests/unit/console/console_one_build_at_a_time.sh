#!/bin/sh
# Two console builds of one solution file at once, as two shells start them:
# while the first runs, the second is refused by name and changes nothing;
# the first ends as if alone. Another solution file in the same folder
# builds while the first runs. A build killed midway leaves its lock to the
# hook program it started, which still runs: the next build is refused until
# that program has ended, then runs. The solution's prebuild hooks hold each
# build until the test lets it go.
# Usage: console_one_build_at_a_time.sh VKTCONSOLE EXAMPLE_FOLDER
set -eu
console=$1
example=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vkt-console-lock-XXXXXX")
first=
cleanup() {
  : >"$work/go"
  if [ -n "$first" ]; then kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; fi
  # A hook left by the killed build sees "go" and ends; then the folder goes.
  tries=0
  while pgrep -f "$work/hold.sh" >/dev/null 2>&1 && [ "$tries" -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
fail() {
  echo "console_one_build_at_a_time: $*" >&2
  exit 1
}
cp -R "$example" "$work/demo"
solution="$work/demo/demo.xml"
# Only the first hook to come holds its build (a second build that is not
# refused runs straight through and shows itself).
cat >"$work/hold.sh" <<HOOK
mkdir "$work/holding" 2>/dev/null || exit 0
: >"$work/started"
while [ ! -f "$work/go" ]; do sleep 0.1; done
HOOK
for group in "$work"/demo/*/*.xml; do
  grep -q '<xres_group>' "$group" 2>/dev/null || continue
  sed -i "/<prebuild>/,/<\\/prebuild>/s|<cmd></cmd>|<cmd>$work/hold.sh</cmd>|" "$group"
done
grep -rq "$work/hold.sh" "$work/demo" || fail "no prebuild hook was set"

# Waits until the hook of the build $1 (its output in $2) holds it: the build
# has its lock by then.
wait_started() {
  tries=0
  while [ ! -f "$work/started" ]; do
    kill -0 "$1" 2>/dev/null || { cat "$2"; fail "a build ended before its hook ran"; }
    [ "$tries" -lt 1200 ] || fail "a build's hook never ran"
    sleep 0.1
    tries=$((tries + 1))
  done
}

# Lets the held build $first (its output in $1, called $2) go on; it must
# succeed.
let_go_and_succeed() {
  : >"$work/go"
  status=0
  wait "$first" || status=$?
  first=
  [ "$status" -eq 0 ] || { cat "$1"; fail "$2 answered $status"; }
  [ "$(tail -n 1 "$1")" = "Build succeeded !" ] || { cat "$1"; fail "$2 did not succeed"; }
}

snapshot() { (cd "$work/demo" && find . -path ./proj -prune -o -type f -print | sort | xargs md5sum); }
# Runs a build of $1 (called $2) that is to be refused because another
# build of it runs: it answers 1, says so by name, writes no build line and
# changes nothing.
refused() {
  snapshot >"$work/before.txt"
  status=0
  "$console" -build -Project "$1" >"$work/refused.txt" 2>"$work/refused.err" || status=$?
  [ "$status" -eq 1 ] || { cat "$work/refused.txt" "$work/refused.err"; fail "$2 answered $status"; }
  grep -qxF "vktconsole: Another build of $1 is running." "$work/refused.err" ||
    { cat "$work/refused.err"; fail "$2 did not say why"; }
  [ ! -s "$work/refused.txt" ] || { cat "$work/refused.txt"; fail "$2 wrote build lines"; }
  snapshot | cmp -s - "$work/before.txt" || fail "$2 changed the solution"
}

"$console" -build -Project "$solution" >"$work/first.txt" 2>&1 &
first=$!
wait_started "$first" "$work/first.txt"
refused "$solution" "the second build"
# Another solution file of the same folder (the same groups, its own
# language and theme packs) is another build: it runs to its end while the
# first is held (its hooks find the first holding and go on).
other="$work/demo/other.xml"
cp "$solution" "$other"
cp -R "$work/demo/lang_pack/demo" "$work/demo/lang_pack/other"
cp -R "$work/demo/theme_pack/demo" "$work/demo/theme_pack/other"
status=0
"$console" -build -Project "$other" >"$work/other.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/other.txt"; fail "the other solution file's build answered $status"; }
[ "$(tail -n 1 "$work/other.txt")" = "Build succeeded !" ] || { cat "$work/other.txt"; fail "the other solution file's build did not succeed"; }
! grep -q "Another build" "$work/other.txt" || { cat "$work/other.txt"; fail "the other solution file's build was refused"; }
rm -rf "$other" "$work/demo/lang_pack/other" "$work/demo/theme_pack/other"
let_go_and_succeed "$work/first.txt" "the first build"

# Killed while its hook holds it: the hook it started still runs and keeps
# the lock, so the next build is refused by name until the hook has ended;
# then it runs.
rm -rf "$work/go" "$work/started" "$work/holding"
"$console" -build -Project "$solution" >"$work/first.txt" 2>&1 &
first=$!
wait_started "$first" "$work/first.txt"
kill -KILL "$first"
wait "$first" 2>/dev/null || true
first=
pgrep -f "$work/hold.sh" >/dev/null || fail "the killed build's hook did not outlive it"
refused "$solution" "a build while the killed build's hook runs"
: >"$work/go"
tries=0
while pgrep -f "$work/hold.sh" >/dev/null 2>&1; do
  [ "$tries" -lt 1200 ] || fail "the killed build's hook never ended"
  sleep 0.1
  tries=$((tries + 1))
done
rm -rf "$work/started" "$work/holding"
status=0
"$console" -build -Project "$solution" >"$work/third.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/third.txt"; fail "the build after the hook ended answered $status"; }
[ "$(tail -n 1 "$work/third.txt")" = "Build succeeded !" ] || { cat "$work/third.txt"; fail "the build after the hook ended did not succeed"; }
