#!/bin/sh
# Stand-in of the VDF-to-header converter: `kelvash.sh VDF RESULT` fills the
# two tagged regions of RESULT (the view and the widget region) with fixed
# enum lines.
if [ -n "${VKT_STUB_LOG:-}" ]; then
  for arg in "$@"; do printf '%s\n' "$arg" >> "$VKT_STUB_LOG"; done
  printf '\n' >> "$VKT_STUB_LOG"
fi
[ "${VKT_STUB_FAIL:-}" = "1" ] && exit 1
[ "${VKT_STUB_NOOUT:-}" = "1" ] && exit 0
[ -f "$1" ] || { printf 'Error: no VDF %s\n' "$1"; exit 2; }
tmp="$2.stub"
awk '{ print }
  /VIEW_ENUM_ID_START_TAG/ { print "\tVIEW_ID_DEMO_MAIN,\r" }
  /WIDGET_ENUM_ID_START_TAG/ { print "\tWIDGET_ID_DEMO_TITLE,\r" }' "$2" > "$tmp" && mv "$tmp" "$2"
