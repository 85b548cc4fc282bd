#!/bin/sh
# Stand-in of the BDF-to-bitmap font converter: Ostrel -f F. It follows the
# stand-in convention of README.md and writes, beside F, N.bmp (a font-row
# bitmap of one character row, 256 cells of the FONTBOUNDINGBOX width and
# height of F, 1 bit per pixel, a bar in the middle of each 8-pixel step;
# 8 x 16 without a box) and the side files N.map and N.wid, N being F up to
# its last ".".
if [ -n "${VKT_STUB_LOG:-}" ]; then
  for arg in "$@"; do printf '%s\n' "$arg" >> "$VKT_STUB_LOG"; done
  printf '\n' >> "$VKT_STUB_LOG"
fi
if [ -n "${VKT_STUB_FAIL:-}" ]; then
  [ "$VKT_STUB_FAIL" = "1" ] && exit 1
  for arg in "$@"; do
    case "$arg" in *"$VKT_STUB_FAIL"*) exit 1 ;; esac
  done
fi
[ "${VKT_STUB_NOOUT:-}" = "1" ] && exit 0
for font in "$@"; do :; done
[ -f "$font" ] || exit 1
set -- $(awk 'toupper($1) == "FONTBOUNDINGBOX" { print $2, $3; exit }' "$font")
w=${1:-8}
h=${2:-16}
# One byte as an octal escape, and little-endian 16- and 32-bit words.
byte() { printf "\\$(printf '%03o' $(($1 & 255)))"; }
le16() { byte "$1"; byte $(($1 >> 8)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }
stride=$((32 * w))
size=$((stride * h))
{
  printf 'BM'; le32 $((62 + size)); le32 0; le32 62
  le32 40; le32 $((256 * w)); le32 "$h"; le16 1; le16 1; le32 0; le32 "$size"; le32 2835; le32 2835; le32 2; le32 0
  le32 16777215; le32 0
  head -c "$size" /dev/zero | tr '\000' '\030'
} > "${font%.*}.bmp" || exit 1
: > "${font%.*}.map"
: > "${font%.*}.wid"
exit 0
