#!/usr/bin/env bash
# Copies this source tree into DEST (which must exist): in a clone, the files git knows, new ones
# too, as they are in the working tree; outside one, everything but build/.
set -euo pipefail
destino=$(realpath "$1")
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' arquivo; do
            [[ -e "$arquivo" ]] && printf '%s\0' "$arquivo"
        done |
        tar --null -T - -cf - | tar -C "$destino" -xf -
else
    tar --exclude=./build -cf - . | tar -C "$destino" -xf -
fi
