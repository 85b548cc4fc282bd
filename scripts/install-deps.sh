#!/bin/sh
# Installs the Debian 12 packages the build, the tests and the package need
# (dpkg-dev and file for the .deb's library dependencies, desktop-file-utils
# and appstream for the validators of the desktop entry and the metainfo).
# Idempotent and quiet when everything is already there.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config git
libgtest-dev libgmock-dev libbenchmark-dev
libfmt-dev libxml2-dev libxlsxwriter-dev libzip-dev
libpng-dev libjpeg62-turbo-dev libgif-dev libtiff-dev libopenjp2-7-dev zlib1g-dev
libwxgtk-media3.2-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
gcc-multilib qemu-user lld
libwxgtk3.2-dev libwxgtk-webview3.2-dev xvfb xauth
dpkg-dev file desktop-file-utils appstream"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
