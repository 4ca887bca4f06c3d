#!/usr/bin/env bash
# Builds the screenshot tool in the plain build and redraws the README's
# pictures in docs/ from a fixture project, offscreen (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
veko_install_deps
veko_build build screenshots
mkdir -p docs
build/tools/screenshots/screenshots docs
