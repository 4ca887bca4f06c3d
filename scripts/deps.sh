# Installs the Debian packages the build, the tests and the program need.
# Sourced by test.sh and run.sh.
VEKO_PACKAGES=(
  cmake g++ make ninja-build pkg-config ccache
  clang libclang-rt-14-dev lld
  qtbase5-dev qtbase5-private-dev libqt5sql5
  libsqlite3-dev sqlite3
  unicode-data
  libssl-dev zlib1g-dev libminizip-dev
  libxlsxwriter-dev
  fonts-dejavu-core fonts-wqy-microhei fontconfig
  qttranslations5-l10n
  xvfb xauth
  desktop-file-utils shared-mime-info libxml2-utils
)

# LibreOffice Writer and Calc with Python-UNO, driven by the program and its
# tests. An installed "-nogui" twin serves as well; the twins are never asked
# for, as they conflict with a full office the user may have.
VEKO_OFFICE_PACKAGES=(libreoffice-writer libreoffice-calc python3-uno)

veko_package_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

veko_install_deps() {
  local missing=() p
  for p in "${VEKO_PACKAGES[@]}" "${VEKO_OFFICE_PACKAGES[@]}" "$@"; do
    veko_package_installed "$p" && continue
    case "$p" in
      libreoffice-*) veko_package_installed "$p-nogui" && continue ;;
    esac
    missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends --no-remove "${missing[@]}"
}

# The number of build jobs: CMAKE_BUILD_PARALLEL_LEVEL when it is a positive
# number, else one per core.
veko_build_jobs() {
  local jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-}"
  if [[ "$jobs" =~ ^[0-9]{1,6}$ ]] && [ "$((10#$jobs))" -gt 0 ]; then
    echo "$((10#$jobs))"
  else
    nproc
  fi
}

# veko_build_targets DIR [TARGET...]: builds everything, or the named targets.
veko_build_targets() {
  local dir="$1" t args=(); shift
  for t in "$@"; do args+=(--target "$t"); done
  cmake --build "$dir" -j"$(veko_build_jobs)" "${args[@]}"
}

# veko_build DIR [TARGET...]: the plain optimised build of the program and its
# benchmarks; builds everything, or the named targets.
veko_build() {
  local dir="$1"; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEKO_BUILD_TESTS=OFF -DVEKO_BUILD_BENCH=ON >/dev/null
  veko_build_targets "$dir" "$@"
}

# veko_build_tests DIR [TARGET...]: the one build of the tests and the fuzz
# targets, with clang, AddressSanitizer and UndefinedBehaviorSanitizer.
veko_build_tests() {
  local dir="$1"; shift
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVEKO_SANITIZE=ON -DVEKO_BUILD_TESTS=ON -DVEKO_BUILD_FUZZ=ON -DVEKO_BUILD_BENCH=OFF >/dev/null
  veko_build_targets "$dir" "$@"
}

# The sanitizers' settings for every program run from the test build.
veko_sanitizer_env() {
  export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:detect_stack_use_after_return=0
  export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
}
