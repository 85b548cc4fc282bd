#!/bin/sh
# Stand-in of the view-definition parser: `quornel.sh VDF IDS`. Beside VDF it
# writes <stem>.c defining `const unsigned char <stem>_Data[]` of the bytes
# in $VKT_STUB_DATA (a C initializer list, "0" when unset), <stem>.log and
# <stem>.xml. With VKT_STUB_FAIL it writes only the log ("parse error in
# <VDF>") and exits 1.
if [ -n "${VKT_STUB_LOG:-}" ]; then
  for arg in "$@"; do printf '%s\n' "$arg" >> "$VKT_STUB_LOG"; done
  printf '\n' >> "$VKT_STUB_LOG"
fi
stem="${1%.*}"
name=$(basename "$stem")
if [ -n "${VKT_STUB_FAIL:-}" ]; then
  printf 'parse error in %s' "$1" > "$stem.log"
  exit 1
fi
[ "${VKT_STUB_NOOUT:-}" = "1" ] && exit 0
printf 'const unsigned char %s_Data[] = {%s};\n' "$name" "${VKT_STUB_DATA:-0}" > "$stem.c" &&
  printf 'parsed\n' > "$stem.log" && printf '<App/>\n' > "$stem.xml"
