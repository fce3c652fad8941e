#!/usr/bin/env bash
# Makes the Debian package pallima-glintra_<version>_amd64.deb in
# build-package/ (a Release build for the prefix /usr, without the tests),
# and checks it with lintian, appstreamcli and desktop-file-validate; fails
# when the build fails or lintian reports an error.
#   BUILD_DIR=<folder>  where to build (default build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022
scripts/deps.sh package
build=${BUILD_DIR:-build-package}
jobs=$(nproc 2>/dev/null || echo 2)
# Linked as Debian links its programs: relocations read-only, and bound at
# start.
hardening="-Wl,-z,relro -Wl,-z,now"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DGLINTRA_TESTS=OFF -DGLINTRA_BENCH=OFF -DCMAKE_EXE_LINKER_FLAGS="$hardening" \
      -DCMAKE_SHARED_LINKER_FLAGS="$hardening" -DCMAKE_MODULE_LINKER_FLAGS="$hardening"
cmake --build "$build" -j "$jobs"
rm -f "$build"/pallima-glintra_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/pallima-glintra_*.deb)
echo "package: $deb"
scripts/checkpackage.sh "$deb"
