# Shared by tools/run and tools/test: installs the Debian packages the build needs.
# Sourced, not run.

RV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"

RV_BUILD_PACKAGES=(
  cmake g++ ninja-build pkg-config ccache git
  libglm-dev nlohmann-json3-dev libpugixml-dev libssl-dev libcurl4-openssl-dev
  libsqlite3-dev libfmt-dev libicu-dev libcli11-dev
  libsdl2-dev libgl-dev libegl-dev libstb-dev fonts-dejavu-core libegl-mesa0 libgl1-mesa-dri
)
RV_TEST_PACKAGES=(googletest libgmock-dev libgtest-dev libbenchmark-dev libcpp-httplib-dev libspdlog-dev curl
  clang-format)
# Only the benchmarks under bench/ use these (the priority-queue benchmark compares Boost.Heap).
RV_BENCH_PACKAGES=(libboost-dev)
# The reliability checks (tools/soak): clang with libFuzzer for the fuzz targets, Python for the
# driver and the loopback fault server.
RV_SOAK_PACKAGES=(clang libclang-rt-14-dev python3)

# rv_build_soak: builds what tools/soak runs, the release program and the fuzz targets.
rv_build_soak() {
  local jobs="$1"
  cmake --preset release >/dev/null
  cmake --build build/release -j"$jobs" --target rizuvizer
  cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build build/fuzz -j"$jobs"
}

# rv_install_packages PACKAGE...: installs whichever of the packages are missing.
rv_install_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "Install them as root with:" >&2
      echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# Keeps ccache's files in the user's cache unless the caller chose a place. Paths are taken
# relative to the checkout, so every clone of the project shares the same cached objects.
rv_setup_ccache() {
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/rizuvizer-ccache}"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$RV_ROOT}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
}
