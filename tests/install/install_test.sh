#!/bin/sh
# The program as a user installs it. `cmake --install` puts the build into a
# temporary DESTDIR under /usr; then:
#   - the program folder holds exactly the programs, the studio library vkt
#     loads, and what ships beside them (resources/ but for the icons built
#     into the studio), the same bytes as the build's program folder, and
#     nothing of the benchmarks or tests; the launchers lead into it; the
#     desktop entry, both icons and the metainfo are in place and pass
#     desktop-file-validate and `appstreamcli validate` where those are
#     installed (scripts/install-deps.sh installs them);
#   - both launchers answer --help and --version without a display;
#   - the manual pages, the copyright file and the change log are in place
#     (documents.sh);
#   - the installed vktconsole, started through its launcher, builds a copy of
#     the example while the installed program folder is read-only for it
#     (as root, which writes through permission bits, it runs as the user
#     nobody, for whom the root-owned folder is read-only); the outputs are
#     those of the build folder's vktconsole on another copy, the installed
#     folder is unchanged afterwards, and the log that VKT.INI [DEBUG]
#     LOGGER=1 asks for is in the user's folder, ~/.local/share/vkt/VKT/.
# Usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR VERSION
set -eu
cmake=$1
build=$(cd "$2" && pwd -P)
source=$3
version=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vkt-install-XXXXXX")
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT INT TERM
fail() {
  echo "install_test: $*" >&2
  exit 1
}

root=$work/root
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.txt" || {
  cat "$work/install.txt"
  fail "cmake --install failed"
}

# The launchers and the program folder they lead to.
for program in vkt vktconsole; do
  [ -L "$root/usr/bin/$program" ] || fail "usr/bin/$program is not a link"
  [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program leads nowhere"
done
program=$(dirname "$(readlink -f "$root/usr/bin/vktconsole")")
[ "$program" = "$(dirname "$(readlink -f "$root/usr/bin/vkt")")" ] || fail "the launchers lead to two folders"
case "$program" in
  "$root"/usr/lib*/vkt) ;;
  *) fail "the program folder is $program, not <libdir>/vkt" ;;
esac
# The tool bar's icons are built into vkt: they ship inside it, not beside it.
(cd "$source/resources" && find . -type f ! -name CMakeLists.txt ! -path './icons/*') >"$work/expected"
printf '%s\n' ./vkt ./lib/libvktstudio.so ./vktconsole ./ExcelConverter/Jestrin ./ExcelConverter/Nopral >>"$work/expected"
sort -o "$work/expected" "$work/expected"
(cd "$program" && find . -type f -o -type l) | sort >"$work/installed"
if ! cmp -s "$work/expected" "$work/installed"; then
  diff "$work/expected" "$work/installed" >&2 || true
  fail "the installed program folder is not the program and what ships beside it"
fi
while read -r file; do
  cmp -s "$build/bin/$file" "$program/$file" || fail "$file differs from the build's program folder"
done <"$work/installed"

share=$root/usr/share
for file in applications/vkt.desktop icons/hicolor/scalable/apps/vkt.svg icons/hicolor/48x48/apps/vkt.png \
  metainfo/localhost.vkt.studio.metainfo.xml; do
  [ -f "$share/$file" ] || fail "usr/share/$file is missing"
done
if command -v file >/dev/null 2>&1; then
  file "$share/icons/hicolor/48x48/apps/vkt.png" | grep -q 'PNG image data, 48 x 48' || fail "the 48 px icon is not a 48 x 48 PNG"
fi
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$share/applications/vkt.desktop" || fail "desktop-file-validate refuses the desktop entry"
else
  echo "desktop-file-validate is not installed: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$share/metainfo/localhost.vkt.studio.metainfo.xml" >"$work/appstream.txt" 2>&1 || {
    cat "$work/appstream.txt"
    fail "appstreamcli refuses the metainfo"
  }
else
  echo "appstreamcli is not installed: the metainfo is not validated"
fi

sh "$here/headless_options.sh" "$root/usr/bin" "$version" || fail "a launcher does not answer without a display"
sh "$here/documents.sh" "$share" "$root/usr/bin" "$version" || fail "the installed documents are not whole"

# The build folder's console on one copy of the example, the installed one
# on another at the same path (generated files may name their folder).
cp -R "$source/examples/demo" "$work/demo"
"$build/bin/vktconsole" -build -Project "$work/demo/demo.xml" >"$work/reference.txt" 2>&1 || {
  cat "$work/reference.txt"
  fail "the build folder's vktconsole failed on the example"
}
mv "$work/demo" "$work/reference"
cp -R "$source/examples/demo" "$work/demo"
# The user's home and temporary folder: the run leaves nothing elsewhere,
# and the user nobody can write both.
mkdir "$work/home" "$work/tmp"

sed -i 's/^LOGGER=0/LOGGER=1/' "$program/VKT.INI"
chmod -R a-w "$program"
run=""
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$work"
  chown -R 65534:65534 "$work/demo" "$work/home" "$work/tmp"
  run="setpriv --reuid=65534 --regid=65534 --clear-groups --"
  $run test -w "$work/tmp" ||
    fail "the user nobody cannot reach $work: a folder above it is closed to others (give TMPDIR one they may pass through)"
  $run sh -c "! touch '$program/probe' 2>/dev/null" || fail "the installed folder is writable for the user nobody"
fi
stamp() { (cd "$program" && find . -printf '%p %y %s %i %T@ %m\n' | sort); }
stamp >"$work/before"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$work/home" TMPDIR="$work/tmp" \
  $run "$root/usr/bin/vktconsole" -build -Project "$work/demo/demo.xml" -d >"$work/installed.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ] || [ "$(tail -n 1 "$work/installed.txt")" != "Build succeeded !" ]; then
  cat "$work/installed.txt"
  fail "the installed vktconsole exited $status on the example"
fi
stamp >"$work/after"
if ! cmp -s "$work/before" "$work/after"; then
  diff "$work/before" "$work/after" >&2 || true
  fail "the installed program folder changed at run time"
fi

ls "$work/home/.local/share/vkt/VKT/"VKT*.log >/dev/null 2>&1 || fail "no log in the user's folder"

# The same outputs: every file but the console's own log (times) byte for
# byte, once the generated scripts' mention of the program folder names the
# installed one; the .cus files up to the clock of their build-information
# block (hour, minute, second and their sum: at most 4 bytes).
outputs() { (cd "$1" && find . -type f ! -path './proj/build/*' | sort); }
outputs "$work/reference" >"$work/reference.list"
outputs "$work/demo" >"$work/installed.list"
if ! cmp -s "$work/reference.list" "$work/installed.list"; then
  diff "$work/reference.list" "$work/installed.list" >&2 || true
  fail "the installed vktconsole wrote other files than the build folder's"
fi
while read -r file; do
  cmp -s "$work/reference/$file" "$work/demo/$file" && continue
  case "$file" in
    *.sh)
      sed "s|$build/bin|$program|g" "$work/reference/$file" | cmp -s - "$work/demo/$file" && continue
      ;;
    *.cus | *.CUS)
      differing=$(cmp -l "$work/reference/$file" "$work/demo/$file" 2>/dev/null | wc -l)
      if [ "$(wc -c <"$work/reference/$file")" -eq "$(wc -c <"$work/demo/$file")" ] && [ "$differing" -le 4 ]; then
        continue
      fi
      ;;
  esac
  fail "$file differs from the build folder's output"
done <"$work/reference.list"
echo "install_test: installed under $program, example built read-only, $(wc -l <"$work/reference.list") outputs alike"
