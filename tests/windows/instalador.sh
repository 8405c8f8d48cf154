#!/usr/bin/env bash
# The installer under Wine, in a scratch prefix, as a player meets it:
#  - an older version (made from this installer's own script with a lower version, a changed
#    game, one file more, and no check for an open game, as older releases have none) is
#    installed and its game is open: a silent upgrade stops with a non-zero code and writes
#    nothing; with a window, the installer asks to close the game, and Cancel leaves everything
#    as it was;
#  - with the game closed, the upgrade leaves one "Apps & features" entry with the new version,
#    the new files and none of the old one's; the Start-menu shortcut is there, and the
#    installed game opens its window, under which the silent uninstaller removes nothing;
#  - with a window, the welcome page shows the game's own picture, none of NSIS's stock ones,
#    at 100 % and at 150 %; pictures of the welcome and finish pages are written to the
#    current folder;
#  - a silent uninstall leaves nothing behind.
# Usage: instalador.sh Velarim-x.y.z-setup.exe Velarim.exe x.y.z velarim.nsi IMAGES_FOLDER makensis
set -euo pipefail
instalador=$1
exe=$2
versao=$3
script_nsis=$4
imagens=$5
makensis=$6
source "$(dirname "$0")/com_wine.sh"
prefixo_novo
"$(dirname "$WINE")/wineserver" -p
pasta=$(mktemp -d)
trap 'encerrar; rm -rf "$pasta"' EXIT

falhas=0
falhar() {
    echo "FAIL: $*"
    falhas=$((falhas + 1))
}
wineserver="$(dirname "$WINE")/wineserver"

usuario="$WINEPREFIX/drive_c/users/$(id -un)"
destino="$usuario/AppData/Local/Programs/Velarim"
atalho="$usuario/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velarim.lnk"
desinstalar='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
chave="$desinstalar\\Velarim"
destino_windows='C:\users\'"$(id -un)"'\AppData\Local\Programs\Velarim'
instalados=(Desinstalar.exe LEIA-ME.txt LICENSE Velarim.exe)

# One value of the entry, as "TYPE value"; empty when the value or the entry is missing.
valor() {
    "$WINE" reg query "$chave" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v n="$1" '$1 == n {$1 = ""; sub(/^ +/, ""); print}'
}
# How many entries of "Apps & features" are named Velarim.
entradas() {
    "$WINE" reg query "$desinstalar" /s /v DisplayName 2>/dev/null | tr -d '\r' |
        grep -c 'DisplayName.*REG_SZ *Velarim$' || true
}
arquivos() {
    (cd "$destino" 2>/dev/null && ls | sort | tr '\n' ' ')
}
# Runs a program to its end; prints its exit code.
rodar() {
    local codigo=0
    "$WINE" "$@" >/dev/null 2>&1 || codigo=$?
    echo "$codigo"
}
# Nothing installed has changed since "antes": the game ($2) byte for byte, the files, the one
# entry with its version ($3) and the shortcut; $1 says what was done.
conferir_intacto() {
    cmp -s "$2" "$destino/Velarim.exe" || falhar "$1 changed the installed Velarim.exe"
    [[ "$(arquivos)" == "$antes" ]] || falhar "$1 changed the files"
    [[ $(entradas) == 1 && "$(valor DisplayVersion)" == "REG_SZ $3" ]] || falhar "$1 changed the entry"
    [[ -f "$atalho" ]] || falhar "$1 removed the shortcut"
}
abrir_jogo() {
    "$WINE" "$destino/Velarim.exe" >/dev/null 2>&1 &
    jogo=$!
    wait_for_window Velarim 500x750 60 >/dev/null || falhar "the installed game opened no window"
}
# Ends a Windows program started in the background (Wine runs it in the process it started)
# and waits until it is gone. Wine's server stays up meanwhile (-p): one shutting down as the
# next program starts can lose its requests.
fechar() {
    kill "$1" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    falhar "program $1 did not end"
}

# --- The older version: its own game (the same program with bytes appended) and one more file.
cp "$exe" "$pasta/Velarim-antigo.exe"
printf 'versao antiga' >>"$pasta/Velarim-antigo.exe"
printf 'um arquivo que so a versao antiga tinha\r\n' >"$pasta/ANTIGO.txt"
sed -e 's|^!define VERSAO ".*"|!define VERSAO "0.0.1"|' \
    -e "s|^OutFile .*|OutFile \"$pasta/antigo-setup.exe\"|" \
    -e "s|^\\( *File \"/oname=Velarim.exe\" \\).*|\\1\"$pasta/Velarim-antigo.exe\"|" \
    -e "s|^\\( *\\)File \"/oname=LEIA-ME.txt\" .*|&\\n\\1File \"/oname=ANTIGO.txt\" \"$pasta/ANTIGO.txt\"|" \
    -e 's|^\( *\)Delete "$INSTDIR\\LEIA-ME.txt"|&\n\1Delete "$INSTDIR\\ANTIGO.txt"|' \
    -e '/^ *!insertmacro ESPERAR_JOGO_FECHADO /d' \
    "$script_nsis" >"$pasta/antigo.nsi"
