#!/bin/sh
# Builds the Debian package of the studio: installs what is needed, builds the
# programs at -O2 without the tests and benchmarks (preset "package", folder
# build-package/, installed under /usr), and runs `cpack -G DEB` there. The
# package is build-package/vkt_<version>_<architecture>.deb; install it with
#   sudo apt install ./build-package/vkt_*.deb
# Its library dependencies come from the libraries the programs link
# (dpkg-shlibdeps); see packaging/CMakeLists.txt for the rest.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake --preset package >/dev/null
cmake --build --preset package
cd build-package
rm -f vkt_*.deb
cpack -G DEB
ls "$PWD"/vkt_*.deb
