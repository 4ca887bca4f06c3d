#!/usr/bin/env bash
# Installs what is missing, builds the tests and the fuzz targets in one
# sanitized build, and runs the suite and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
veko_install_deps
veko_build_tests build-test
export QT_QPA_PLATFORM=offscreen
# The real-office tests fail, not skip, without the office.
export VEKO_REQUIRE_OFFICE=1
veko_sanitizer_env
(cd build-test && ctest --output-on-failure -j"$(nproc)")
scripts/fuzz.sh