grep -q ANTIGO.txt "$pasta/antigo.nsi" || { echo "FAIL: could not derive the older script"; exit 1; }
"$makensis" -V1 -INPUTCHARSET UTF8 "$pasta/antigo.nsi" >/dev/null

[[ $(rodar "$pasta/antigo-setup.exe" /S) == 0 ]] || falhar "the older version did not install"
[[ "$(valor DisplayVersion)" == "REG_SZ 0.0.1" ]] || falhar "the older version's entry is missing"
antes=$(arquivos)
[[ "$antes" == *ANTIGO.txt* ]] || falhar "the older version did not lay out ANTIGO.txt"

# --- The older game open: the upgrade may not write under it.
abrir_jogo
codigo=$(rodar "$instalador" /S)
[[ "$codigo" != 0 ]] || falhar "with the game open, the silent upgrade exited 0"
conferir_intacto "with the game open, the silent upgrade" "$pasta/Velarim-antigo.exe" 0.0.1

# With a window: "Instalar" brings up a box of the installer's own title asking to close the
# game; Cancel (Escape) leaves everything as it was.
"$WINE" "$instalador" >/dev/null 2>&1 &
janela_instalador=$!
pagina=$(wait_for_window "Instalação do Velarim $versao" "" 60) || falhar "the installer opened no window"
sleep 1
xdotool key --window "$pagina" Return
caixa=""
for _ in $(seq 50); do
    caixa=$(xwininfo -root -tree | awk -v t="\"Instalação do Velarim $versao\"" -v p="$pagina" \
        'index($0, t) && $1 != p && !achado {print $1; achado = 1}')
    [[ -n "$caixa" ]] && break
    sleep 0.2
done
if [[ -z "$caixa" ]]; then
    falhar "with the game open, the installer asked nothing"
else
    xdotool key --window "$caixa" Escape
    sleep 2
fi
conferir_intacto "with the game open, the installer with a window" "$pasta/Velarim-antigo.exe" 0.0.1
fechar "$janela_instalador"
fechar "$jogo"

# --- The upgrade with the game closed.
codigo=$(rodar "$instalador" /S)
[[ "$codigo" == 0 ]] || falhar "the upgrade failed with the game closed (exit code $codigo)"
[[ "$(arquivos)" == "${instalados[*]} " ]] ||
    falhar "after the upgrade the folder holds: $(arquivos); expected: ${instalados[*]}"
cmp -s "$exe" "$destino/Velarim.exe" || falhar "install: Velarim.exe is not the one built"
[[ $(entradas) == 1 ]] || falhar "after the upgrade there are $(entradas) entries, not 1"
[[ -f "$atalho" ]] || falhar "install: no Start-menu shortcut $atalho"
grep -qa "Velarim.exe" "$atalho" 2>/dev/null || falhar "install: the shortcut does not start Velarim.exe"

tamanho_kib=$(du -sk "$destino" | cut -f1)
# Each case: value | its type and content.
while IFS='|' read -r nome esperado; do
    visto=$(valor "$nome")
    [[ "$visto" == "$esperado" ]] || falhar "entry: $nome is \"$visto\", not \"$esperado\""
done <<EOF2
DisplayName|REG_SZ Velarim
DisplayVersion|REG_SZ $versao
Publisher|REG_SZ The Velarim developers
DisplayIcon|REG_SZ $destino_windows\\Velarim.exe,0
InstallLocation|REG_SZ $destino_windows
UninstallString|REG_SZ "$destino_windows\\Desinstalar.exe"
EOF2
read -r tipo tamanho <<<"$(valor EstimatedSize)"
# The size in KiB as the installer measured it, against what the files take on this disk.
if [[ "$tipo" != REG_DWORD ]] || ((tamanho * 2 < tamanho_kib || tamanho > tamanho_kib * 2)); then
    falhar "entry: EstimatedSize is \"$tipo $tamanho\", the files take $tamanho_kib KiB"
fi

