#!/bin/sh
# The include bars of the layers that the compiler does not enforce:
#   - no source of the user interface (src/ui) includes a model header; the
#     user interface reaches the model only through src/client;
#   - inside src/model, a file includes no other category kind's folder
#     (every folder but core/ and solution/ is a kind's); only the factory,
#     src/model/solution/xcategory_factory.cpp, names the kinds' classes.
# Usage: check_layers.sh [source root]; exits 1 and lists the lines at fault.
set -eu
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
    if grep -n '#include "model/' "$file" | grep -v -e '"model/core/' -e '"model/solution/' -e "\"model/$own/" |
      sed "s|^|$file:|" | grep .; then
      echo "check_layers: the lines above include another kind's folder" >&2
      fail=1
    fi
  done
fi
exit $fail
