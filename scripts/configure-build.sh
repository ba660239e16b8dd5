#!/usr/bin/env bash
# The set-up both README commands start with: the Debian packages, then the CMake configure of
# the build tree. Sourced with `tag` (the progress prefix), `root` and `build` set.
echo "[$tag] checking packages"
bash "$root/scripts/install-deps.sh"

echo "[$tag] configuring in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEVRANO_WERROR=ON >"$build.configure.log" 2>&1 \
  || { cat "$build.configure.log"; exit 1; }
