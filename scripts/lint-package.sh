#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Checks the Debian packages as Debian's archive would: lintian must find
# nothing in them (at its default level) but the placeholder maintainer
# address that a build without DEBEMAIL signs with, and the copyright file
# of each package must name every package it depends on or recommends.
#
#   scripts/lint-package.sh [PACKAGE.deb...]
#
# Without arguments it makes the packages with scripts/package.sh first.
# Installs lintian with apt-get when it is missing.
set -euo pipefail
debs=()
for deb in "$@"; do debs+=("$(realpath -m -- "$deb")"); done
cd "$(dirname "$0")/.."
if [ ${#debs[@]} -eq 0 ]; then
  packages=$(bash scripts/package.sh)
  mapfile -t debs <<<"$packages"
fi
fail() { echo "lint-package: $*" >&2; exit 1; }

if ! command -v lintian >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  timeout 600 $sudo apt-get update -qq
  timeout 600 $sudo apt-get install -y -qq --no-install-recommends lintian >/dev/null
fi

# What only the placeholder address of cmake/NivloPackage.cmake causes.
placeholder_tags='bogus-mail-host|bogus-mail-host-in-debian-changelog'
findings=$(timeout 300 lintian --fail-on none "${debs[@]}" 2>&1 |
  grep -v '^running with root privileges' || true)
unexpected=()
while IFS= read -r finding; do
  [ -n "$finding" ] || continue
  if [[ "$finding" =~ ^[EW]:\ [^:]+:\ ($placeholder_tags)\ .*@localhost ]]; then
    echo "lintian (placeholder maintainer address, set DEBEMAIL): $finding"
  else
    unexpected+=("$finding")
  fi
done <<<"$findings"
[ ${#unexpected[@]} -eq 0 ] || fail "lintian finds:"$'\n'"$(printf '%s\n' "${unexpected[@]}")"

# Every package named in Depends or Recommends, but our own, must be listed
# in the copyright file's account of what the packages pull in.
for deb in "${debs[@]}"; do
  package=$(dpkg-deb -f "$deb" Package)
  copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./usr/share/doc/$package/copyright") ||
    fail "$deb has no usr/share/doc/$package/copyright"
  for field in Depends Recommends; do
    dpkg-deb -f "$deb" "$field" | tr ',|' '\n\n' | sed 's/(.*)//; s/\[.*\]//; s/ //g' |
      while IFS= read -r dependency; do
        [ -n "$dependency" ] || continue
        case "$dependency" in nivlo | nivlo-* | libnivlo-*) continue ;; esac
        awk -v name="$dependency:" '{ sub(/^ +/, "") } index($0, name) == 1 { found = 1 }
          END { exit !found }' <<<"$copyright" ||
          fail "the copyright file of $package names no licence for $dependency ($field)"
      done
  done
done
echo "lint-package: lintian and the copyright files are clean"
