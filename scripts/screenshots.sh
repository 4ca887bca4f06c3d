#!/usr/bin/env bash
# Builds the screenshot tool in the plain build and redraws the README's
# pictures in docs/ from a fixture project, offscreen (no display needed).
#   scripts/screenshots.sh
# With --windows, draws every window the window-language test looks at in
# the languages named (codes, comma-separated; all fifteen when none), one
# picture per window and size, "<code>-<window>.png" for a 1920×1080 screen
# and "<code>-<window>-on-a-small-screen.png" for a 1366×768 one, into
# FOLDER (build-test/windows by default).
#   scripts/screenshots.sh --windows [CODES] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
veko_install_deps
if [[ "${1:-}" == "--windows" ]]; then
  codes="${2:-}"
  folder="$(realpath -m "${3:-build-test/windows}")"
  veko_build_tests build-test app_tst_windowlanguages
  mkdir -p "$folder"
  veko_sanitizer_env
  # A fault the test finds is no reason not to draw the rest.
  VEKO_LANGUAGES="$codes" VEKO_WINDOW_PICTURES="$folder" QT_QPA_PLATFORM=offscreen \
    build-test/tests/app/app_tst_windowlanguages everyWindow || true
  echo "pictures in $folder"
  exit 0
fi
veko_build build screenshots
mkdir -p docs
build/tools/screenshots/screenshots docs
