#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a Linux desktop
# reads there: the program, its libraries and office bridge helper, the
# desktop entry, the MIME type of its archives and its icons. Then starts the
# installed program offscreen under a temporary home: it takes the per-user
# program folder and runs its helper from where the install put it.
# Usage: tst_install.sh BUILD_DIR [CMAKE [TMP_ROOT]]; its work folder is made in
# TMP_ROOT, by default in TMPDIR. That folder must lie outside the build: a
# program installed there takes itself for the build's own.
set -u
build="$1"
cmake="${2:-cmake}"
type="application/x-vekobase-archive"
failures=0
pid=""
work="$(mktemp -d -p "${3:-${TMPDIR:-/tmp}}")" || { echo "FAIL: no work folder in ${3:-${TMPDIR:-/tmp}}"; exit 1; }
prefix="$work/prefix"

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

# The processes started from the installed tree: the program and its helper.
installed_processes() {
  local entry
  for entry in /proc/[0-9]*; do
    tr '\0' '\n' 2>/dev/null <"$entry/cmdline" | grep -qF "$prefix/" && echo "${entry#/proc/}"
  done
}

# The program's single-instance block is a System V segment and semaphore keyed
# (ftok, "Q") by files in its TMPDIR; a killed program leaves them behind. Only
# those the program itself made or last used are removed.
remove_instance_block() {
  local file dev ino key id
  for file in "$work"/tmp/qipc_sharedmemory_* "$work"/tmp/qipc_systemsem_*; do
    [ -e "$file" ] || continue
    read -r dev ino < <(stat -c '%d %i' "$file")
    key=$(printf '0x%08x' $(((0x51 << 24) | ((dev & 0xff) << 16) | (ino & 0xffff))))
    case "$file" in
      *sharedmemory*)
        id=$(ipcs -m -p | awk -v p="$pid" 'NR > 3 && $3 == p { print $1 }')
        for id in $id; do
          ipcs -m | awk -v k="$key" -v i="$id" '$1 == k && $2 == i { found = 1 } END { exit !found }' &&
            ipcrm -m "$id"
        done
        ;;
      *)
        id=$(ipcs -s | awk -v k="$key" '$1 == k { print $2 }')
        [ -n "$id" ] && ipcs -s -i "$id" | awk -v p="$pid" '$1 == "0" && $5 == p { found = 1 } END { exit !found }' &&
          ipcrm -s "$id"
        ;;
    esac
  done
}

cleanup() {
  local p
  trap '' INT TERM HUP
  if [ -n "$pid" ]; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    remove_instance_block
  fi
  for p in $(installed_processes); do
    kill -KILL "$p" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

case "$(realpath "$work")/" in
  "$(realpath "$build")/"*)
    fail "the work folder $work lies in the build $build, where the program takes itself for the build's own"
    exit 1
    ;;
esac

