#!/usr/bin/env bash
# The checks CI runs after the README's test command (.ci/run calls both): the whole suite under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer; a clang build of every target
# with warnings as errors, the library's symbol-table test, its symbol table compared with the
# GCC build's; each fuzz target for a bounded time from its seed corpus (fuzz/corpus), built in
# the clang stage's folder; the format check. Each stage logs under build-ci/ (TEVRANO_CI_DIR),
# builds in a folder there and prints one line with its result.
#   bash scripts/ci-checks.sh [stage...]     stages: sanitize clang fuzz format (default: all)
# TEVRANO_FUZZ_SECONDS (default 30) bounds each fuzz target; TEVRANO_BUILD_DIR names the GCC
# build of the test command, whose library the clang build's symbol table is compared with;
# TEVRANO_JOBS (default: the usable cores) bounds parallel jobs.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ci="${TEVRANO_CI_DIR:-$root/build-ci}"
gcc_build="${TEVRANO_BUILD_DIR:-$root/build}"
fuzz_seconds="${TEVRANO_FUZZ_SECONDS:-30}"
jobs="${TEVRANO_JOBS:-$(nproc)}"
mkdir -p "$ci"

bash "$root/scripts/install-deps.sh" || exit 1

failed=0
# report N WHAT RESULT START LOG: the stage's one line.
report() {
  echo "[ci] stage $1: $2: $3 in $(( SECONDS - $4 )) s (log: $5)"
  [ "$3" = PASS ] && return
  failed=1
  # A failed stage shows its failures here too, for readers who only see this output.
  grep -E -A25 'tests FAILED|ERROR|error:|==[0-9]+==ERROR' "$5" | head -n 60 | sed 's/^/    /'
}

# configure DIR LOG ARGS...: a fresh configure of one stage's build folder.
configure() {
  local dir="$1" log="$2"; shift 2
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEVRANO_WERROR=ON "$@" >>"$log" 2>&1
}

# The sanitizers' exit code in the sanitizer stage: one no program of ours ends with, so a report
# never passes for an expected failure (1 is a refused start's status and the sanitizers' own
# default). Each runtime (ASan with LeakSanitizer, UBSan) takes it from its own options;
# LeakSanitizer's suppressions come per test (LSAN_OPTIONS, tests/CMakeLists.txt).
sanitizer_exit_code=23

stage_sanitize() {
  local start=$SECONDS dir="$ci/sanitize" log="$ci/sanitize.log" result=FAIL what
  : >"$log"
  if configure "$dir" "$log" -DTEVRANO_SANITIZE=ON \
     && cmake --build "$dir" --parallel "$jobs" >>"$log" 2>&1; then
    if ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:exitcode=$sanitizer_exit_code" \
       UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}:exitcode=$sanitizer_exit_code" \
       ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" >>"$log" 2>&1; then
      result=PASS
    fi
  fi
  what="$(grep -E 'tests passed|tests failed' "$log" | tail -n 1)"
  report "2/5" "whole suite with ASan+UBSan+LSan (TEVRANO_SANITIZE, client included, sanitizer exit code $sanitizer_exit_code)${what:+, $what}" "$result" "$start" "$log"
}

# The clang build folder, shared by the clang and fuzz stages: every target (library, tests,
# bench, tools, client, fuzz targets) with warnings as errors.
clang_dir="$ci/clang"
configure_clang() {
  CC=clang CXX=clang++ configure "$clang_dir" "$1" -DTEVRANO_BUILD_FUZZ=ON
}

stage_clang() {
  local start=$SECONDS dir="$clang_dir" log="$ci/clang.log" result=FAIL symbols=""
  : >"$log"
  if configure_clang "$log" \
     && cmake --build "$dir" --parallel "$jobs" >>"$log" 2>&1 \
     && ctest --test-dir "$dir" --output-on-failure -R '^ExportedSymbols\.' >>"$log" 2>&1; then
    # The two compilers' libraries export the same names.
    local gcc_lib="$gcc_build/module/libTevranoLogin.so" clang_lib="$dir/module/libTevranoLogin.so"
    if [ -f "$gcc_lib" ]; then
      nm -D --defined-only "$gcc_lib" | awk '{print $NF}' | sort >"$ci/symbols-gcc.txt"
      nm -D --defined-only "$clang_lib" | awk '{print $NF}' | sort >"$ci/symbols-clang.txt"
      if diff "$ci/symbols-gcc.txt" "$ci/symbols-clang.txt" >>"$log" 2>&1; then
        result=PASS
        symbols=", $(wc -l <"$ci/symbols-clang.txt") symbols as GCC's"
      else
        symbols=", symbol tables differ from GCC's"
      fi
    else
      echo "no GCC library at $gcc_lib to compare with (run scripts/run-tests.sh first)" >>"$log"
      symbols=", no GCC library to compare with"
    fi
  fi
  report "3/5" "clang build of every target with warnings as errors, symbol-table test${symbols}" "$result" "$start" "$log"
}

stage_fuzz() {
  local start=$SECONDS dir="$clang_dir" log="$ci/fuzz.log" result=PASS runs=() target
  local targets=(PictureDecoderFuzz IniDocumentFuzz MessageCatalogFuzz LoginScreenInputFuzz)
  : >"$log"
  # The clang stage's folder: after that stage the targets are built already.
  if ! configure_clang "$log" \
     || ! cmake --build "$dir" --parallel "$jobs" --target "${targets[@]}" >>"$log" 2>&1; then
    report "4/5" "fuzz targets (build failed)" FAIL "$start" "$log"
    return
  fi
  for target in "${targets[@]}"; do
    # New inputs go to a scratch corpus; the seeds in the repository stay as they are. Paths are
    # absolute: a target may change its working directory.
    local work="$ci/fuzz-run/$target"
    rm -rf "$work" && mkdir -p "$work/corpus" "$work/artifacts"
    echo "== $target" >>"$log"
    # The suite's third-party leaks (fontconfig's configuration, kept to the end) hold here too.
    if LSAN_OPTIONS="suppressions=$root/tests/sanitizers/suite.lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
       "$dir/fuzz/$target" "$work/corpus" "$root/fuzz/corpus/$target" -max_total_time="$fuzz_seconds" \
         -rss_limit_mb=2048 -timeout=30 -max_len=16384 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
         >>"$log" 2>&1; then
      runs+=("$target $(grep -E '^stat::number_of_executed_units' "$log" | tail -n 1 | awk '{print $2}') runs")
    else
      runs+=("$target FOUND $(ls "$work/artifacts" | head -n 1)")
      result=FAIL
    fi
  done
  local joined; joined="$(IFS=';'; echo "${runs[*]}" | sed 's/;/, /g')"
  report "4/5" "fuzz targets ${fuzz_seconds} s each from fuzz/corpus ($joined)" "$result" "$start" "$log"
}

stage_format() {
  local start=$SECONDS log="$ci/format.log" result=FAIL
  bash "$root/scripts/check-format.sh" >"$log" 2>&1 && result=PASS
  report "5/5" "format check ($(tail -n 1 "$log" | sed 's/^\[format\] //'))" "$result" "$start" "$log"
}

stages=("$@")
[ ${#stages[@]} -eq 0 ] && stages=(sanitize clang fuzz format)
for s in "${stages[@]}"; do
  case "$s" in
    sanitize|clang|fuzz|format) "stage_$s" ;;
    *) echo "[ci] unknown stage: $s (sanitize clang fuzz format)"; exit 2 ;;
  esac
done
exit $failed
