#!/usr/bin/env bash
# Pendrel: set up a Debian machine, build, run and test.
#   ./build.sh deps              install the Debian packages the build needs
#   ./build.sh build             deps + configure + build the program alone
#   ./build.sh run               build, then start the workbench
#   ./build.sh test [--sanitize] build everything (but the benchmarks), then
#                                run every test
#   ./build.sh fuzz [SECONDS]    build the fuzz targets with clang, run each
#                                SECONDS (default 60); stops at a finding
#   ./build.sh bench             release build of bench/, run every program
#                                there, print one table of figures beside
#                                their anchors (never run by CI)
# With PENDREL_WERROR=ON in the environment (as CI sets it) every compiler
# warning is an error.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ ccache pkg-config qt6-base-dev libjpeg-dev libgif-dev
  libswe-dev libswe2.0 swe-standard-data swetest fonts-dejavu-core fonts-symbola
  googletest libgtest-dev libbenchmark-dev xvfb xauth python3 python3-numpy python3-scipy libkissfft-dev clang-format
  fonts-liberation openbox tzdata)
# fonts-liberation is not drawn with: where it is installed, "Arial" is
# Liberation Sans to the desktop, and the tests show that their own font
# set (tests/common/test_fonts.conf.in) keeps them to DejaVu Sans all the same.
# openbox is the window manager of the workbench test under Xvfb: without one
# a dialog that would open behind its window cannot be told from one in front.

# Only `./build.sh fuzz` needs these.
FUZZ_PACKAGES=(clang libclang-rt-dev)
# Only `./build.sh bench` needs these: pandas is the anchor of the price
# file reading, OpenBLAS one of the neural-net passes, LAPACK (dgesv, dgels)
# the anchor of the Mesa prediction and of the cycle fit.
BENCH_PACKAGES=(python3-pandas libopenblas-dev liblapack-dev)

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

# Parallel compile jobs: one per core, but no more than the memory holds
# (a sanitized compile of a Qt test file takes over a gigabyte).
build_jobs() {
  local per_job_mb=$1 cores avail_mb
  cores=$(nproc)
  avail_mb=$(awk '/^MemAvailable:/ {print int($2 / 1024)}' /proc/meminfo 2>/dev/null || echo 0)
  local by_memory=$((avail_mb / per_job_mb))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -lt "$cores" ] && cores=$by_memory
  echo "$cores"
}

# Stops before a build that the disk cannot hold: NEED_GB is about what the
# finished folder takes, less what it already holds.
check_disk() {
  local dir=$1 need_gb=$2 parent have_kb used_kb=0
  parent=$dir
  [ -d "$parent" ] || parent=.
  have_kb=$(df -Pk "$parent" | awk 'NR == 2 {print $4}')
  [ -d "$dir" ] && used_kb=$(du -sk "$dir" 2>/dev/null | awk '{print $1}')
  local need_kb=$((need_gb * 1024 * 1024 - used_kb))
  if [ "$need_kb" -gt "$have_kb" ]; then
    die "not enough disk for $dir: it needs about $need_gb GB and $((have_kb / 1024)) MB are free on $(df -P "$parent" | awk 'NR == 2 {print $6}').
Free some space (other build folders such as build-sanitize/, build-fuzz/ or build-bench/ can go) and run again."
  fi
}

# build DIR PER_JOB_MB NEED_GB TARGETS [cmake options...]; TARGETS is "all"
# or a space-separated list.
build() {
  local dir=$1 per_job_mb=$2 need_gb=$3 targets=$4; shift 4
  check_disk "$dir" "$need_gb"
  configure "$dir" "$@"
  local target_args=()
  [ "$targets" = all ] || for t in $targets; do target_args+=(--target "$t"); done
  if ! cmake --build "$dir" -j "$(build_jobs "$per_job_mb")" "${target_args[@]}"; then
    local free_kb
    free_kb=$(df -Pk "$dir" | awk 'NR == 2 {print $4}')
    [ "$free_kb" -lt 1048576 ] &&
      die "build failed in $dir: the disk is full ($((free_kb / 1024)) MB free); free some space and run again"
    die "build failed in $dir"
  fi
}

# What ./build.sh run needs: the program, its data files and the glyph
# library (the tests and benchmarks are not built).
PROGRAM_TARGETS="pendrel glyph_library"

