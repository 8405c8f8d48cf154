#!/usr/bin/env bash
# usage: scripts/in-debian-root.sh [--levar FILE]... RELEASE COMMAND...
#        (as root; e.g. trixie scripts/check.sh)
#
# Runs COMMAND on a copy of this source inside a brand-new minimal Debian RELEASE, made with
# debootstrap from the Debian mirror this machine's apt uses, as root, as on a fresh machine of
# that release. Each FILE given with --levar (a path inside this tree, such as a program built
# here) goes into the copy at the same path. Whatever happens, every process started in it and
# every mount made for it go before the root is deleted. Exits with COMMAND's status.
set -euo pipefail
cd "$(dirname "$0")/.."
levar=()
while [[ "${1:-}" == --levar ]]; do
    [[ -f "$2" ]] || { echo "in-debian-root.sh: no file $2 to take along" >&2; exit 1; }
    levar+=("$2")
    shift 2
done
release=$1
shift
[[ $(id -u) -eq 0 ]] || { echo "in-debian-root.sh needs root (debootstrap, chroot)" >&2; exit 1; }
scripts/install-deps.sh root

espelho=$(scripts/debian-mirror.sh)

raiz=$(mktemp -d /var/tmp/velarim-"$release"-XXXXXX)
chmod 755 "$raiz" # it becomes /, which apt's own user must be able to cross
desmontar() {
    local estado=$? pid
    # A process whose root is this tree holds its mounts and files; none may outlive it.
    for _ in 1 2 3; do
        for pid in $(ls /proc | grep -E '^[0-9]+$'); do
            [[ "$(readlink "/proc/$pid/root" 2>/dev/null)" == "$raiz" ]] &&
                kill -KILL "$pid" 2>/dev/null || true
        done
        sleep 0.5
    done
    for ponto in dev sys proc; do
        if mountpoint -q "$raiz/$ponto"; then
            umount -R "$raiz/$ponto" || umount -R -l "$raiz/$ponto" || true
        fi
    done
    # Only once nothing is mounted under it may the tree go: rm would follow into /dev.
    if grep -qF " $raiz/" /proc/self/mounts; then
        echo "left $raiz in place: something is still mounted under it" >&2
    else
        rm -rf "$raiz"
    fi
    exit "$estado"
}
trap desmontar EXIT
trap 'exit 130' INT TERM

echo "Making a minimal Debian $release from $espelho in $raiz..."
debootstrap --variant=minbase "$release" "$raiz" "$espelho" >"$raiz.debootstrap.log" 2>&1 ||
    { tail -n 20 "$raiz.debootstrap.log" >&2; rm -f "$raiz.debootstrap.log"; exit 1; }
rm -f "$raiz.debootstrap.log"
mount -t proc proc "$raiz/proc"
mount -t sysfs sysfs "$raiz/sys"
mount --rbind /dev "$raiz/dev"
mount --make-rslave "$raiz/dev"

mkdir -p "$raiz/root/velarim"
scripts/copy-source.sh "$raiz/root/velarim"
for arquivo in ${levar[@]+"${levar[@]}"}; do
    install -D "$arquivo" "$raiz/root/velarim/$arquivo"
done
printf -v comando ' %q' "$@"
echo "Running${comando} in Debian $release"
# CI carries on inside: scripts/testar.sh runs a failed server test again only under CI.
chroot "$raiz" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /root/velarim &&${comando}"
