#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest, in the prefix and settings CMakePresets.json's
# windows preset gives it.
source "$(dirname "$0")/../tests/support/wine.sh"
rodar_no_wine "$@"
