#!/bin/sh
# The include bars of the layers that the compiler does not enforce:
#   - no source of the user interface (src/ui) includes a model header; the
#     user interface reaches the model only through src/client;
#   - inside src/model, a file includes no other category kind's folder
#     (every folder but core/ and solution/ is a kind's); only the factory,
#     src/model/solution/xcategory_factory.cpp, names the kinds' classes;
#   - the shared controls (src/ui/controls) include nothing of the shell, the
#     editors or the settings dialogs: they raise events that those handle
#     (the one message box of the studio, ui/shell/msgbox.h, excepted);
#   - the shell (src/ui/shell) includes nothing of the editors: it finds them
#     through its registry, which src/ui/studio, above both, fills;
#   - a client header (src/client/*.h) hands the user interface records, not
#     model classes: of the model it includes only model/core/ and the kinds'
#     record headers (*records.h);
#   - no source lists category kinds (a brace list of two or more VKT_CATE_*
#     constants, or of their numbers under a type, cate or kind name) outside
#     the kind rows, src/model/solution/xcategory_factory.cpp and
#     src/ui/logic/category_kinds.cpp, and the constants' own header
#     src/model/core/vkt_records.h: a per-kind question is a column of the
#     rows (kind_lists.awk finds the lists).
# Usage: check_layers.sh [source root]; exits 1 and lists the lines at fault.
# One grep reads each tree once; awk sorts the model's lines by their folder.
set -eu
# Known includes across kinds that landed before this check; each goes when
# its kind reaches the other through an interface of core/ or solution/.
allowed='src/model/media/xmelodyitem_header.cpp:#include "model/lang/xlangitem.h"'
scripts=$(cd "$(dirname "$0")" && pwd)
root=${1:-$scripts/..}
cd "$root"
fail=0
if [ -d src/ui ] && grep -rn '#include "model/' src/ui; then
  echo "check_layers: the lines above include a model header from src/ui" >&2
  fail=1
fi
if [ -d src/ui/controls ] &&
  grep -rn '#include "ui/\(shell\|editors\|settings\)/' src/ui/controls | grep -v '#include "ui/shell/msgbox.h"'; then
  echo "check_layers: the lines above include the shell, an editor or a settings dialog from src/ui/controls" >&2
  fail=1
fi
if [ -d src/ui/shell ] && grep -rn '#include "ui/editors/' src/ui/shell; then
  echo "check_layers: the lines above include an editor from src/ui/shell" >&2
  fail=1
fi
if [ -d src/client ] && ls src/client/*.h >/dev/null 2>&1 &&
  grep -Hn '#include "model/' src/client/*.h | grep -v '#include "model/core/' | grep -v 'records\.h"'; then
  echo "check_layers: the lines above include a model class header from a client header" >&2
  fail=1
fi
if [ -d src/model ]; then
  # file:line for every model include of a .h or .cpp file, files in order.
  found=$(grep -r --include='*.h' --include='*.cpp' '#include "model/' src/model | LC_ALL=C sort -s -t: -k1,1 |
    awk -v allowed="$allowed" '{
      at = index($0, ":"); file = substr($0, 1, at - 1); line = substr($0, at + 1)
      if (file == "src/model/solution/xcategory_factory.cpp" || $0 == allowed) next
      split(file, part, "/")
      if (index(line, "\"model/core/") || index(line, "\"model/solution/") || index(line, "\"model/" part[3] "/")) next
      print
    }') || true
  if [ -n "$found" ]; then
    echo "$found"
    echo "check_layers: the lines above include another kind's folder" >&2
    fail=1
  fi
fi
if [ -d src ]; then
  lists=$(find src -name '*.h' -o -name '*.cpp' | LC_ALL=C sort |
    grep -v -x -e src/model/solution/xcategory_factory.cpp -e src/ui/logic/category_kinds.cpp \
      -e src/model/core/vkt_records.h | xargs -r awk -f "$scripts/kind_lists.awk")
  if [ -n "$lists" ]; then
    echo "$lists"
    echo "check_layers: the lines above list category kinds outside the kind rows" >&2
    fail=1
  fi
fi
exit $fail
