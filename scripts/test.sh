#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: the full build,
# then the core library's tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"

export QT_QPA_PLATFORM=offscreen
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
ccache --max-size=5G >/dev/null 2>&1 || true
jobs="$(nproc)"

"$root/scripts/build.sh" "$root/build" -DTARVEL_WERROR=ON
echo "== tests"
(cd "$root/build" && ctest -j "$jobs" --output-on-failure --timeout 300)

"$root/scripts/build.sh" "$root/build-asan" -DTARVEL_WERROR=ON -DTARVEL_SANITIZE=ON \
  -DTARVEL_BUILD_APP=OFF -DTARVEL_BUILD_BENCH=OFF
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$root/build-asan" && ctest -j "$jobs" --output-on-failure --timeout 600)
