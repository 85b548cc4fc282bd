#!/bin/sh
# The include bars of the layers that the compiler does not enforce:
#   - no source of the user interface (src/ui) includes a model header; the
#     user interface reaches the model only through src/client;
#   - inside src/model, a file includes no other category kind's folder
#     (every folder but core/ and solution/ is a kind's); only the factory,
#     src/model/solution/xcategory_factory.cpp, names the kinds' classes.
# Usage: check_layers.sh [source root]; exits 1 and lists the lines at fault.
set -eu
# Known includes across kinds that landed before this check; each goes when
# its kind reaches the other through an interface of core/ or solution/.
allowed='src/model/media/xmelodyitem_header.cpp:#include "model/lang/xlangitem.h"'
root=${1:-$(dirname "$0")/..}
cd "$root"
fail=0
if [ -d src/ui ] && grep -rn '#include "model/' src/ui; then
  echo "check_layers: the lines above include a model header from src/ui" >&2
  fail=1
fi
if [ -d src/model ]; then
  for file in $(find src/model -type f \( -name '*.h' -o -name '*.cpp' \) | sort); do
    [ "$file" = src/model/solution/xcategory_factory.cpp ] && continue
    own=$(echo "$file" | cut -d/ -f3)
    if grep -h '#include "model/' "$file" | grep -v -e '"model/core/' -e '"model/solution/' -e "\"model/$own/" |
      sed "s|^|$file:|" | grep -v -x -F "$allowed" | grep .; then
      echo "check_layers: the lines above include another kind's folder" >&2
      fail=1
    fi
  done
fi
exit $fail
