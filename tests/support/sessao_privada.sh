# Sourced by the tests that start a whole desktop. Every process of a session, and what D-Bus or
# the desktop starts for it, inherits the session's XDG_RUNTIME_DIR: that mark finds them all,
# wherever they forked to.

# A D-Bus bus listening in the folder $1, with no services to start and no rule that drops a
# reply, for a session's own bus or for a system bus where nobody answers (GNOME will not start
# without one, and no desktop is to reach this machine's); prints its address.
barramento_privado() {
    local endereco
    cat >"$1/barramento.conf" <<FIM
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
FIM
    endereco=$(mktemp)
    dbus-daemon --config-file="$1/barramento.conf" --fork --print-address=4 4>"$endereco"
    head -n 1 "$endereco"
    rm -f "$endereco"
}

# Ends every process whose XDG_RUNTIME_DIR starts with $1, but this shell: a second to go, then
# killed.
encerrar_marcados() {
    local pid alvos=() vivos
    for pid in $({ grep -lzF "XDG_RUNTIME_DIR=$1" /proc/[0-9]*/environ 2>/dev/null || true; } |
        cut -d/ -f3); do
        [[ $pid == "$$" || $pid == "$BASHPID" ]] || alvos+=("$pid")
    done
    ((${#alvos[@]} > 0)) || return 0
    kill "${alvos[@]}" 2>/dev/null || true
    for _ in $(seq 20); do
        vivos=$(ps -o pid=,stat= -p "${alvos[*]}" | awk '$2 !~ /^Z/ {print $1}' || true)
        [[ -z "$vivos" ]] && return 0
        sleep 0.1
    done
    # shellcheck disable=SC2086 # one pid a word
    kill -KILL $vivos 2>/dev/null || true
}
