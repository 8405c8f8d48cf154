#!/usr/bin/env bash
# Builds the Debian source and binary packages with dpkg-buildpackage, checks them with lintian
# and hardening-check, and leaves them in build/pacote/ (or the directory given).
set -euo pipefail
cd "$(dirname "$0")/.."
destino=$(realpath -m "${1:-build/pacote}")
scripts/install-deps.sh build package

versao=$(dpkg-parsechangelog -S Version)
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT

# dpkg-buildpackage writes into debian/ and next to the source directory, so it works on a copy
# of the source: the files git knows (new ones too), or everything but build/ outside a clone.
copia=$trabalho/velarim-$versao
mkdir "$copia"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' arquivo; do
            [[ -e "$arquivo" ]] && printf '%s\0' "$arquivo"
        done |
        tar --null -T - -cf - | tar -C "$copia" -xf -
else
    tar --exclude=./build -cf - . | tar -C "$copia" -xf -
fi

mkdir -p "$destino"
rm -f "$destino"/velarim[_-]*
registro=$destino/dpkg-buildpackage.log
echo "Building velarim $versao with dpkg-buildpackage..."
if ! (cd "$copia" && nice -n 10 dpkg-buildpackage -us -uc) >"$registro" 2>&1; then
    tail -n 40 "$registro" >&2
    echo "dpkg-buildpackage failed; the whole log is $registro" >&2
    exit 1
fi
find "$trabalho" -maxdepth 1 -type f -name "velarim*" -exec mv -t "$destino" {} +
deb=$destino/velarim_${versao}_amd64.deb

echo "lintian --pedantic:"
lintian --display-info --pedantic --show-overrides --fail-on error,warning \
    "$destino/velarim_${versao}_amd64.changes"
echo "hardening-check:"
dpkg-deb -x "$deb" "$trabalho/raiz"
# Every protection this release's dpkg-buildflags gives must be found. Debian 12 gives no
# control-flow protection (-fcf-protection, x86's IBT and SHSTK); branch protection
# (-mbranch-protection, BTI and PAC) is AArch64's, and Debian 13's hardening-check asks for it on
# every architecture.
bandeiras=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
dispensas=()
[[ "$bandeiras" == *-fcf-protection* ]] || dispensas+=(--nocfprotection)
if [[ "$bandeiras" != *-mbranch-protection* ]] && hardening-check --help 2>&1 | grep -q -- --nobranchprotection; then
    dispensas+=(--nobranchprotection)
fi
hardening-check "${dispensas[@]}" "$trabalho/raiz/usr/games/velarim"

echo "The packages are in $destino:"
ls -1 "$destino"/*.deb "$destino"/*.dsc "$destino"/*.tar.* "$destino"/*.changes |
    sed 's/^/  /'
