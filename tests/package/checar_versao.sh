#!/usr/bin/env bash
# The version and its date are written once, in debian/changelog, and configuring takes them
# from there. Fails when the changelog as Debian's tools read it, project(VERSION), the newest
# release in the metainfo and the man page's header disagree.
set -euo pipefail
fonte=$1
build=$2
projeto=$3
source "$(dirname "$0")/../support/x11.sh"
parar_na_falha=1

changelog=$(dpkg-parsechangelog -l "$fonte/debian/changelog" -S Version)
data=$(date -u -d "$(dpkg-parsechangelog -l "$fonte/debian/changelog" -S Date)" +%F)
metainfo=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' \
    "$build/data/br.velarim.Velarim.metainfo.xml" | head -n 1)
manual=$(sed -n 's/^\.TH VELARIM 6 "\([^"]*\)" "velarim \([^"]*\)".*/\2 \1/p' "$build/data/velarim.6")

[[ "$projeto" == "$changelog" ]] ||
    falhar "project(VERSION) is $projeto, debian/changelog says $changelog"
[[ "$metainfo" == "$changelog $data" ]] ||
    falhar "the metainfo's newest release is '$metainfo', debian/changelog says '$changelog $data'"
[[ "$manual" == "$changelog $data" ]] ||
    falhar "the man page's header says '$manual', debian/changelog says '$changelog $data'"
echo "ok: version $changelog of $data everywhere"
