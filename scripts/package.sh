#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the Debian packages nivlo and nivlo-dev: a release build for a system
# install under /usr (so the libraries go to Debian's multiarch folder), with
# Debian's hardening flags, in build-package/ (or $NIVLO_PACKAGE_BUILD_DIR),
# without tests and benchmarks, then `cpack -G DEB`. The packages are signed
# as maintained by "$DEBFULLNAME <$DEBEMAIL>" when DEBEMAIL is set, as Debian's
# own tools do. Prints the paths of the .deb files it made, one a line, and
# nothing else: what the steps say goes to package.log in the build folder,
# and its end to standard error when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
build_dir=$(realpath -m -- "${NIVLO_PACKAGE_BUILD_DIR:-build-package}")
mkdir -p "$build_dir"
log="$build_dir/package.log"
: >"$log"
quietly() {
  "$@" >>"$log" 2>&1 && return
  echo "package.sh: '$*' failed; the end of $log:" >&2
  tail -n 30 "$log" >&2
  exit 1
}

quietly bash scripts/install-deps.sh
# Without DEBEMAIL, the placeholder again, not the maintainer of an earlier run.
maintainer=(-UNIVLO_PACKAGE_MAINTAINER)
[ -n "${DEBEMAIL:-}" ] && maintainer=("-DNIVLO_PACKAGE_MAINTAINER=${DEBFULLNAME:-Nivlo developers} <$DEBEMAIL>")
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
quietly cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" "-DCMAKE_SHARED_LINKER_FLAGS=$(flags LDFLAGS)" \
  -DNIVLO_BUILD_TESTS=OFF -DNIVLO_BUILD_BENCH=OFF -DNIVLO_FUZZ=OFF "${maintainer[@]}"
quietly cmake --build "$build_dir" --parallel "$nivlo_jobs"
# Packages of an earlier run would be listed with the new ones.
rm -f "$build_dir"/*.deb
(cd "$build_dir" && quietly cpack -G DEB)
ls "$build_dir"/*.deb
