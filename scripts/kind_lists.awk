# The brace lists that name two or more category kinds, for check_layers.sh:
# VKT_CATE_* constants, or bare numbers in a list declared under a name that
# says type, cate or kind ("kTypes[] = {1, 3}"). Prints file:line of each.
# Comments, strings and character literals are left out; a brace pair that
# holds a ";" is a block, not a list; a list of lists (a table of rows) is
# counted as one.
function report(entry) {
  print FILENAME ":" line[entry] ": a list of category kinds"
}
function closeList(   body, isNumbers, named) {
  if (depth == 0) return
  body = content[depth]
  gsub(/[ \t]/, "", body)
  isNumbers = body ~ /^-?[0-9]+(,-?[0-9]+)+,?$/
  named = 0
  if (match(lead[depth], /[A-Za-z0-9_]+ *(\[[^]]*\])? *= *$/)) {
    named = substr(lead[depth], RSTART, RLENGTH)
    sub(/[^A-Za-z0-9_].*/, "", named)
    named = tolower(named) ~ /type|cate|kind/
  }
  if (!block[depth] && !reported[depth] && (kinds[depth] >= 2 || (isNumbers && named))) {
    report(depth)
    reported[depth] = 1
  }
  if (depth > 1) {
    if (!block[depth]) kinds[depth - 1] += kinds[depth]
    if (reported[depth]) reported[depth - 1] = 1
    content[depth - 1] = content[depth - 1] "{}"
  }
  depth--
}
FNR == 1 { depth = 0; inBlock = 0; pending = "" }
{
  # The line without comments, strings and character literals.
  s = $0; out = ""
  while (s != "") {
    if (inBlock) {
      p = index(s, "*/")
      if (p == 0) { s = ""; break }
      s = substr(s, p + 2); inBlock = 0; continue
    }
    if (!match(s, /["'\/]/)) { out = out s; break }
    out = out substr(s, 1, RSTART - 1); c = substr(s, RSTART, 1); s = substr(s, RSTART + 1)
    if (c == "/") {
      n = substr(s, 1, 1)
      if (n == "/") { s = ""; break }
      if (n == "*") { inBlock = 1; s = substr(s, 2); continue }
      out = out "/"; continue
    }
    if (c == "'" && out ~ /[0-9A-Fa-f]$/) continue  # a digit separator
    while (s != "") {
      if (!match(s, c == "\"" ? /["\\]/ : /['\\]/)) { s = ""; break }
      if (substr(s, RSTART, 1) == "\\") { s = substr(s, RSTART + 2); continue }
      s = substr(s, RSTART + 1); break
    }
    out = out (c == "'" ? "C" : "S")
  }
  # The brace pairs, their semicolons and the kinds they name.
  while (out != "") {
    if (!match(out, /[{};]|VKT_CATE_[A-Z0-9_]+/)) { piece = out; out = "" }
    else { piece = substr(out, 1, RSTART - 1); token = substr(out, RSTART, RLENGTH); out = substr(out, RSTART + RLENGTH) }
    if (depth > 0) content[depth] = content[depth] piece
    pending = pending piece
    if (token == "") break
    if (token == "{") {
      depth++; line[depth] = FNR; block[depth] = 0; reported[depth] = 0; kinds[depth] = 0; content[depth] = ""
      lead[depth] = pending; pending = ""
    } else if (token == "}") {
      closeList(); pending = ""
    } else if (token == ";") {
      if (depth > 0) block[depth] = 1
      pending = ""
    } else {
      if (depth > 0) { kinds[depth]++; content[depth] = content[depth] "K" }
      pending = pending "K"
    }
    token = ""
  }
  if (depth > 0) content[depth] = content[depth] " "
  pending = pending " "
}
