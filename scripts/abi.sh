#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The binary interface of the libraries against the description of this
# release kept in abi/, one file a SONAME (abi/libnivlo-host.so.0.2.abi.xz,
# abidw's output, compressed).
#
#   scripts/abi.sh check LIBRARY...   compares each built library with the
#       description of its SONAME; fails on any change that is not a pure
#       addition, and where no description of that SONAME is kept.
#   scripts/abi.sh refresh            builds the libraries (scripts/build.sh)
#       and records their descriptions: anew for a SONAME that has none (and
#       the descriptions of the library's older SONAMEs go), over the kept one
#       only where the change is compatible. An incompatible change needs a
#       new SONAME first: the minor version in CMakeLists.txt's project().
#
# The exports that only the project's own libraries and program call are
# listed in abi/internal.abignore: they may change within a SONAME.
set -euo pipefail
command="${1:-}"
libraries=()
for library in "${@:2}"; do libraries+=("$(realpath -- "$library")"); done
cd "$(dirname "$0")/.."
abi_dir="$PWD/abi"
suppressions="$abi_dir/internal.abignore"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

soname_of() {
  readelf -d "$1" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p'
}

# Prints what changed between the kept description and the library; returns
# abidiff's status: 0 the same but for additions, 4 a change, 4+8 an
# incompatible one, 1 or 2 abidiff could not compare.
compare() {
  local description="$1" library="$2"
  xz -dc "$description" >"$work/kept.abi"
  abidiff --no-added-syms --suppressions "$suppressions" "$work/kept.abi" "$library"
}

# Records the description of a library, as abidw writes it without the
# checkout's paths (so that any checkout compares alike), replacing the file
# only once it is whole.
record() {
  local library="$1" description="$2"
  abidw --no-show-locs --no-corpus-path --no-comp-dir-path --out-file "$work/new.abi" "$library"
  xz -9 -c "$work/new.abi" >"$description.new"
  mv "$description.new" "$description"
}

check() {
  local failed=0 library soname description status
  for library in "$@"; do
    soname="$(soname_of "$library")"
    description="$abi_dir/$soname.abi.xz"
    if [ ! -f "$description" ]; then
      echo "$soname: no description of this SONAME in abi/." >&2
      echo "  A new SONAME records its release's description: scripts/abi.sh refresh" >&2
      failed=1
      continue
    fi
    status=0
    compare "$description" "$library" >"$work/report" 2>&1 || status=$?
    if [ "$status" -eq 0 ]; then
      echo "$soname: compatible with abi/$soname.abi.xz"
    elif [ $((status & 3)) -ne 0 ]; then
      cat "$work/report" >&2
      echo "$soname: abidiff could not compare (status $status)" >&2
      failed=1
    else
      cat "$work/report" >&2
      echo "$soname: the binary interface changed incompatibly (above)." >&2
      echo "  Keep it as it was, or raise the minor version in CMakeLists.txt's project()" >&2
      echo "  (a new SONAME) and record it with scripts/abi.sh refresh." >&2
      failed=1
    fi
  done
  return $failed
}

refresh() {
  local build_dir="${NIVLO_BUILD_DIR:-build}" built=() library soname name
  NIVLO_BUILD_TYPE=RelWithDebInfo bash scripts/build.sh \
    nivlo_platform nivlo_search nivlo_component nivlo_ledger
  for library in "$build_dir"/{platform,platform/nivlo/search,component,ledger}/libnivlo-*.so; do
    built+=("$(realpath -- "$library")")
  done
  # Nothing is recorded unless every library keeps the interface of its SONAME.
  for library in "${built[@]}"; do
    soname="$(soname_of "$library")"
    [ ! -f "$abi_dir/$soname.abi.xz" ] || check "$library" >/dev/null || {
      echo "$soname: nothing recorded: an incompatible change needs a new SONAME first." >&2
      return 1
    }
  done
  for library in "${built[@]}"; do
    soname="$(soname_of "$library")"
    name="${soname%%.so.*}"
    record "$library" "$abi_dir/$soname.abi.xz"
    find "$abi_dir" -name "$name.so.*.abi.xz" ! -name "$soname.abi.xz" -print -delete
    echo "recorded abi/$soname.abi.xz"
  done
}

case "$command" in
  check) check "${libraries[@]}" ;;
  refresh) refresh ;;
  *) echo "usage: scripts/abi.sh check LIBRARY... | refresh" >&2; exit 2 ;;
esac
