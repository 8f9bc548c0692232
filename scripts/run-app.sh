#!/usr/bin/env bash
# Sets up the machine, builds Tarvel and starts it on the demo vault.
#
# The demo vault lives in the user's data folder (a temporary folder when
# there is none that can be written); the application writes the demo notes
# that are missing there and never overwrites a note that exists. Arguments
# given to this script are passed on; one that names a vault (--vault,
# --demo-vault) or a UI-testing launch replaces the demo vault.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display was found. On a machine without one, run Tarvel under a virtual display:" >&2
  echo "  xvfb-run -a -s '-screen 0 1440x900x24' $root/scripts/run-app.sh" >&2
  exit 2
fi

wants_demo=1
for argument in "$@"; do
  case "$argument" in
    --vault|--demo-vault|--ui-testing) wants_demo=0 ;;
  esac
done

if [ "$wants_demo" -eq 1 ]; then
  data_home="${XDG_DATA_HOME:-${HOME:-}/.local/share}"
  if [ -n "${HOME:-}" ] && mkdir -p "$data_home/Tarvel" 2>/dev/null && [ -w "$data_home/Tarvel" ]; then
    demo="$data_home/Tarvel/Demo Vault"
  else
    demo="$(mktemp -d "${TMPDIR:-/tmp}/tarvel-demo.XXXXXX")/Demo Vault"
  fi
  echo "Opening the demo vault at $demo"
  exec "$root/build/Cindral/Tarvel" --demo-vault "$demo" "$@"
fi
exec "$root/build/Cindral/Tarvel" "$@"
