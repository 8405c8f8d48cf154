#!/usr/bin/env bash
# The X servers the tests start, through x11.sh's xvfb_livre and sessao_acessivel.py's:
#  - the moment a client used to be dropped, made on purpose: the server is held still while its
#    last client leaves and the next one connects, then sees both at once. A server that resets
#    when its last client leaves drops the next one with it (most rounds); every next client
#    must be served, on both helpers' servers;
#  - an Xvfb that cannot start, or names a display and exits: xvfb_livre gives up after its
#    three tries at once, saying why, and leaves no DISPLAY behind; also where the number is
#    written and the server gone while the helper is between reading the file and asking whether
#    the server lives (a stand-in wc holds it there until the stand-in Xvfb has exited);
#  - an Xvfb that fails once: the next try starts one that answers.
# Usage: xvfb_livre_test.sh
set -euo pipefail
apoio=$(dirname "$(realpath "$0")")
source "$apoio/x11.sh"
pasta=$(mktemp -d)
xvfb_pid=""
python_pid=""
trap 'kill $xvfb_pid $python_pid 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$pasta"' EXIT

# Rounds in which the server of pid $1 on DISPLAY is stopped while its only client leaves and the
# next connects; prints how many next clients were refused.
clientes_recusados() {
    local servidor=$1 recusados=0 ultimo
    for _ in $(seq 10); do
        xev -name velarim-ultimo >/dev/null 2>&1 &
        ultimo=$!
        esperar_janela velarim-ultimo "" >/dev/null || return 1
        sleep 0.2 # the probe above has left; xev is the only client
        kill -STOP "$servidor"
        kill "$ultimo"
        wait "$ultimo" 2>/dev/null || true
        xdpyinfo >/dev/null 2>&1 &
        local proximo=$!
        sleep 0.2 # its connection waits, unaccepted, for the stopped server
        kill -CONT "$servidor"
        wait "$proximo" || recusados=$((recusados + 1))
    done
    echo "$recusados"
}

# --- the shell helper's server ---
xvfb_livre
recusados=$(clientes_recusados "$xvfb_pid") || falhar "xev did not show on x11.sh's Xvfb"
((${recusados:-0} == 0)) || falhar "x11.sh's Xvfb refused $recusados of 10 clients that connected as the last one left"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
unset DISPLAY

# --- the Python helper's server (the screen reader tests and the measurements) ---
mkfifo "$pasta/tela"
python3 -c '
import signal, sys
sys.path.insert(0, sys.argv[1])
from sessao_acessivel import xvfb_livre
# Ended by kill, through its own exit, so that the helper stops its Xvfb.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
with xvfb_livre() as tela:
    with open(sys.argv[2], "w") as saida:
        print(tela, file=saida)
    while True:
        signal.pause()
' "$apoio" "$pasta/tela" &
python_pid=$!
tela=$(cat "$pasta/tela")
servidor=$(ps -o pid= --ppid "$python_pid" | while read -r pid; do
    [[ $(cat "/proc/$pid/comm" 2>/dev/null) == Xvfb ]] && echo "$pid"; done)
[[ -n "$servidor" ]] || falhar "the Python helper's Xvfb was not found"
if [[ -n "$servidor" ]]; then
    recusados=$(DISPLAY=$tela clientes_recusados "$servidor") ||
        falhar "xev did not show on sessao_acessivel.py's Xvfb"
    ((${recusados:-0} == 0)) || falhar "sessao_acessivel.py's Xvfb refused $recusados of 10 clients that connected as the last one left"
fi
kill "$python_pid"
wait "$python_pid" 2>/dev/null || true
python_pid=""

# --- Xvfbs that fail, standing in for the real one first on PATH ---
# The race between the helper's reads: the stand-in Xvfb waits for a go (vai.PID), then names
# :4242 and exits; the stand-in wc, the helper's read of the number, gives that go once it has
# read an empty file, and returns only once that Xvfb is gone. So the number is always written,
# and the server always gone, between that read and whatever the helper asks next.
cat >"$pasta/xvfb_entre_as_leituras" <<EOF
#!/usr/bin/env bash
prazo=\$((SECONDS + 20))
: >"$pasta/espera.\$\$"
until [[ -e "$pasta/vai.\$\$" ]]; do
    ((SECONDS < prazo)) || exit 2
    sleep 0.05
