#!/usr/bin/env bash
# veko_install_deps against stubbed dpkg-query and apt-get: what it asks apt
# to install for a given set of installed packages; veko_build_targets against
# a stubbed cmake: the job count it builds with.
# Usage: tst_deps.sh path/to/deps.sh
set -u
deps="$1"
failures=0
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/bin"
# dpkg-query -W -f=... NAME: installed when NAME is listed in $STUB_INSTALLED.
cat > "$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
name="${!#}"
for p in $STUB_INSTALLED; do
  if [ "$p" = "$name" ]; then printf 'install ok installed'; exit 0; fi
done
exit 1
STUB
# apt-get writes its arguments, one call a line.
cat > "$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >> "$STUB_APT_LOG"
STUB
printf '#!/usr/bin/env bash\n"$@"\n' > "$work/bin/sudo"
# cmake writes its arguments; the machine has 7 cores.
printf '#!/usr/bin/env bash\necho "$*" > "$STUB_CMAKE_LOG"\n' > "$work/bin/cmake"
printf '#!/usr/bin/env bash\necho 7\n' > "$work/bin/nproc"
chmod +x "$work/bin/"*

# The packages deps.sh lists besides the office, all installed.
base_packages() {
  (source "$deps" && echo "${VEKO_PACKAGES[*]}")
}

# run_case NAME INSTALLED: runs veko_install_deps; the apt calls in $work/apt.
run_case() {
  rm -f "$work/apt"
  STUB_INSTALLED="$(base_packages) $2" STUB_APT_LOG="$work/apt" PATH="$work/bin:$PATH" \
    bash -c "source '$deps' && veko_install_deps" > /dev/null
}

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

install_line() {
  grep -E '(^| )install ' "$work/apt" 2>/dev/null
}

# Nothing of the office installed: all three asked for, without
# recommends and without removing anything.
run_case "nothing" ""
line="$(install_line)"
for p in libreoffice-writer libreoffice-calc python3-uno --no-install-recommends --no-remove; do
  [[ " $line " == *" $p "* ]] || fail "nothing installed: '$p' missing in: $line"
done
[[ "$line" == *nogui* ]] && fail "nothing installed: a -nogui twin asked for: $line"
# Only the office is missing: nothing else is asked for.
[ "$(echo "$line" | wc -w)" -eq $((3 + 5)) ] || fail "nothing installed: unexpected packages in: $line"

# The -nogui twins count as present.
run_case "twins" "libreoffice-writer-nogui libreoffice-calc-nogui"
line="$(install_line)"
[[ "$line" == *libreoffice* ]] && fail "twins installed: LibreOffice asked for: $line"
[[ " $line " == *" python3-uno "* ]] || fail "twins installed: python3-uno not asked for: $line"

# Everything present: apt is not called at all.
run_case "all" "libreoffice-writer libreoffice-calc python3-uno"
[ -s "$work/apt" ] && fail "all installed: apt called: $(cat "$work/apt")"

# One full package and one twin.
run_case "mixed" "libreoffice-writer libreoffice-calc-nogui python3-uno"
[ -s "$work/apt" ] && fail "mixed: apt called: $(cat "$work/apt")"

# build_jobs LEVEL: the -j argument of the build with CMAKE_BUILD_PARALLEL_LEVEL
# set to LEVEL ("unset" leaves it out of the environment).
build_jobs() {
  rm -f "$work/cmake"
  if [ "$1" = unset ]; then
    env -u CMAKE_BUILD_PARALLEL_LEVEL STUB_CMAKE_LOG="$work/cmake" PATH="$work/bin:$PATH" \
      bash -c "source '$deps' && veko_build_targets dir veko" > /dev/null
  else
    CMAKE_BUILD_PARALLEL_LEVEL="$1" STUB_CMAKE_LOG="$work/cmake" PATH="$work/bin:$PATH" \
      bash -c "source '$deps' && veko_build_targets dir veko" > /dev/null
  fi
  grep -oE '(^| )-j[^ ]*' "$work/cmake" 2>/dev/null | tr -d ' '
}

# The environment's job count, else one job per core; a value that is no
# positive number counts as none.
while read -r level expected; do
  got="$(build_jobs "$level")"
  [ "$got" = "$expected" ] || fail "CMAKE_BUILD_PARALLEL_LEVEL=$level: built with '$got', not '$expected'"
done <<'CASES'
unset -j7
2 -j2
016 -j16
0 -j7
-3 -j7
four -j7
3;ls -j7
9999999 -j7
CASES
[ "$(build_jobs "")" = -j7 ] || fail "empty CMAKE_BUILD_PARALLEL_LEVEL: built with '$(build_jobs "")'"
# The targets still reach cmake beside the job count.
build_jobs 2 > /dev/null
[ "$(cat "$work/cmake")" = "--build dir -j2 --target veko" ] || fail "targets: cmake called with: $(cat "$work/cmake")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all cases passed"
