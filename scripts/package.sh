#!/bin/sh
# Builds the Debian package of the studio: installs what is needed, builds the
# programs at -O2 with Debian's hardening flags (VKT_HARDENING) and without
# the tests and benchmarks (preset "package", folder build-package/,
# installed under /usr), and runs `cpack -G DEB` there. The
# package is build-package/vkt_<version>-<revision>_<architecture>.deb;
# install it with
#   sudo apt install ./build-package/vkt_*.deb
# Its library dependencies come from the libraries the programs link
# (dpkg-shlibdeps); see packaging/CMakeLists.txt for the rest. lintian
# (installed with the rest) checks the package: every tag it gives is shown,
# and an error fails the script.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake --preset package >/dev/null
cmake --build --preset package
cd build-package
rm -f vkt_*.deb
cpack -G DEB
set -- "$PWD"/vkt_*.deb
echo "$1"
if command -v lintian >/dev/null 2>&1; then
  # Its working files (an ELF cache among them) go to a folder of its own,
  # removed afterwards.
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/vkt-lintian-XXXXXX")
  status=0
  TMPDIR=$scratch lintian --fail-on error "$1" || status=$?
  rm -rf "$scratch"
  [ "$status" -eq 0 ] || exit "$status"
else
  echo "lintian is not installed: the package is not checked"
fi
