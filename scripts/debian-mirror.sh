#!/usr/bin/env bash
# Prints the Debian mirror this machine's apt takes its own release's packages from, so that
# anything else fetched from Debian comes from the same place.
set -euo pipefail
. /etc/os-release
espelho=$(apt-get indextargets --format '$(SITE) $(RELEASE)' 'Created-By: Packages' |
    awk -v r="$VERSION_CODENAME" '$2 == r {print $1; exit}')
[[ -n "$espelho" ]] || { echo "no Debian mirror for $VERSION_CODENAME in apt's sources" >&2; exit 1; }
echo "$espelho"
