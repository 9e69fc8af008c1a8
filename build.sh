#!/usr/bin/env bash
# Pendrel: set up a Debian machine, build, run and test.
#   ./build.sh deps              install the Debian packages the build needs
#   ./build.sh build             deps + configure + build
#   ./build.sh run               build, then start the workbench
#   ./build.sh test [--sanitize] build, then run every test
# With PENDREL_WERROR=ON in the environment (as CI sets it) every compiler
# warning is an error.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ ccache pkg-config qt6-base-dev libjpeg-dev libgif-dev
  libswe-dev libswe2.0 swe-standard-data swetest fonts-dejavu-core fonts-symbola
  googletest libgtest-dev libbenchmark-dev xvfb xauth python3 clang-format)

die() { echo "build.sh: $*" >&2; exit 1; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi
}

deps() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ] && ! { command -v sudo >/dev/null && sudo -n true 2>/dev/null; }; then
    die "missing Debian packages: ${missing[*]}
Installing them needs root or sudo: run 'sudo ./build.sh deps' once, then build as yourself."
  fi
  echo "build.sh: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q || die "apt-get update failed"
  if ! as_root apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    # Name the package that cannot be installed.
    for p in "${missing[@]}"; do
      as_root apt-get install -y -q --no-install-recommends "$p" >/dev/null 2>&1 ||
        die "cannot install package '$p'"
    done
  fi
}

configure() {
  local dir=$1; shift
  local gen=()
  [ -f "$dir/build.ninja" ] || gen=(-G Ninja)
  # Passed every time, so a build folder never keeps the last run's choice.
  cmake -S . -B "$dir" "${gen[@]}" -DPENDREL_WERROR="${PENDREL_WERROR:-OFF}" "$@" >/dev/null ||
    die "configure failed in $dir"
}

build() {
  local dir=$1; shift
  configure "$dir" "$@"
  cmake --build "$dir" -j "$(nproc)" || die "build failed in $dir"
}

cmd=${1:-}
shift || true
case "$cmd" in
  deps) deps ;;
  build) deps; build build ;;
  run)
    deps; build build
    exec ./build/bin/pendrel "$@" ;;
  test)
    deps
    if [ "${1:-}" = "--sanitize" ]; then
      dir=build-sanitize
      build "$dir" -DPENDREL_SANITIZE=ON -DPENDREL_BENCH=OFF
      export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
    else
      dir=build
      build "$dir"
    fi
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir "$dir" --output-on-failure --timeout 300 -j "$(nproc)" ;;
  *)
    echo "usage: $0 {run|test [--sanitize]|build|deps}" >&2; exit 2 ;;
esac
