# Installs the Debian packages the build, the tests and the program need.
# Sourced by test.sh and run.sh.
VEKO_PACKAGES=(
  cmake g++ make pkg-config
  qtbase5-dev qtbase5-private-dev libqt5sql5
  libsqlite3-dev sqlite3
  unicode-data
  libssl-dev zlib1g-dev libminizip-dev libharfbuzz-dev
  fonts-dejavu-core
  xvfb xauth
)

veko_install_deps() {
  local missing=() p
  for p in "${VEKO_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# veko_build DIR [TARGET]: configures and builds everything, or one target.
veko_build() {
  local dir="$1" target="${2:-}"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEKO_BUILD_TESTS=ON -DVEKO_BUILD_BENCH=ON
  if [ -n "$target" ]; then
    cmake --build "$dir" -j"$(nproc)" --target "$target"
  else
    cmake --build "$dir" -j"$(nproc)"
  fi
}
