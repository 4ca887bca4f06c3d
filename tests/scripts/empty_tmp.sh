#!/usr/bin/env bash
# Empties the tests' temporary root at the start of a ctest run, so that the
# folders of a test ended by a time limit, a sanitizer or a kill go with the
# next run. Folders a test left unwritable are made writable to be removed.
# Usage: empty_tmp.sh ROOT
set -eu
root="$1"
if [ -e "$root" ]; then
  chmod -R u+rwX "$root" 2>/dev/null || true
  rm -rf "$root"
fi
mkdir -m 700 "$root"
