#!/usr/bin/env bash
# Builds the packages from this source as a packager would, with scripts/package.sh
# (dpkg-buildpackage, then lintian --fail-on error,warning and hardening-check), checks what the
# binary package holds and depends on, unpacks it and starts the game from its menu entry in a
# real X server until its window shows.
set -euo pipefail
fonte=$1
versao=$2
abi_qt=$(cat "$3/dependencia-abi-qt.txt") # the pin this build of the game needs, if any
work=$(mktemp -d)
pid=""
xvfb_pid=""
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../support/x11.sh"
parar_na_falha=1
pacotes_para() { awk -v p="$1" '$1 !~ /^#/ && $2 == p {print $1}' "$fonte/scripts/debian-packages.txt"; }

"$fonte/scripts/package.sh" "$work/pacote" >"$work/package.log" 2>&1 ||
    { cat "$work/package.log" >&2; falhar "scripts/package.sh"; }
deb=$work/pacote/velarim_${versao}_amd64.deb
[[ -f "$deb" ]] || falhar "no velarim_${versao}_amd64.deb among: $(ls "$work/pacote")"
[[ -f "$work/pacote/velarim-dbgsym_${versao}_amd64.deb" ]] || falhar "no -dbgsym package"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for f in ./usr/games/velarim \
         "./usr/lib/$multiarch/velarim/libvelarim-wayland.so" \
         ./usr/share/applications/br.velarim.Velarim.desktop \
         ./usr/share/metainfo/br.velarim.Velarim.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/br.velarim.Velarim.svg \
         ./usr/share/man/man6/velarim.6.gz \
         ./usr/share/doc/velarim/copyright; do
    grep -qxF "$f" <<<"$files" || falhar "missing $f"
done
grep -q '^\./usr/bin/' <<<"$files" && falhar "a game installed in /usr/bin"

depends=$(dpkg-deb -f "$deb" Depends)
# The Qt, Wayland and C++ runtime entries come from dpkg-shlibdeps, with versions (Debian 13
# names Qt's core library libqt6core6t64); the fonts are named.
for d in 'libqt6widgets6 \(>= ' 'libqt6gui6 \(>= ' 'libqt6core6(t64)? \(>= ' 'libstdc\+\+6 \(>= ' \
         'libwayland-client0 \(>= ' \
         $(pacotes_para run); do
    grep -qE "(^|, )$d" <<<"$depends" || falhar "Depends lacks '$d': $depends"
done
# Qt's exact ABI is pinned when, and only when, the game was built on Qt's private API.
if [[ -n "$abi_qt" ]]; then
    grep -qF "$abi_qt" <<<"$depends" || falhar "Depends lacks '$abi_qt': $depends"
else
    grep -qF qt6-base-abi <<<"$depends" && falhar "Depends pins Qt's ABI with no need: $depends"
fi
[[ $(dpkg-deb -f "$deb" Recommends) == qt6-wayland ]] || falhar "Recommends is not qt6-wayland"

# Build-Depends holds what the build needs, less what build-essential brings, and nothing only
# the tests need.
build_depends=$(awk '/^Build-Depends:/ {f = 1; sub(/^Build-Depends:/, ""); print; next}
                     f && /^[ \t]/ {print; next} {f = 0}' "$work/pacote/velarim_${versao}.dsc" |
    tr ',' '\n' | sed 's/^ *//; s/ .*//; /^$/d' | sort)
essenciais=$(dpkg-query -W -f='${Depends}' build-essential | tr ',|' '\n\n' |
    sed 's/^ *//; s/ .*//')
esperados=$( (echo debhelper-compat; pacotes_para build | grep -vxF "$essenciais") | sort)
[[ "$build_depends" == "$esperados" ]] ||
    falhar "Build-Depends is '$(echo $build_depends)', the build list says '$(echo $esperados)'"

# The menu entry's command, found as a login shell would find it, in Debian's PATH for users.
dpkg-deb -x "$deb" "$work/root"
comando=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$work/root/usr/share/applications/br.velarim.Velarim.desktop")
programa=""
for dir in /usr/local/bin /usr/bin /bin /usr/local/games /usr/games; do
    [[ -x "$work/root$dir/$comando" ]] && { programa=$work/root$dir/$comando; break; }
done
[[ -n "$programa" ]] || falhar "the menu entry runs '$comando', which the package does not put on PATH"

xvfb_livre || falhar "Xvfb did not start"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

"$programa" 2>"$work/stderr" &
pid=$!
shown=""
for _ in $(seq 100); do
    shown=$(xwininfo -root -tree 2>/dev/null | grep '"Velarim"' | grep ' 500x750+' || true)
    [[ -n "$shown" ]] && break
    kill -0 "$pid" 2>/dev/null || falhar "the unpacked game exited early: $(cat "$work/stderr")"
    sleep 0.1
done
[[ -n "$shown" ]] || falhar "no 500x750 window titled Velarim appeared"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[[ $status -eq 143 ]] || falhar "the game did not end on SIGTERM as expected (status $status)"
cat "$work/package.log"
echo "ok: $(basename "$deb") shows its window from its menu entry; Depends: $depends"