# A PNG's width and height, from its header.
png_size() {
  /usr/bin/python3 - "$1" <<'PY'
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
if head[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit(1)
print("%dx%d" % struct.unpack(">II", head[16:24]))
PY
}

xml_well_formed() {
  if command -v xmllint >/dev/null; then
    xmllint --noout "$1"
  else
    /usr/bin/python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$1"
  fi
}

if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

# The tree.
[ -x "$prefix/bin/veko" ] || fail "no executable bin/veko"
[ -f "$prefix/libexec/vekobase/vekouno.py" ] || fail "no helper libexec/vekobase/vekouno.py"
for side in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${side}x${side}/apps/vekobase.png"
  got="$(png_size "$icon" 2>/dev/null)"
  [ "$got" = "${side}x${side}" ] || fail "icon $icon: '$got'"
done
missing="$(LD_LIBRARY_PATH= ldd "$prefix/bin/veko" | grep "not found")"
[ -z "$missing" ] || fail "libraries not found: $missing"
libraries="$(realpath "$prefix/lib/vekobase")"
for library in $(ldd "$prefix/bin/veko" | awk '/libveko_/ { print $3 }'); do
  [ "$(dirname "$(realpath "$library")")" = "$libraries" ] || fail "$library is not the installed tree's"
done

# The desktop entry: a double-click on an archive starts the program with it.
entry="$prefix/share/applications/vekobase.desktop"
if [ -f "$entry" ]; then
  grep -qxF "Exec=\"$prefix/bin/veko\" %f" "$entry" || fail "Exec: $(grep '^Exec=' "$entry")"
  grep -qxF "MimeType=$type;" "$entry" || fail "MimeType: $(grep '^MimeType=' "$entry")"
  grep -qxF "Icon=vekobase" "$entry" || fail "Icon: $(grep '^Icon=' "$entry")"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate"
  else
    echo "desktop-file-validate not installed: entry not validated"
  fi
else
  fail "no desktop entry"
fi

# The MIME type of ".vbase" archives, by name and by their header.
mime="$prefix/share/mime/packages/vekobase.xml"
if xml_well_formed "$mime"; then
  grep -q "<mime-type type=\"$type\">" "$mime" || fail "the MIME package does not declare $type"
  if command -v update-mime-database >/dev/null; then
    update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
    grep -qxF "50:$type:*.vbase" "$prefix/share/mime/globs2" || fail "globs2: $(cat "$prefix/share/mime/globs2")"
    grep -q "Veko600" "$prefix/share/mime/magic" || fail "no magic for the archive header"
  fi
else
  fail "MIME package not well-formed"
fi

# A staged install (packaging) names the final place, never the staging
# folder; a prefix with a space and a "$" is quoted and escaped in Exec.
staged_prefix='/opt/Veko Base$1'
if DESTDIR="$work/stage" "$cmake" --install "$build" --prefix "$staged_prefix" >"$work/stage.log" 2>&1; then
  staged="$work/stage$staged_prefix/share/applications/vekobase.desktop"
  grep -qxF 'Exec="/opt/Veko Base\\$1/bin/veko" %f' "$staged" || fail "staged Exec: $(grep '^Exec=' "$staged")"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$staged" || fail "desktop-file-validate, staged"
  fi
  [ -f "$work/stage$staged_prefix/libexec/vekobase/vekouno.py" ] || fail "staged helper missing"
else
  cat "$work/stage.log"
  fail "cmake --install with DESTDIR"
fi
rm -rf "$work/stage"

# The installed program. An "soffice" on PATH makes its start-up office check
# run the bridge helper; this one writes the command line of its parent (the
# helper) and fails like an office that cannot start.
mkdir -p "$work/home" "$work/data" "$work/tmp" "$work/fakebin"
cat >"$work/fakebin/soffice" <<STUB
#!/bin/sh
tr '\\0' '\\n' </proc/\$PPID/cmdline >"$work/helper.tmp" && mv "$work/helper.tmp" "$work/helper"
exit 1
STUB
chmod +x "$work/fakebin/soffice"
helper_checked=1
if ! /usr/bin/python3 -c 'import uno' 2>/dev/null; then
  helper_checked=0
  echo "python3-uno not installed: the helper's start not checked"
fi

env -u VEKO_HOME -u VEKO_PER_USER_HOME -u XDG_CONFIG_HOME -u XDG_RUNTIME_DIR HOME="$work/home" \
  XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp" PATH="$work/fakebin:$PATH" QT_QPA_PLATFORM=offscreen \
  VEKO_INSTANCE_KEY="install-test-$$" "$prefix/bin/veko" >"$work/program.log" 2>&1 &
pid=$!

folder="$work/data/VekoBase"
started() {
  [ -d "$folder/Project" ] && { [ "$helper_checked" = 0 ] || [ -f "$work/helper" ]; }
}
for _ in $(seq 1 600); do
  started && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done

if ! kill -0 "$pid" 2>/dev/null; then
  cat "$work/program.log"
  fail "the installed program ended"
fi
[ -d "$folder/Project" ] || fail "no per-user program folder $folder/Project"
[ "$(stat -c '%a' "$folder" 2>/dev/null)" = 700 ] || fail "the per-user folder is not the owner's alone"
leaked="$(find "$prefix" "$work/home" -name Project -o -name 'Veko6_0.ini' -o -name vlog.txt)"
[ -z "$leaked" ] || fail "program files outside the per-user folder: $leaked"
if [ "$helper_checked" = 1 ]; then
  grep -qxF "$prefix/libexec/vekobase/vekouno.py" "$work/helper" 2>/dev/null ||
    fail "the helper was not run from the installed tree: $(cat "$work/helper" 2>/dev/null)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all checks passed"
