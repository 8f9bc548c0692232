#!/usr/bin/env bash
# Sets up the machine, builds Tarvel and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display was found. On a machine without one, run Tarvel under a virtual display:" >&2
  echo "  xvfb-run -a -s '-screen 0 1440x900x24' $root/scripts/run-app.sh" >&2
  exit 2
fi
exec "$root/build/Cindral/Tarvel" "$@"