# Each target runs SECONDS over a working copy of its committed corpus
# (fuzz/corpus/NAME stays as it is); the first finding stops the run, its
# input saved under build-fuzz/findings/NAME/.
fuzz() {
  local seconds=${1:-60}
  [[ "$seconds" =~ ^[1-9][0-9]*$ ]] || die "fuzz: SECONDS must be a positive whole number, got '$seconds'"
  PACKAGES+=("${FUZZ_PACKAGES[@]}")
  deps
  local dir=build-fuzz
  check_disk "$dir" 6
  configure "$dir" -DPENDREL_FUZZ=ON -DPENDREL_BENCH=OFF -DPENDREL_SHARED_TESTS=OFF -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++
  cmake --build "$dir" -j "$(nproc)" --target pendrel_fuzz || die "fuzz build failed in $dir"
  export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen
  # The file readers' targets write files on every input; in memory the
  # writer's fsync costs nothing.
  [ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
  local exe name
  for exe in "$dir"/fuzz/*_fuzz; do
    name=$(basename "$exe" _fuzz)
    mkdir -p "$dir/corpus/$name" "$dir/findings/$name"
    echo "build.sh: fuzzing $name for $seconds s"
    if ! "$exe" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/$name/" "$dir/corpus/$name" "fuzz/corpus/$name" >"$dir/findings/$name.log" 2>&1; then
      tail -n 40 "$dir/findings/$name.log" >&2
      die "fuzz: finding in $name; input saved in $dir/findings/$name/ (log $dir/findings/$name.log)"
    fi
    grep -E "stat::number_of_executed_units" "$dir/findings/$name.log" | sed "s/^/  $name: /" || true
  done
  echo "build.sh: no findings"
}

# Release build in build-bench/ (-O2: GCC 12 gives false -Wrestrict warnings
# inside libstdc++ at -O3), then bench/run_benches.py runs every program and
# prints the table. The anchors run with Debian's own python3, where
# python3-pandas installs.
bench() {
  PACKAGES+=("${BENCH_PACKAGES[@]}")
  # Installing OpenBLAS makes it the machine's BLAS and LAPACK (through the
  # alternatives) for every program, not for the benchmarks alone: say so
  # before it happens.
  if ! dpkg-query -W -f='${Status}' libopenblas-dev 2>/dev/null | grep -q "install ok installed"; then
    echo "build.sh: bench installs libopenblas-dev, which becomes the BLAS and LAPACK of every" \
      "program on this machine (update-alternatives switches them back); only the neural-net" \
      "rows need it, the other benchmarks run without it"
  fi
  deps
  local dir=build-bench
  check_disk "$dir" 4
  configure "$dir" -DCMAKE_BUILD_TYPE=Release -DPENDREL_BENCH=ON -DPENDREL_SHARED_TESTS=OFF \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
    "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
  if grep -q "^benchmark_DIR:PATH=.*NOTFOUND" "$dir/CMakeCache.txt"; then
    die "bench: Google Benchmark is missing (Debian package libbenchmark-dev)"
  fi
  cmake --build "$dir" -j "$(build_jobs 1000)" --target pendrel_benches || die "bench build failed in $dir"
  /usr/bin/python3 -c "import pandas" 2>/dev/null ||
    die "bench: pandas, the anchor of the reading benchmark, is missing (Debian package python3-pandas)"
  /usr/bin/python3 bench/run_benches.py "$dir"
}

cmd=${1:-}
shift || true
case "$cmd" in
  deps) deps ;;
  build) deps; build build 1000 2 "$PROGRAM_TARGETS" -DPENDREL_BENCH=OFF ;;
  run)
    deps; build build 1000 2 "$PROGRAM_TARGETS" -DPENDREL_BENCH=OFF
    exec ./build/bin/pendrel "$@" ;;
  test)
    deps
    if [ "${1:-}" = "--sanitize" ]; then
      dir=build-sanitize
      build "$dir" 2000 5 all -DPENDREL_SANITIZE=ON -DPENDREL_BENCH=OFF
      export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
    else
      dir=build
      build "$dir" 1000 3 all -DPENDREL_BENCH=OFF
    fi
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir "$dir" --output-on-failure --timeout 300 -j "$(nproc)" ;;
  fuzz) fuzz "$@" ;;
  bench) bench ;;
  *)
    echo "usage: $0 {run|test [--sanitize]|build|deps|fuzz [SECONDS]|bench}" >&2; exit 2 ;;
esac
