#!/usr/bin/env bash
# Runs a test program from a temporary folder as long as one below a checkout
# in a user's home folder: what the libraries keep (fontconfig's caches among
# them) may be reported as leaks only from such a path.
# Usage: long_tmpdir.sh ROOT PROGRAM
set -u
dir="$1/a-temporary-folder-as-long-as-one-below-a-home-checkout"
mkdir -p "$dir" || exit 1
TMPDIR="$dir" "$2"
rc=$?
rm -rf "$dir"
exit $rc
