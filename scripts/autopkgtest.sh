#!/usr/bin/env bash
# usage: scripts/autopkgtest.sh    (as root, where the system may be changed: CI, a fresh root)
# Builds the packages with scripts/package.sh and runs the package's own test (debian/tests)
# with autopkgtest's own runner, as Debian runs it: the null runner installs the package and
# the test's Depends on this very system, then runs the test against the installed game.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $(id -u) -eq 0 ]] || { echo "autopkgtest.sh installs the package: run it as root" >&2; exit 1; }
scripts/install-deps.sh autopkgtest
scripts/package.sh build/pacote
versao=$(dpkg-parsechangelog -S Version)
# The test runs in a copy of the source as the source package has it, without build/.
fonte=$(mktemp -d)
trap 'rm -rf "$fonte"' EXIT
scripts/copy-source.sh "$fonte"
rm -rf build/autopkgtest
autopkgtest --output-dir build/autopkgtest \
    "build/pacote/velarim_${versao}_$(dpkg --print-architecture).deb" "$fonte" -- null
