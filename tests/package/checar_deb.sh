#!/usr/bin/env bash
# Builds the .deb from a configured build tree, checks its files and Depends, unpacks it and
# starts the unpacked game in a real X server until its window shows.
set -euo pipefail
build=$1
work=$(mktemp -d)
pid=""
xvfb=""
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/velarim \
         ./usr/share/applications/br.velarim.Velarim.desktop \
         ./usr/share/metainfo/br.velarim.Velarim.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/br.velarim.Velarim.svg; do
    grep -qxF "$f" <<<"$files" || fail "missing $f"
done

depends=$(dpkg-deb -f "$deb" Depends)
# The Qt and C++ runtime entries come from dpkg-shlibdeps, with versions; the fonts are named.
for d in 'libqt6widgets6 (>= ' 'libqt6gui6 (>= ' 'libqt6core6 (>= ' 'libstdc++6 (>= ' \
         'fonts-noto-color-emoji' 'fonts-open-sans'; do
    grep -qF "$d" <<<"$depends" || fail "Depends lacks '$d': $depends"
done
grep -q 'libgtest\|qt6-base-dev' <<<"$depends" && fail "Depends names a build package: $depends"

dpkg-deb -x "$deb" "$work/root"
export DISPLAY=:${PACKAGE_TEST_DISPLAY:-88}
Xvfb "$DISPLAY" -screen 0 1100x1600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

"$work/root/usr/bin/velarim" 2>"$work/stderr" &
pid=$!
shown=""
for _ in $(seq 100); do
    shown=$(xwininfo -root -tree 2>/dev/null | grep '"Velarim"' | grep ' 500x750+' || true)
    [[ -n "$shown" ]] && break
    kill -0 "$pid" 2>/dev/null || fail "the unpacked game exited early: $(cat "$work/stderr")"
    sleep 0.1
done
[[ -n "$shown" ]] || fail "no 500x750 window titled Velarim appeared"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[[ $status -eq 143 ]] || fail "the game did not end on SIGTERM as expected (status $status)"
echo "ok: $(basename "$deb") shows its window; Depends: $depends"
