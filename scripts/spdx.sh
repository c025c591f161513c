#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Every source file of the repository opens with its licence line, in the
# comment of its language, right after the "#!" line of a script:
#
#   scripts/spdx.sh check [FOLDER]   lists the source files without it; exit 1 if any
#   scripts/spdx.sh add [FOLDER]     gives it to each one without it
#
# The files are those git tracks in FOLDER's repository (this one by default),
# by their names: C++ (.cpp, .h) take "//", SQL "--", CMake, shell and Python
# (CMakeLists.txt, .cmake, .cmake.in, .sh, .py, .supp, and an executable
# without a suffix that starts with "#!") "#". Anything else (data, documents,
# fixtures) is no source file.
set -euo pipefail
readonly kLicence="SPDX-License-Identifier: Apache-2.0"

mode=${1:-}
folder=${2:-"$(dirname "$0")/.."}
case "$mode" in check | add) ;; *)
  echo "usage: scripts/spdx.sh check|add [FOLDER]" >&2
  exit 2
  ;;
esac
cd "$folder"

# The comment that opens a licence line in FILE, or nothing for no source file.
comment_of() {
  case "${1##*/}" in
    *.cpp | *.h) echo "//" ;;
    *.sql) echo "--" ;;
    CMakeLists.txt | *.cmake | *.cmake.in | *.sh | *.py | *.supp) echo "#" ;;
    *.*) ;;
    *) [ -x "$1" ] && [ "$(head -c 2 -- "$1")" = "#!" ] && echo "#" ;;
  esac
}

missing=0
while IFS= read -r -d '' file; do
  [ -f "$file" ] && [ ! -L "$file" ] || continue
  comment=$(comment_of "$file") || true
  [ -n "$comment" ] || continue
  line="$comment $kLicence"
  first=$(head -n 1 -- "$file")
  # A script's "#!" must stay its first line.
  if [[ "$first" == "#!"* ]]; then
    [ "$(sed -n 2p -- "$file")" = "$line" ] && continue
    at=1
  else
    [ "$first" = "$line" ] && continue
    at=0
  fi
  if [ "$mode" = check ]; then
    echo "$file"
    missing=1
    continue
  fi
  # Written in place, so that the file keeps its mode and its links.
  updated=$( (head -n "$at" -- "$file"; echo "$line"; tail -n "+$((at + 1))" -- "$file"; echo x) )
  printf '%s' "${updated%x}" >"$file"
done < <(git ls-files -z)
[ "$mode" = add ] || [ "$missing" -eq 0 ] || {
  echo "spdx: these files lack the line \"$kLicence\": scripts/spdx.sh add" >&2
  exit 1
}
