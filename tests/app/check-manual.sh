#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The manual page nivlo(1) as a reader and Debian's tools see it:
#   - it says every word that the program's --help says, so it follows --help;
#   - it has the sections that --help lacks (files, environment, exit status);
#   - man formats it without a warning (what lintian reports as groff-message);
#   - cmake --install puts it where man finds it, compressed.
#
#   check-manual.sh BUILD_DIR PROGRAM MANUAL.gz
set -euo pipefail
build_dir=$1 program=$2 manual=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

# One word a line, for comparing what two texts say.
words() { tr -cs 'A-Za-z0-9' '\n' | tr 'A-Z' 'a-z' | sort -u; }

# Lines as long as they come, so that no word is split at a line's end.
MANWIDTH=1000 timeout 60 man --warnings -E UTF-8 -l "$manual" 2>"$work/warnings" >"$work/shown"
[ ! -s "$work/warnings" ] || fail "man warns about the page: $(cat "$work/warnings")"

# The synopsis takes the usage lines without their "Usage:" and "or:".
timeout 60 "$program" --help | sed 's/^Usage://; s/^  or://' | words >"$work/help-words"
words <"$work/shown" >"$work/page-words"
unsaid=$(comm -23 "$work/help-words" "$work/page-words")
[ -z "$unsaid" ] || fail "the page lacks what --help says:" $unsaid

for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES "EXIT STATUS"; do
  grep -qx "$section" "$work/shown" || fail "the page has no section $section"
done
grep -q "^ *nivlo - " "$work/shown" || fail "the page's NAME line is not \"nivlo - ...\""

prefix="$work/prefix"
timeout 120 cmake --install "$build_dir" --prefix "$prefix" --component runtime >/dev/null
installed="$prefix/share/man/man1/nivlo.1.gz"
if [ ! -f "$installed" ]; then
  fail "cmake --install puts no $installed"
elif ! MANPATH="$prefix/share/man" timeout 60 man -w nivlo | grep -qx "$installed"; then
  fail "man does not find the installed page in $prefix/share/man"
fi
exit "$failed"
