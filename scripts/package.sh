#!/usr/bin/env bash
# Builds the Debian packages nivlo and nivlo-dev: a release build for a system
# install under /usr (so the libraries go to Debian's multiarch folder), with
# Debian's hardening flags, in build-package/ (or $NIVLO_PACKAGE_BUILD_DIR),
# without tests and benchmarks, then `cpack -G DEB`. The packages are signed
# as maintained by "$DEBFULLNAME <$DEBEMAIL>" when DEBEMAIL is set, as Debian's
# own tools do. Prints the paths of the .deb files it made.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_dir="${NIVLO_PACKAGE_BUILD_DIR:-build-package}"
maintainer=()
[ -n "${DEBEMAIL:-}" ] && maintainer=("-DNIVLO_PACKAGE_MAINTAINER=${DEBFULLNAME:-Nivlo developers} <$DEBEMAIL>")
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" "-DCMAKE_SHARED_LINKER_FLAGS=$(flags LDFLAGS)" \
  -DNIVLO_BUILD_TESTS=OFF -DNIVLO_BUILD_BENCH=OFF -DNIVLO_FUZZ=OFF "${maintainer[@]}" >/dev/null
cmake --build "$build_dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
# Packages of an earlier run would be listed with the new ones.
rm -f "$build_dir"/*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$PWD/$build_dir"/*.deb
