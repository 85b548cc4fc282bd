#!/bin/sh
# The documents an installed tree carries below <prefix>/share:
#   - man/man1/vkt.1.gz and vktconsole.1.gz, compressed, and every option the
#     program's --help lists is in its manual page; where man is installed the
#     page formats without a warning;
#   - doc/vkt/copyright in the machine-readable format, naming the copyright
#     holder and reserving every right;
#   - doc/vkt/changelog.Debian.gz, whose latest entry is of VERSION.
# Usage: documents.sh SHARE BIN VERSION
#   SHARE is the installed share folder, BIN the folder of the installed
#   launchers, VERSION the project's version.
set -eu
share=$1
bin=$2
version=$3
fail() {
  echo "documents: $*" >&2
  exit 1
}

for program in vkt vktconsole; do
  page=$share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "man/man1/$program.1.gz is missing"
  gzip -t "$page" || fail "$program.1.gz is not a whole gzip file"
  source=$(gzip -dc "$page" | sed 's/\\-/-/g')
  printf '%s\n' "$source" | grep -q "^\.TH $(echo "$program" | tr '[:lower:]' '[:upper:]') 1 " ||
    fail "$program.1 is not the section-1 page of $program"
  # The options are the first words of the help's indented lines that start
  # with a dash; each must stand as a word of its own in the page.
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/$program" --help) || fail "$program --help failed"
  for option in $(printf '%s\n' "$help" | sed -n 's/^  *\(-[-A-Za-z?]*\).*/\1/p'); do
    printf '%s\n' "$source" | grep -q -e "\(^\|[^-A-Za-z]\)$option\([^-A-Za-z]\|$\)" ||
      fail "$program --help lists $option, its manual page does not"
  done
  if command -v man >/dev/null 2>&1; then
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man cannot format $program.1"
    [ -z "$warnings" ] || fail "man warns on $program.1: $warnings"
  fi
done

copyright=$share/doc/vkt/copyright
[ -f "$copyright" ] || fail "doc/vkt/copyright is missing"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -q '^Files: \*$' "$copyright" || fail "the copyright file has no paragraph for every file"
grep -q '^Copyright: .*VKT developers$' "$copyright" || fail "the copyright file does not name VKT developers"
grep -q 'All rights reserved\.' "$copyright" || fail "the copyright file does not reserve the rights"
# Every licence a Files paragraph names has its own paragraph with its text.
for licence in $(sed -n 's/^License: \([^ ]*\)$/\1/p' "$copyright" | sort -u); do
  [ "$(grep -c "^License: $licence$" "$copyright")" -ge 2 ] || fail "the licence $licence has no text"
done

changelog=$share/doc/vkt/changelog.Debian.gz
[ -f "$changelog" ] || fail "doc/vkt/changelog.Debian.gz is missing"
gzip -dc "$changelog" | head -n 1 | grep -q "^vkt ($version-[0-9][0-9]*) " ||
  fail "the change log's latest entry is not of $version: $(gzip -dc "$changelog" | head -n 1)"
echo "documents: manual pages of vkt and vktconsole, copyright, changelog.Debian.gz"
