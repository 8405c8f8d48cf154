#!/usr/bin/env bash
# Installs the Debian packages the given purposes need (build, test, run, shot, windows), skipping
# those already there. Not root: prints the one apt-get line to run instead.
set -euo pipefail
cd "$(dirname "$0")"

purposes=" $* "
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
wanted=()
while read -r name purpose only_on; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    [[ -n "$only_on" && "$only_on" != "$release" ]] && continue
    [[ "$purposes" == *" $purpose "* ]] && wanted+=("$name")
done < debian-packages.txt

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Run this, then try again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