done
echo 4242 >&\$2
exit 1
EOF
cat >"$pasta/wc_entre_as_leituras" <<EOF
#!/usr/bin/env bash
lido=\$($(command -v wc) "\$@")
if [[ \$lido == 0 ]]; then
    for espera in "$pasta"/espera.*; do
        [[ -e \$espera ]] || continue
        pid=\${espera##*.}
        rm -f "\$espera"
        : >"$pasta/vai.\$pid"
        prazo=\$((SECONDS + 20))
        while kill -0 "\$pid" 2>/dev/null && ((SECONDS < prazo)); do sleep 0.05; done
        ! kill -0 "\$pid" 2>/dev/null || echo "the stand-in Xvfb \$pid did not exit in 20 s" >&2
    done
fi
echo "\$lido"
EOF
chmod +x "$pasta/xvfb_entre_as_leituras" "$pasta/wc_entre_as_leituras"
# name | what the stand-in does | xvfb_livre succeeds | what it must say | the stand-in wc, if any
Xvfb_real=$(command -v Xvfb)
casos=(
    "nao_inicia|echo 'Fatal server error: no screens found' >&2; exit 1|0|it exited before naming a display; it said: Fatal server error: no screens found|"
    "sai_apos_nomear|echo 4242 >&\$2; exit 1|0|it exited after naming :4242|"
    "nomeia_e_sai_entre_as_leituras|exec $pasta/xvfb_entre_as_leituras \"\$@\"|0|it exited after naming :4242|exec $pasta/wc_entre_as_leituras \"\$@\""
    "falha_uma_vez|[[ -e $pasta/tentou ]] && exec $Xvfb_real \"\$@\"; : >$pasta/tentou; exit 1|1|try 1 of 3: it exited before naming a display|"
)
mkdir "$pasta/bin"
for caso in "${casos[@]}"; do
    IFS='|' read -r nome faz sucesso diz wc_faz <<<"$caso"
    rm -f "$pasta/tentou" "$pasta/bin/wc"
    # -displayfd is the stand-in's first argument, its descriptor the second.
    printf '#!/usr/bin/env bash\n%s\n' "$faz" >"$pasta/bin/Xvfb"
    chmod +x "$pasta/bin/Xvfb"
    if [[ -n "$wc_faz" ]]; then
        printf '#!/usr/bin/env bash\n%s\n' "$wc_faz" >"$pasta/bin/wc"
        chmod +x "$pasta/bin/wc"
    fi
    resultado=0
    (
        unset DISPLAY
        PATH=$pasta/bin:$PATH
        xvfb_livre 2>"$pasta/disse" || exit 1
        xdpyinfo >/dev/null 2>&1 || { echo "no server answers on $DISPLAY" >>"$pasta/disse"; exit 2; }
        kill "$xvfb_pid"
    ) || resultado=$?
    disse=$(cat "$pasta/disse")
    if ((sucesso)); then
        ((resultado == 0)) || falhar "$nome: xvfb_livre gave no display that answers: $disse"
    else
        ((resultado == 1)) || falhar "$nome: xvfb_livre did not give up"
        [[ $disse == *"try 3 of 3"* && $disse == *"Xvfb did not start"* ]] ||
            falhar "$nome: xvfb_livre did not try three times: $disse"
    fi
    [[ $disse == *"$diz"* ]] || falhar "$nome: xvfb_livre did not say \"$diz\": $disse"
    # Given up on when the server exits, not when a deadline runs out.
    [[ $disse != *" in 20 s"* && $disse != *" in 10 s"* ]] ||
        falhar "$nome: xvfb_livre waited out a deadline instead of seeing the server exit: $disse"
done

((falhas == 0)) || exit 1
echo "0 failed checks"
