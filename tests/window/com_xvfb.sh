#!/usr/bin/env bash
# Runs a test program on its own Xvfb with the toolkit's X11 platform, as on a plain X session.
set -euo pipefail
source "$(dirname "$0")/../support/x11.sh"
xvfb_pid=""
trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
xvfb_livre
QT_QPA_PLATFORM=xcb "$@"
