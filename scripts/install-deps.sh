#!/bin/sh
# Installs the Debian 12 packages the build, the tests and the package need
# (dpkg-dev and file for the .deb's library dependencies, desktop-file-utils
# and appstream for the validators of the desktop entry and the metainfo,
# lintian and man-db for the package's and the manual pages' checks).
#   scripts/install-deps.sh [fuzz]
# "fuzz" adds what scripts/fuzz.sh builds with: clang and its runtime
# libraries (libFuzzer and the sanitizers).
# Idempotent and quick when everything is already there: one dpkg-query for
# all the packages.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config git
libgtest-dev libgmock-dev libbenchmark-dev
libfmt-dev libxml2-dev libxlsxwriter-dev libzip-dev
libpng-dev libjpeg62-turbo-dev libgif-dev libtiff-dev libopenjp2-7-dev zlib1g-dev
libwxgtk-media3.2-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
gcc-multilib qemu-user lld
libwxgtk3.2-dev libwxgtk-webview3.2-dev libx11-dev xvfb xauth
dpkg-dev file desktop-file-utils appstream lintian man-db"
if [ "${1:-}" = fuzz ]; then
  PACKAGES="$PACKAGES clang libclang-rt-dev"
fi

# The installed ones among them, between spaces; a name dpkg does not know
# is simply not listed. A package whose triggers are still pending or awaited
# (another program's dpkg run has not processed them yet) is installed: its
# files are in place, and apt-get would only wait for that run's lock.
installed=" $(dpkg-query -W -f='${db:Status-Status} ${Package}\n' $PACKAGES 2>/dev/null |
  sed -n 's/^\(installed\|triggers-pending\|triggers-awaited\)  *//p' | tr '\n' ' ') "
missing=""
for p in $PACKAGES; do
  case $installed in
    *" $p "*) ;;
    *) missing="$missing $p" ;;
  esac
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
