#!/usr/bin/env bash
# Installs what Tarvel needs to build, test and run on Debian 12. Quick when
# everything is already there: it only calls apt-get for missing packages.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

mapfile -t wanted < <(grep -v '^\s*#' "$here/debian-packages.txt" | sed 's/\s.*//' | grep -v '^$')
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done
# Node.js and npm bundle the editor page; any install that provides them will do.
if ! command -v node >/dev/null 2>&1; then missing+=(nodejs); fi
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The editor page's npm packages, pinned by its lock file.
if [ -f "$root/Resources/editor/package-lock.json" ]; then
  stamp="$root/Resources/editor/node_modules/.tarvel-lock-stamp"
  if [ ! -f "$stamp" ] || ! cmp -s "$root/Resources/editor/package-lock.json" "$stamp"; then
    (cd "$root/Resources/editor" && npm ci --no-audit --no-fund)
    cp "$root/Resources/editor/package-lock.json" "$stamp"
  fi
fi
