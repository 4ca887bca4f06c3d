#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program (under Xvfb without a display).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
veko_install_deps
veko_build build veko
# Without VEKO_HOME the projects live in this user's own folder, never in
# build/, which a fresh build or "git clean" would delete with them.
export VEKO_PER_USER_HOME=1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a build/app/veko "$@"
fi
exec build/app/veko "$@"
