#!/usr/bin/env bash
# The Windows build, from Debian's own packages, as root on Debian 12: installs what it needs,
# builds a static Qt from Debian's qt6-base source (once: it is kept in a cache folder named for
# its version and recipe), cross-builds the game and its tests with MinGW-w64, runs the tests
# under Wine, and writes build/windows/Velarim.exe, its installer and its zip.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows

# Debian's Qt source comes from the same mirror as its packages; the recipe is Debian 12's Qt, in
# the version scripts/windows-qt.sh builds.
qt_debian=$(sed -n 's/^versao=//p' scripts/windows-qt.sh)
. /etc/os-release
[[ "$VERSION_CODENAME" == bookworm ]] ||
    { echo "scripts/windows.sh builds on Debian 12 (bookworm), whose Qt source it uses" >&2; exit 1; }
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -qxF "Version: $qt_debian"; then
    [[ $(id -u) -eq 0 ]] || { echo "Run as root: the Qt source needs a deb-src line" >&2; exit 1; }
    cat >/etc/apt/sources.list.d/velarim-fontes.sources <<EOF2
Types: deb-src
URIs: $(scripts/debian-mirror.sh)
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF2
    apt-get update -qq
fi

receita=$(cat scripts/windows-qt.sh cmake/mingw-w64-x86_64.cmake | sha256sum | cut -c1-10)
export VELARIM_QT_WINDOWS="${VELARIM_CACHE:-$HOME/.cache/velarim}/qt-$qt_debian-mingw-static-$receita"
if [[ ! -f "$VELARIM_QT_WINDOWS/lib/cmake/Qt6/Qt6Config.cmake" ]]; then
    echo "Building Qt for Windows into $VELARIM_QT_WINDOWS (about half an hour, once)"
    mkdir -p "$(dirname "$VELARIM_QT_WINDOWS")"
    nice -n 10 scripts/windows-qt.sh "$VELARIM_QT_WINDOWS" "$PWD/cmake/mingw-w64-x86_64.cmake" \
        >"$VELARIM_QT_WINDOWS.log" 2>&1 ||
        { tail -n 40 "$VELARIM_QT_WINDOWS.log" >&2; exit 1; }
fi

# The tests run under Wine, which gets a private X server of its own even where the tests draw
# offscreen. Its prefix is made, and its server kept running, before the build lists the tests
# through it.
# CMakePresets.json's windows preset names the same prefix and Wine settings.
source tests/support/wine.sh
trap encerrar_wine EXIT
xvfb_livre
prefixo_wine "$PWD/build/windows/wine"
"$wineserver" -p

# Every package the Windows tests need is installed above: none may be left out.
export VELARIM_EXIGIR_TESTES=ON
cmake --preset windows
cmake --build --preset windows
scripts/testar.sh windows

cd build/windows
ls -l Velarim.exe Velarim-*-setup.exe Velarim-*-windows-x86_64.zip
