#!/bin/sh
# The Debian package of the built tree: `cpack -G DEB` into a temporary
# folder (scripts/package.sh makes the one to ship, from a -O2 build), then
# its control fields (name, version with its Debian revision, maintainer,
# section, description, the library dependencies dpkg-shlibdeps found and the
# declared ones) and its contents: the program folder, the launchers, the
# desktop entry, the icons, the metainfo, the manual pages, the copyright file
# and the change log (documents.sh on the unpacked package), and nothing of
# the benchmarks or tests. Where lintian is installed, it reports no error
# and no warning on the package.
# Skipped (exit 77) where dpkg-deb or dpkg-shlibdeps is not installed.
# Usage: package_test.sh CPACK BUILD_DIR VERSION
set -eu
cpack=$1
build=$2
version=$3
for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "package_test: $tool is not installed: skipped"
    exit 77
  fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/vkt-package-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
fail() {
  echo "package_test: $*" >&2
  exit 1
}

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.txt" 2>&1 || {
  cat "$work/cpack.txt"
  fail "cpack failed"
}
set -- "$work"/vkt_"$version"-*_*.deb
[ -f "$1" ] || fail "no vkt_${version}-<revision>_*.deb in $(ls "$work")"
deb=$1

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vkt ] || fail "Package is \"$(field Package)\""
field Version | grep -qx "$version-[0-9][0-9]*" || fail "Version is \"$(field Version)\", not $version-<revision>"
[ "$(field Section)" = devel ] || fail "Section is \"$(field Section)\""
field Maintainer | grep -q '<.*@.*\.invalid>' || fail "Maintainer is \"$(field Maintainer)\""
field Description | grep -q 'mobile-phone firmware' || fail "Description is \"$(field Description)\""
depends=$(field Depends)
for package in libc6 libstdc++6 libxml2 libpng16-16 libwxgtk3.2-1 libxlsxwriter4 libzip4 gcc gcc-multilib; do
  printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$package\( \|$\)" || fail "Depends lacks $package: $depends"
done
field Recommends | grep -q 'qemu-user' || fail "Recommends lacks qemu-user: $(field Recommends)"

# Names only: "./usr/bin/vkt -> ../lib/vkt/vkt" becomes "usr/bin/vkt".
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||; s|/$||' >"$work/contents"
has() { grep -qx "$1" "$work/contents" || fail "the package lacks $1"; }
has usr/bin/vkt
has usr/bin/vktconsole
folder=$(grep -x 'usr/lib\(/[^/]*\)\?/vkt' "$work/contents") || fail "the package has no program folder usr/lib/.../vkt"
for file in vkt lib/libvktstudio.so vktconsole VKT.INI VKT_Language_Code.INI LangDisplayString.ini ViewDefinitionLanguage.dtd VddGen.c \
  Template/zel_textlabel_H.tmp ExcelConverter/Jestrin ExcelConverter/Nopral; do
  has "$folder/$file"
done
has usr/share/applications/vkt.desktop
has usr/share/icons/hicolor/scalable/apps/vkt.svg
has usr/share/icons/hicolor/48x48/apps/vkt.png
has usr/share/metainfo/localhost.vkt.studio.metainfo.xml
if grep -E 'bench|gen_solution|(^|/)tests?(/|$)|test_' "$work/contents"; then
  fail "the package holds the benchmarks or tests above"
fi
dpkg-deb -x "$deb" "$work/unpacked"
sh "$(dirname "$0")/documents.sh" "$work/unpacked/usr/share" "$work/unpacked/usr/bin" "$version" ||
  fail "the package's documents are not whole"

if command -v lintian >/dev/null 2>&1; then
  # Its working files (an ELF cache among them) go to a folder of ours,
  # removed with the rest.
  mkdir "$work/lintian-tmp"
  TMPDIR="$work/lintian-tmp" lintian "$deb" >"$work/lintian.txt" 2>&1 || true
  if grep -E '^(E|W): ' "$work/lintian.txt"; then
    fail "lintian reports the errors or warnings above"
  fi
else
  echo "package_test: lintian is not installed: the package is not checked by it"
fi
echo "package_test: $(basename "$deb"), $(wc -l <"$work/contents") entries; Depends: $depends"
