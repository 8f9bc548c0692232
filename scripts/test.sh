#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: the full build,
# then the core library's tests and the application's non-web tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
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

# The central store and its services hold most of the application's object
# lifetimes (weak store pointers, queued calls, background tasks): their tests
# run under the sanitizers too. The web-engine tests stay out: Chromium is not
# built for them.
app_asan="$root/build-asan-app"
if [ ! -f "$app_asan/build.ninja" ]; then
  cmake -S "$root" -B "$app_asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEL_WERROR=ON \
    -DTARVEL_SANITIZE=ON -DTARVEL_BUILD_BENCH=OFF
fi
app_tests=(Stores/StoresTests Services/ServicesTests Models/ModelsTests App/AppTests)
cmake --build "$app_asan" -j "$jobs" --target "${app_tests[@]##*/}"
echo "== the store and its services under AddressSanitizer and UndefinedBehaviorSanitizer"
for test in "${app_tests[@]}"; do
  (cd "$app_asan" && "./tests/Cindral/$test" --gtest_brief=1)
done
