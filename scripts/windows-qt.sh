#!/usr/bin/env bash
# Builds Qt 6 static for 64-bit Windows from Debian's own qt6-base source package, with Debian's
# host tools (moc, rcc, uic) through -qt-host-path. Usage: windows-qt.sh PREFIX TOOLCHAIN.
# scripts/windows.sh names the cache folder after a hash of this file and the toolchain, so any
# change here builds a fresh Qt.
set -euo pipefail
prefix=$1
toolchain=$2
versao=6.4.2+dfsg-10

obra="$prefix.obra"
rm -rf "$obra" "$prefix"
mkdir -p "$obra"
cd "$obra"
# apt drops root to _apt to download; the folder must be its to write.
chown _apt "$obra" 2>/dev/null || true
apt-get source --download-only -qq "qt6-base=$versao"
dpkg-source -x --no-check qt6-base_*.dsc fonte >/dev/null

# Debian's repack drops src/3rdparty/wintab, so no tablet events; Direct2D off links only with
# DirectWrite 3 off too; Debian's cross patch turns on the Android deploy tool.
mkdir construcao
cd construcao
../fonte/configure -prefix "$prefix" \
    -release -static -static-runtime -qt-host-path /usr -nomake tests -nomake examples \
    -no-opengl -no-dbus -no-icu -no-pkg-config -no-vulkan \
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-concurrent \
    -no-feature-printsupport \
    -no-feature-tabletevent -no-feature-direct2d -no-feature-directwrite3 \
    -no-feature-androiddeployqt \
    -qt-zlib -qt-libpng -no-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
cmake --build . --parallel "${VELARIM_JOBS:-$(nproc)}"
cmake --install .
cd /
rm -rf "$obra"
