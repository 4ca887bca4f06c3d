#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
veko_install_deps
veko_build build
export QT_QPA_PLATFORM=offscreen
# A short fixed run of every fuzz target over its seeds (sanitizer build).
scripts/fuzz.sh
cd build
ctest --output-on-failure -j"$(nproc)"
