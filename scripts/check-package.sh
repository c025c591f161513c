#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Proves that the Debian packages install and work on a clean Debian 12. First
# scripts/lint-package.sh: lintian finds nothing in them but a placeholder
# maintainer address, and their copyright file names every dependency. Then a
# minimal bookworm made by debootstrap in a temporary folder gets the
# packages with apt, which must find every dependency from what they declare
# (recommended packages left out). Inside that system: the program runs
# (--version, init, list); a client finds the package with only build-essential
# and cmake added and compiles every installed header; the voucher-entry and
# own-host examples build against it and their tests pass.
#
#   scripts/check-package.sh [PACKAGE.deb...]
#
# Without arguments it makes the packages with scripts/package.sh first; the
# packages given must hold nivlo and nivlo-dev, of one version. Needs
# root (it asks sudo otherwise) and Debian's mirror, and takes minutes, so it is
# no part of the test suite. The bootstrapped system is kept for a week in
# $XDG_CACHE_HOME/nivlo (~/.cache/nivlo), which makes a rerun quick.
set -euo pipefail
# The packages named from where the script was called.
debs=()
for deb in "$@"; do debs+=("$(realpath -m -- "$deb")"); done
set -- "${debs[@]}"
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=XDG_CACHE_HOME,NIVLO_PACKAGE_BUILD_DIR,NIVLO_JOBS bash "$0" "$@"
fi
source scripts/jobs.sh

mirror=http://deb.debian.org/debian
cache="${XDG_CACHE_HOME:-$HOME/.cache}/nivlo"
cached_root="$cache/bookworm-minbase.tar.gz"

step() { printf '\n== [%4ss] %s\n' "$SECONDS" "$*"; }
fail() { echo "check-package: $*" >&2; exit 1; }

if ! command -v debootstrap >/dev/null; then
  step "installing debootstrap"
  export DEBIAN_FRONTEND=noninteractive
  timeout 600 apt-get update -qq
  timeout 600 apt-get install -y -qq --no-install-recommends debootstrap
fi

if [ $# -eq 0 ]; then
  step "building the packages"
  packages=$(bash scripts/package.sh)
  mapfile -t debs <<<"$packages"
  set -- "${debs[@]}"
fi
version=""
names=()
for deb in "$@"; do
  [ -f "$deb" ] || fail "no package $deb"
  names+=("$(dpkg-deb -f "$deb" Package)")
  [ -n "$version" ] || version=$(dpkg-deb -f "$deb" Version)
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the packages differ in version"
done
for package in nivlo nivlo-dev; do
  printf '%s\n' "${names[@]}" | grep -qx "$package" || fail "the packages hold no $package"
done

step "lintian and the copyright files"
bash scripts/lint-package.sh "$@"

work=$(mktemp -d /tmp/nivlo-check.XXXXXX)
root="$work/root"
# Every mount lives in the private mount namespace of the unshare below, and
# every process inside in its private process namespace: stopping that stage
# (TERM, then KILL after ten seconds) ends them all and so the mounts, on every
# path out. The folder is removed only once nothing is mounted below it.
stage=""
cleanup() {
  if [ -n "$stage" ]; then
    kill -TERM "$stage" 2>/dev/null || true
    wait "$stage" 2>/dev/null || true
  fi
  if findmnt -rn -o TARGET | grep -q "^$work/"; then
    echo "check-package: $work still has mounts below it; left in place" >&2
    return
  fi
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -p "$root"
if [ -n "$(find "$cached_root" -mtime -7 2>/dev/null)" ]; then
  step "unpacking the cached Debian 12 of $cached_root"
  tar -xzf "$cached_root" -C "$root"
else
  step "bootstrapping a minimal Debian 12 from $mirror"
  timeout 1800 debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log" >&2; fail "debootstrap failed"; }
  mkdir -p "$cache"
  tar -czf "$cached_root.part" -C "$root" . && mv "$cached_root.part" "$cached_root"
fi

# What a Debian 12 installation reads its packages from; no service starts
# inside the folder.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

mkdir -p "$root/check"
mkdir "$root/check/packages"
cp "$@" "$root/check/packages/"
cp -r tests/package/client "$root/check/client"
cp -r examples/voucher-entry "$root/check/voucher-entry"
cp -r examples/own-host "$root/check/own-host"
cat >"$root/check/inside.sh" <<'EOF'
set -euo pipefail
version=$1 jobs=$2 SECONDS=$3
step() { printf '\n== [%4ss] %s\n' "$SECONDS" "$*"; }
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
apt() {
  timeout 1800 apt-get -y -q -o Acquire::http::Timeout=30 -o Acquire::Retries=3 \
    --no-install-recommends "$@"
}
cd /check

step "apt installs the packages with the dependencies they declare"
apt update >/dev/null
apt install ./packages/*.deb >/dev/null

step "nivlo --version, init, list"
timeout 60 nivlo --version | tee version.txt
grep -qx "nivlo $version" version.txt
library=$(mktemp -d)/library.sqlite
timeout 60 nivlo init "$library"
timeout 60 nivlo --db "$library" list >listing.txt
head -3 listing.txt
[ "$(wc -l <listing.txt)" -gt 10 ] || { echo "the new library lists no explanations" >&2; exit 1; }

step "a client finds Nivlo ${version%.*} and compiles every installed header"
apt install build-essential cmake >/dev/null
timeout 300 cmake -S client -B client-build -DNIVLO_REQUESTED_VERSION="${version%.*}" >/dev/null
timeout 900 cmake --build client-build --parallel "$jobs" >/dev/null

step "the voucher-entry example builds against the package and its test passes"
apt install qt6-tools-dev qt6-l10n-tools >/dev/null
timeout 300 cmake -S voucher-entry -B voucher-build >/dev/null
timeout 900 cmake --build voucher-build --parallel "$jobs" >/dev/null
timeout 300 ctest --test-dir voucher-build --output-on-failure --timeout 120

step "the own-host example builds against the package and its test passes"
timeout 300 cmake -S own-host -B own-host-build >/dev/null
timeout 900 cmake --build own-host-build --parallel "$jobs" >/dev/null
timeout 300 ctest --test-dir own-host-build --output-on-failure --timeout 120
EOF

step "installing and trying the packages inside the new system"
started=$SECONDS
# The system inside starts from an environment of its own: the caller's may
# name folders and tools that exist only outside (TMPDIR, PATH, XDG_*).
timeout --kill-after=10 3600 unshare --mount --propagation private --pid --fork --kill-child \
  bash -c 'set -e
    mount -t proc proc "$1/proc"
    mount -t sysfs sysfs "$1/sys"
    mount --rbind /dev "$1/dev"
    exec chroot "$1" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
      /bin/bash /check/inside.sh "$2" "$3" "$4"' _ "$root" "$version" "$nivlo_jobs" "$SECONDS" &
# Waiting on a job in the background lets a signal reach the traps at once.
stage=$!
wait "$stage" || fail "FAILED: the packages do not install or work on a clean Debian 12 (see above)"
stage=""
step "the packages install and work on a clean Debian 12" \
  "(inside the system: $((SECONDS - started)) s, in all: $SECONDS s)"
