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

# dpkg-buildpackage writes into debian/ and next to the source directory, so it works on a copy.
copia=$trabalho/velarim-$versao
mkdir "$copia"
scripts/copy-source.sh "$copia"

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
# Every protection this release's dpkg-buildflags gives must be found in the program.
# Two cannot be read from it everywhere, and are then checked on every compile line instead:
# - -fcf-protection marks a program ready for x86's IBT and SHSTK only when every object linked
#   in is. Debian 13's C library start files (Scrt1.o, crti.o) are not, so no program linked on
#   it is, whatever its flags. Debian 12 gives no such flag.
# - Branch protection (-mbranch-protection, BTI and PAC) is AArch64's; Debian 13's
#   hardening-check asks for it on every architecture.
bandeiras=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
compilacoes=$(grep -E -- ' -c [^ ]+\.cpp$' "$registro")
[[ -n "$compilacoes" ]] || { echo "no compile line in $registro to check" >&2; exit 1; }
dispensas=()
for bandeira in -fstack-protector-strong -fstack-clash-protection -fcf-protection; do
    [[ " $bandeiras " == *" $bandeira "* ]] || continue
    if grep -v -q -F -- " $bandeira " <<<"$compilacoes"; then
        echo "a compile line lacks $bandeira, which dpkg-buildflags gives:" >&2
        grep -v -F -- " $bandeira " <<<"$compilacoes" | head -n 3 >&2
        exit 1
    fi
done
echo "every one of the $(wc -l <<<"$compilacoes") compile lines carries: $bandeiras"
if [[ " $bandeiras " != *" -fcf-protection "* ]] ||
    ! readelf -n "$(gcc -print-file-name=Scrt1.o)" | grep -q 'x86 feature: IBT, SHSTK'; then
    dispensas+=(--nocfprotection)
fi
opcoes=$(hardening-check --help 2>&1 || true) # --help exits 1
if [[ "$bandeiras" != *-mbranch-protection* && "$opcoes" == *--nobranchprotection* ]]; then
    dispensas+=(--nobranchprotection)
fi
hardening-check "${dispensas[@]}" "$trabalho/raiz/usr/games/velarim" \
    "$trabalho"/raiz/usr/lib/*/velarim/libvelarim-wayland.so

echo "The packages are in $destino:"
ls -1 "$destino"/*.deb "$destino"/*.dsc "$destino"/*.tar.* "$destino"/*.changes |
    sed 's/^/  /'