# --- The new game open: its uninstaller may not remove anything either.
abrir_jogo
antes=$(arquivos)
codigo=$(rodar "$destino/Desinstalar.exe" /S "_?=$destino_windows")
[[ "$codigo" != 0 ]] || falhar "with the game open, the silent uninstaller exited 0"
conferir_intacto "with the game open, the silent uninstaller" "$exe" "$versao"
fechar "$jogo"

# --- With a window: the welcome page's picture, at Windows' 100 % and 150 %.
# How many pixels of two pictures differ, the second scaled to the first's size ($3).
diferentes() {
    convert "$2" -resize "${3}!" "$pasta/modelo.png"
    compare -metric AE -fuzz 10% "$1" "$pasta/modelo.png" null: 2>&1 || true
}
# The length of the run of the picture's dark background from the page's corner, along the
# top row (x) or the left column (y).
fundo() {
    local recorte
    [[ $1 == x ]] && recorte="400x1+0+1" || recorte="1x600+1+0"
    convert "$pasta/pagina.png" -crop "$recorte" +repage -depth 8 txt:- |
        awk 'NR > 1 && $3 != "#242424" && !feito {
            split($1, p, /[,:]/); print (p[1] > p[2] ? p[1] : p[2]); feito = 1}'
}
# Which of the game's pictures the page shows at its own size, centred in the dark panel, and
# how many of its pixels differ; "none" if none fits.
figura_mostrada() {
    local escala l a n melhor=none menor=-1 x y
    for escala in 100 125 150 175 200; do
        read -r l a <<<"$(identify -format '%w %h' "$imagens/boas-vindas-$escala.bmp")"
        ((l <= largura && a <= altura)) || continue
        for x in $(((largura - l) / 2)) $(((largura - l + 1) / 2)); do
            for y in $(((altura - a) / 2)) $(((altura - a + 1) / 2)); do
                convert "$pasta/pagina.png" -crop "${l}x${a}+$x+$y" +repage "$pasta/figura.png"
                n=$(compare -metric AE -fuzz 10% "$pasta/figura.png" \
                    "$imagens/boas-vindas-$escala.bmp" null: 2>&1 || true)
                if ((menor < 0 || n < menor)); then menor=$n melhor=$escala; fi
            done
        done
    done
    echo "$melhor $menor"
}
for caso in "96 100 instalador-boas-vindas.png" "144 150 -"; do
    read -r dpi minima foto <<<"$caso"
    "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1
    "$WINE" "$instalador" >/dev/null 2>&1 &
    janela_instalador=$!
    pagina=$(wait_for_window "Instalação do Velarim $versao" "" 60) ||
        { falhar "at $dpi dpi the installer opened no window"; continue; }
    sleep 2 # the page's first paint
    import -window "$pagina" "$pasta/pagina.png"
    largura=$(fundo x)
    altura=$(fundo y)
    read -r escala n <<<"$(figura_mostrada)"
    echo "$dpi dpi: a ${largura}x${altura} panel shows the picture drawn at $escala %, $n pixels off"
    if [[ "$escala" == none ]] || ((n * 100 > largura * altura || escala < minima)); then
        falhar "at $dpi dpi the welcome page does not show the game's picture at $minima % or more"
    fi
    convert "$pasta/pagina.png" -crop "${largura}x${altura}+0+0" +repage "$pasta/painel.png"
    for estoque in /usr/share/nsis/Contrib/Graphics/Wizard/*.bmp; do
        n=$(diferentes "$pasta/painel.png" "$estoque" "${largura}x${altura}")
        ((n * 2 > largura * altura)) ||
            falhar "at $dpi dpi the welcome picture is NSIS's $(basename "$estoque")"
    done
    if [[ "$foto" != - ]]; then
        cp "$pasta/pagina.png" "$foto"
        # Next: the installation runs (an upgrade of the same version), then the finish page.
        xdotool key --window "$pagina" Return
        sleep 8
        import -window "$pagina" instalador-fim.png
    fi
    fechar "$janela_instalador"
done

# --- The silent uninstall leaves nothing behind. The uninstaller runs from a copy in the
# temporary folder, so the call returns at once: the server, no longer kept up, ends with it.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
"$WINE" "$destino/Desinstalar.exe" /S
"$wineserver" -w
for _ in $(seq 50); do [[ -e "$destino" ]] || break; sleep 0.2; done
[[ -e "$destino" ]] && falhar "uninstall: $destino is still there: $(ls "$destino")"
[[ -e "$atalho" ]] && falhar "uninstall: the shortcut is still there"
"$WINE" reg query "$chave" >/dev/null 2>&1 && falhar "uninstall: the entry is still there"

echo "$falhas failed checks"
[[ $falhas -eq 0 ]]
