#!/usr/bin/env bash
# Installs what is missing, builds and tests the game, and writes the .deb to build/pacote/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build test run
cmake --workflow --preset pacote
ls build/pacote/*.deb
