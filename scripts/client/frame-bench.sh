#!/usr/bin/env bash
# What the GUI costs in a frame of the real client under Xvfb (Mesa's software rasteriser):
# the login screen shown, frames uncapped, each round some frames with CEGUI drawing and as
# many without, in turn (client/app/FrameBench.h). Prints, per client and window size, the
# median frame times and the median ratio "GUI's frame / the same frame without the GUI" with
# the middle half of the rounds' ratios, on the clock ("wall") and by the process's processor
# time ("cpu", steadier on a busy machine).
#   frame-bench.sh --bin-dir DIR [--screen DIR] [--bin-dir DIR [--screen DIR]]... --out DIR
#                  [--sizes "800x600 1920x1080"] [--rounds N] [--runs N] [--geometry]
# Each --bin-dir holds a TevranoSampleClient; the --screen after it is the screen folder its
# game folder is made from (default: assets/screen of this tree). Several clients (say, a
# build before a change and one after) take turns at every size, --runs times (default 3).
# --geometry: the first run also writes what the GUI draws in a frame, window by window, with
# the pixels each fills and the display's overdraw, to OUT/geometry-<client>-<size>.txt
# (client/app/FrameGeometry.h; the client's number counts from 0 in the order given).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/lib.sh"
source "$here/prepare-game-folder.sh"

bins=()
screens=()
out=""
sizes="800x600 1920x1080"
rounds=40
runs=3
geometry=0
while [ $# -gt 0 ]; do
  case "$1" in
    --bin-dir) bins+=("$(cd "$2" && pwd)"); screens+=("$root/assets/screen"); shift 2 ;;
    --screen) [ "${#bins[@]}" -gt 0 ] || fail "--screen comes after its --bin-dir"
              screens[$(( ${#bins[@]} - 1 ))]="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --sizes) sizes="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --geometry) geometry=1; shift ;;
    *) fail "unknown option $1 (use --bin-dir DIR [--screen DIR]... --out DIR [--sizes LIST] [--rounds N] [--runs N] [--geometry])" ;;
  esac
done
[ "${#bins[@]}" -gt 0 ] || fail "--bin-dir DIR is needed"
[ -n "$out" ] || fail "--out DIR is needed"
command -v Xvfb >/dev/null || fail "no Xvfb: install xvfb (scripts/install-deps.sh)"

rm -rf "$out"
mkdir -p "$out"
for i in "${!bins[@]}"; do
  [ -x "${bins[$i]}/TevranoSampleClient" ] || fail "no client in ${bins[$i]} (build the target TevranoSampleClient)"
  prepare_game_folder "${screens[$i]}" "$out/game-$i"
done

xvfb_pid=""
cleanup() { stop_process "$xvfb_pid"; }
trap cleanup EXIT
start_xvfb "$out" 1920x1200x24

say "frame bench on Xvfb $DISPLAY, $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-10s %-44s %4s %-5s %10s %10s %7s %15s\n' size client run clock gui_ms bare_ms ratio "middle half"
for run in $(seq 1 "$runs"); do
  for size in $sizes; do
    for i in "${!bins[@]}"; do
      report="$out/frames-$i-$size-$run.txt"
      drawn=()
      [ "$geometry" -eq 0 ] || [ "$run" -ne 1 ] || drawn=(--frame-geometry "$out/geometry-$i-$size.txt")
      status=0
      (cd "$out/game-$i" && run_client "${bins[$i]}/TevranoSampleClient" --log-dir "$out/logs-$i" \
         --size "$size" --frame-bench "$rounds" --frame-report "$report" "${drawn[@]}") >>"$out/client-$i.log" 2>&1 || status=$?
      [ "$status" -eq 0 ] || { tail -n 20 "$out/client-$i.log" >&2; fail "the client in ${bins[$i]} ended with status $status"; }
      awk -v size="$size" -v client="${bins[$i]}" -v run="$run" '$1 == "median" || $1 == "median_cpu" {
            printf "%-10s %-44s %4d %-5s %10.3f %10.3f %7.2f %7.2f - %5.2f\n", size, substr(client, length(client) - 43), run,
                   $1 == "median" ? "wall" : "cpu", $2, $3, $4, $5, $6 }' "$report"
    done
  done
done
