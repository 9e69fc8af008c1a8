#!/usr/bin/env bash
# Soak run of the program-level tests: each test N times (default 20), each
# run its own process with its own home, settings and cache folders, on an X
# display of the soak's own. Prints per round and test the exit status, the
# wall time and the peak resident memory (of the test and what it started),
# then per test the growth of the peak between rounds and the mean peak of
# the first and the last five rounds.
#
#   tools/soak.sh [rounds] [build folder]     # default: 20 build
#
# SOAK_TESTS names the test programs (default: every program-level test),
# SOAK_JOBS how many run at once (default 1), SOAK_LOAD how many busy
# processes of the soak's own keep the machine loaded beside the runs
# (default 0; they end with the soak). It builds nothing: build the test
# programs first. A failed run's folder (its error output, its home and
# settings, the screenshots it took) is kept and named at the end. The exit
# status is 1 when any run failed.
set -euo pipefail

rounds=${1:-20}
build=${2:-build}
jobs=${SOAK_JOBS:-1}
load=${SOAK_LOAD:-0}
tests=${SOAK_TESTS:-"start_to_close_test start_to_close_test:--window-manager exit_with_windows_test workbench_test command_census_test window_frame_test user_files_test"}

if ! [[ $rounds =~ ^[1-9][0-9]*$ ]]; then
  echo "soak: the round count must be a whole number above 0, not '$rounds'" >&2
  exit 2
fi
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "soak: SOAK_JOBS must be a whole number above 0" >&2; exit 2; }
[[ $load =~ ^[0-9]+$ ]] || { echo "soak: SOAK_LOAD must be a whole number" >&2; exit 2; }

# A test is a program's name, with its argument after a colon when it has
# one ("start_to_close_test:--window-manager").
declare -A program
for t in $tests; do
  name=${t%%:*}
  found=$(find "$build" -name "$name" -type f -perm -u+x -print -quit 2>/dev/null || true)
  if [[ -z $found ]]; then
    echo "soak: $name is not built in $build (cmake --build $build --target $name)" >&2
    exit 2
  fi
  program[$t]=$(realpath "$found")
done

work=$(mktemp -d "${TMPDIR:-/tmp}/pendrel-soak-XXXXXX")
xvfb_pid=
load_pids=()
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  ((${#load_pids[@]} == 0)) || kill "${load_pids[@]}" 2>/dev/null || true
  # The failed runs' folders stay for a look; the rest goes.
  if compgen -G "$work/failed-*" >/dev/null; then
    find "$work" -mindepth 1 -maxdepth 1 ! -name 'failed-*' -exec rm -rf {} +
    echo "soak: the failed runs' folders are kept in $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

# The load: busy processes of the soak's own, out of the job table so that
# the rounds' waits do not wait for them; ended by their ids.
for _ in $(seq "$load"); do
  (while :; do :; done) &
  load_pids+=($!)
  disown $!
done

# One X server for the soak; the tests that need a display use it.
command -v Xvfb >/dev/null || { echo "soak: Xvfb is not installed" >&2; exit 2; }
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
# Out of the job table: the rounds wait for their runs, not for the server.
disown "$xvfb_pid"
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "soak: Xvfb did not start (see $work/xvfb.log)" >&2; exit 2; }
display=:$(head -n1 "$work/display")

# Runs one command and prints "status seconds peak-kB": the peak is the
# largest resident set of the process and of the children it waited for.
measure() {
  python3 - "$@" <<'EOF'
import os, subprocess, sys, time
start = time.monotonic()
child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=open("stderr.txt", "w"))
_, status, usage = os.wait4(child.pid, 0)
code = os.waitstatus_to_exitcode(status)
print(code, "%.1f" % (time.monotonic() - start), usage.ru_maxrss)
EOF
}

run_one() {
  local round=$1 test=$2 dir="$work/$1-${2//[:]/-}"
  local name=${test%%:*} arguments=()
  [[ $test == *:* ]] && arguments=("${test#*:}")
  mkdir -p "$dir/home" "$dir/config" "$dir/cache" "$dir/runtime" "$dir/tmp"
  chmod 700 "$dir/runtime"
  local platform=offscreen
  case $name in start_to_close_test | workbench_test | window_frame_test) platform=xcb ;; esac
  (
    cd "$dir"
    HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache \
      XDG_RUNTIME_DIR=$dir/runtime TMPDIR=$dir/tmp DISPLAY=$display \
      QT_QPA_PLATFORM=$platform ASAN_OPTIONS=detect_leaks=0 \
      measure "${program[$test]}" "${arguments[@]}" >"$dir/result"
  )
  read -r status seconds peak <"$dir/result"
  echo "$round $test $status $seconds $peak" >>"$work/table"
  # A failed run keeps its folder, with its error output and screenshots.
  if [[ $status != 0 ]]; then
    mv "$dir" "$work/failed-$round-${test//[:]/-}"
  else
    rm -rf "$dir"
  fi
}

: >"$work/table"
for round in $(seq "$rounds"); do
  for t in $tests; do
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
    run_one "$round" "$t" &
  done
  wait
done

status=0
python3 - "$work/table" "$rounds" <<'EOF' || status=$?
import sys
rows = [line.split() for line in open(sys.argv[1])]
rounds = int(sys.argv[2])
runs = {}
for r, test, status, seconds, peak in rows:
    runs[(test, int(r))] = (int(status), float(seconds), int(peak) / 1024)
tests = sorted({t for t, _ in runs}, key=lambda t: min(i for i, (u, _) in enumerate(runs) if u == t))
print("%5s  %-38s %6s %8s %9s %8s" % ("round", "test", "status", "seconds", "peak MB", "growth"))
failed = 0
for test in tests:
    previous = None
    for r in range(1, rounds + 1):
        status, seconds, peak = runs[(test, r)]
        failed += status != 0
        growth = "" if previous is None else "%+.1f" % (peak - previous)
        print("%5d  %-38s %6d %8.1f %9.1f %8s" % (r, test, status, seconds, peak, growth))
        previous = peak
print()
print("%-38s %5s %6s %12s %12s %8s" % ("test", "runs", "failed", "first 5 MB", "last 5 MB", "growth"))
for test in tests:
    peaks = [runs[(test, r)][2] for r in range(1, rounds + 1)]
    bad = sum(runs[(test, r)][0] != 0 for r in range(1, rounds + 1))
    first = sum(peaks[:5]) / len(peaks[:5])
    last = sum(peaks[-5:]) / len(peaks[-5:])
    print("%-38s %5d %6d %12.1f %12.1f %+8.1f" % (test, rounds, bad, first, last, last - first))
sys.exit(1 if failed else 0)
EOF
for f in "$work"/failed-*/stderr.txt; do
  [[ -e $f ]] || continue
  folder=$(dirname "$f")
  echo "--- $(basename "$folder"): last lines of its error output (folder $folder)" >&2
  tail -n 20 "$f" >&2
  shots=$(find "$folder" -name '*.png' | wc -l)
  ((shots == 0)) || echo "    $shots screenshots in $folder" >&2
done
exit $status
