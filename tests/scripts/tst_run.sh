#!/usr/bin/env bash
# run.sh with its installing and building stubbed: the program folder it
# starts the program with, with and without VEKO_HOME.
# Usage: tst_run.sh path/to/run.sh
set -u
run="$1"
failures=0
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/scripts" "$work/build/app"
cp "$run" "$work/run.sh"
cat > "$work/scripts/deps.sh" <<'STUB'
veko_install_deps() { :; }
veko_build() { :; }
STUB
# The program writes what it was started with.
cat > "$work/build/app/veko" <<'STUB'
#!/usr/bin/env bash
printf 'home=%s per-user=%s args=%s\n' "${VEKO_HOME-unset}" "${VEKO_PER_USER_HOME-unset}" "$*"
STUB
chmod +x "$work/run.sh" "$work/build/app/veko"

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

# run_case EXPECTED [VEKO_HOME]: what the program was started with.
run_case() {
  local expected="$1" got
  if [ $# -gt 1 ]; then
    got="$(env -u VEKO_PER_USER_HOME DISPLAY=:99 VEKO_HOME="$2" "$work/run.sh" a.vbase)"
  else
    got="$(env -u VEKO_HOME -u VEKO_PER_USER_HOME DISPLAY=:99 "$work/run.sh" a.vbase)"
  fi
  [ "$got" = "$expected" ] || fail "expected '$expected', got '$got'"
}

# Without VEKO_HOME the program takes this user's own folder.
run_case "home=unset per-user=1 args=a.vbase"
# An explicit VEKO_HOME reaches the program unchanged, and wins there.
run_case "home=/srv/veko data per-user=1 args=a.vbase" "/srv/veko data"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all cases passed"
