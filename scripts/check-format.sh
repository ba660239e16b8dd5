#!/usr/bin/env bash
# Checks that every tracked C++ file is laid out as .clang-format says; lists the files that are
# not and fails. `--fix` rewrites them in place instead.
#   bash scripts/check-format.sh [--fix]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

clang_format="${CLANG_FORMAT:-clang-format}"
command -v "$clang_format" >/dev/null || { echo "[format] ERROR: $clang_format not found (scripts/install-deps.sh installs it)"; exit 2; }

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' '*.inc')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -r "$clang_format" -i --style=file
  echo "[format] applied .clang-format to ${#files[@]} files"
  exit 0
fi

unformatted=()
for f in "${files[@]}"; do
  "$clang_format" --style=file --dry-run -Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -ne 0 ]; then
  printf '  %s\n' "${unformatted[@]}"
  echo "[format] ${#unformatted[@]} of ${#files[@]} files differ from .clang-format (bash scripts/check-format.sh --fix)"
  exit 1
fi
echo "[format] all ${#files[@]} files match .clang-format"
