#!/usr/bin/env bash
# The Windows game read by a UI Automation client, as Windows screen readers read it, under
# Wine 10 (Debian 13's; Wine 8 hangs on the first step into Qt's tree). Needs the game and the
# client scripts/windows.sh built on Debian 12; CI runs this in a brand-new Debian 13 with both
# taken along (.ci/run):
#   scripts/in-debian-root.sh --levar build/windows/Velarim.exe \
#       --levar build/windows/tests/windows/leitor_uia.exe trixie scripts/leitor-uia-wine10.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh wine10
tests/windows/leitor_uia_no_wine10.sh build/windows/Velarim.exe \
    build/windows/tests/windows/leitor_uia.exe
