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
#  - with a window, at Windows' 100 % and 150 %, the welcome page shows the largest of the
#    game's pictures that fits its panel, at its own size, and none of NSIS's stock ones;
#    pictures of the welcome and finish pages are written to the current folder;
#  - a silent uninstall leaves nothing behind.
# Usage: instalador.sh Velarim-x.y.z-setup.exe Velarim.exe x.y.z velarim.nsi IMAGES_FOLDER makensis
set -euo pipefail
# A command that fails outside any check ends the script: it says which, rather than nothing.
trap 'codigo=$?; echo "FAIL: line $LINENO ended the test: \"$BASH_COMMAND\" exited $codigo"' ERR
instalador=$1
exe=$2
versao=$3
script_nsis=$4
imagens=$5
makensis=$6
source "$(dirname "$0")/../support/wine.sh"
pasta=$(mktemp -d)
trap 'encerrar_wine; rm -rf "$pasta"' EXIT

# Wine takes the dialog font from the host's fontconfig, and the installer's controls grow with
# it: which fonts a desktop brings would change the panels measured below. Wine is given DejaVu
# alone, before the prefix is made, as it keeps the fonts it found there.
dejavu=/usr/share/fonts/truetype/dejavu
[[ -f "$dejavu/DejaVuSans.ttf" && -f "$dejavu/DejaVuSans-Bold.ttf" ]] ||
    { echo "FAIL: DejaVu Sans is missing; install fonts-dejavu-core"; exit 1; }
mkdir "$pasta/fontes"
for fonte in DejaVuSans DejaVuSans-Bold DejaVuSansMono DejaVuSansMono-Bold DejaVuSerif \
    DejaVuSerif-Bold; do
    if [[ -f "$dejavu/$fonte.ttf" ]]; then ln -s "$dejavu/$fonte.ttf" "$pasta/fontes/"; fi
done
cat >"$pasta/fonts.conf" <<EOF2
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$pasta/fontes</dir>
  <cachedir>$pasta/cache-de-fontes</cachedir>
</fontconfig>
EOF2
export FONTCONFIG_FILE="$pasta/fonts.conf"
wine_pronto
"$wineserver" -p

usuario="$WINEPREFIX/drive_c/users/$(id -un)"
destino="$usuario/AppData/Local/Programs/Velarim"
atalho="$usuario/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velarim.lnk"
desinstalar='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
chave="$desinstalar\\Velarim"
destino_windows='C:\users\'"$(id -un)"'\AppData\Local\Programs\Velarim'
instalados=(Desinstalar.exe LEIA-ME.txt LICENSE Velarim.exe)

# One value of the entry, as "TYPE value"; empty when the value or the entry is missing.
valor() {
    { "$WINE" reg query "$chave" /v "$1" 2>/dev/null || true; } | tr -d '\r' |
        awk -v n="$1" '$1 == n {$1 = ""; sub(/^ +/, ""); print}'
}
# How many entries of "Apps & features" are named Velarim.
entradas() {
    "$WINE" reg query "$desinstalar" /s /v DisplayName 2>/dev/null | tr -d '\r' |
        grep -c 'DisplayName.*REG_SZ *Velarim$' || true
}
arquivos() {
    (cd "$destino" 2>/dev/null && ls | sort | tr '\n' ' ') || true
}
# Runs a program to its end; prints its exit code.
rodar() {
    local codigo=0
    rodar_no_wine "$@" >/dev/null || codigo=$?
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
    esperar_janela Velarim 500x750 60 >/dev/null || falhar "the installed game opened no window"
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

# How many pixels two pictures of one size differ in, each channel within the fuzz $3 if given
# (a file's bytes differ by its timestamp).
pixels_diferentes() {
    compare -metric AE ${3:+-fuzz "$3"} "$1" "$2" null: 2>&1 || true
}
# How many pixels of two pictures differ, the second scaled to the first's size ($3).
diferentes() {
    convert "$2" -resize "${3}!" "$pasta/modelo.png"
    pixels_diferentes "$1" "$pasta/modelo.png" 10%
}
source "$(dirname "$0")/../support/cores_esperadas.sh"
# The length of the run of the picture's dark background from the corner of a page (its
# picture $2; the welcome page's by default), along the top row (x) or the left column (y).
fundo() {
    local recorte
    [[ $1 == x ]] && recorte="400x1+0+1" || recorte="1x600+1+0"
    convert "${2:-$pasta/pagina.png}" -crop "$recorte" +repage -depth 8 txt:- |
        awk -v fundo="$cor_fundo" 'NR > 1 && $3 != fundo && !feito {
            split($1, p, /[,:]/); print (p[1] > p[2] ? p[1] : p[2]); feito = 1}'
}
tamanho_da_figura() {
    identify -format '%w %h' "$imagens/boas-vindas-$1.bmp"
}
# Waits until the installer's window $1 holds still on a page with the game's picture, pictured
# in $2, for up to $3 seconds: the game's dark background in its corner, and the same picture as
# half a second before; where $4 names another page's picture, also text other than that one's
# (the finish page has the picture the welcome page has, where the page of the installation's
# progress has none).
pagina_parada() {
    local anterior="" outra=${4:-}
    for _ in $(seq $(($3 * 2))); do
        sleep 0.5
        import -window "$1" "$2" 2>/dev/null || continue
        if [[ "$(fundo x "$2")" =~ ^[1-9] ]] &&
            [[ -z "$outra" || $(pixels_diferentes "$2" "$outra") != 0 ]]; then
            [[ -n "$anterior" && $(pixels_diferentes "$2" "$anterior") == 0 ]] && return 0
            cp "$2" "$2.anterior.png"
            anterior=$2.anterior.png
        else
            anterior=""
        fi
    done
    return 1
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
pagina=$(esperar_janela "Instalação do Velarim $versao" "" 60) || falhar "the installer opened no window"
pagina_parada "$pagina" "$pasta/pagina.png" 30 || falhar "the installer's welcome page was not painted in 30 s"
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
    for _ in $(seq 100); do
        xwininfo -id "$caixa" >/dev/null 2>&1 || break
        sleep 0.1
    done
    ! xwininfo -id "$caixa" >/dev/null 2>&1 || falhar "Escape left the installer's question open"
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
# The scale of the picture the installer should show: the largest that fits the panel, else
# 100 (shown centred, its edges cut off).
escala_que_cabe() {
    local escala l a cabe=100
    for escala in 100 125 150 175 200; do
        read -r l a <<<"$(tamanho_da_figura "$escala")"
        if ((l <= largura && a <= altura)); then cabe=$escala; fi
    done
    echo "$cabe"
}
# Where a picture of length $1 centred in a panel of length $2 starts, in the panel and in the
# picture, and how much of it shows: one line for each way the odd pixel may be rounded.
centrar() {
    local folga
    if (($1 <= $2)); then
        folga=$(($2 - $1))
        echo "$((folga / 2)) 0 $1"
        echo "$(((folga + 1) / 2)) 0 $1"
    else
        folga=$(($1 - $2))
        echo "0 $((folga / 2)) $2"
        echo "0 $(((folga + 1) / 2)) $2"
    fi
}
# Which of the game's pictures the page shows, at its own size and centred in the dark panel
# (cut to it if larger), and how many of its pixels differ, of how many shown.
figura_mostrada() {
    local escala l a xp xf vl yp yf va n melhor=none menor=-1 area=0
    for escala in 100 125 150 175 200; do
        read -r l a <<<"$(tamanho_da_figura "$escala")"
        while read -r xp xf vl; do
            while read -r yp yf va; do
                convert "$pasta/pagina.png" -crop "${vl}x${va}+$xp+$yp" +repage "$pasta/figura.png"
                convert "$imagens/boas-vindas-$escala.bmp" -crop "${vl}x${va}+$xf+$yf" +repage \
                    "$pasta/recorte.png"
                n=$(pixels_diferentes "$pasta/figura.png" "$pasta/recorte.png" 10%)
                if ((menor < 0 || n < menor)); then menor=$n melhor=$escala area=$((vl * va)); fi
            done <<<"$(centrar "$a" "$altura")"
        done <<<"$(centrar "$l" "$largura")"
    done
    echo "$melhor $menor $area"
}
painel_anterior=""
for caso in "96 instalador-boas-vindas.png" "144 -"; do
    read -r dpi foto <<<"$caso"
    escala_do_windows "$dpi"
    "$WINE" "$instalador" >/dev/null 2>&1 &
    janela_instalador=$!
    pagina=$(esperar_janela "Instalação do Velarim $versao" "" 60) ||
        { falhar "at $dpi dpi the installer opened no window"; continue; }
    pagina_parada "$pagina" "$pasta/pagina.png" 30 || true
    largura=$(fundo x)
    altura=$(fundo y)
    if [[ -z "$largura" || -z "$altura" || "$largura" == 0 || "$altura" == 0 ]]; then
        falhar "at $dpi dpi the welcome page's corner is not the game's dark background" \
            "(NSIS's stock picture, or one of the game's too large for the panel)"
        fechar "$janela_instalador"
        continue
    fi
    esperada=$(escala_que_cabe)
    read -r escala n area <<<"$(figura_mostrada)"
    echo "$dpi dpi: a ${largura}x${altura} panel, where the picture drawn at $esperada % is" \
        "the largest that fits, shows the one drawn at $escala %, $n of $area pixels off"
    if [[ "$escala" != "$esperada" ]] || ((n * 100 > area)); then
        falhar "at $dpi dpi the welcome page does not show the game's picture drawn at $esperada %" \
            "at its own size"
    fi
    # At 150 % the page must grow, or the two runs would check one choice twice.
    if [[ -n "$painel_anterior" ]]; then
        read -r l a <<<"$painel_anterior"
        ((largura > l && altura > a)) ||
            falhar "at $dpi dpi the panel (${largura}x${altura}) is no larger than at 96 dpi (${l}x${a})"
    fi
    painel_anterior="$largura $altura"
    convert "$pasta/pagina.png" -crop "${largura}x${altura}+0+0" +repage "$pasta/painel.png"
    for estoque in /usr/share/nsis/Contrib/Graphics/Wizard/*.bmp; do
        n=$(diferentes "$pasta/painel.png" "$estoque" "${largura}x${altura}")
        ((n * 2 > largura * altura)) ||
            falhar "at $dpi dpi the welcome picture is NSIS's $(basename "$estoque")"
    done
    if [[ "$foto" != - ]]; then
        cp "$pasta/pagina.png" "$foto"
        # Next: the installation runs (an upgrade of the same version), then the finish page.
        # It is pictured, and the installer closed, only once it shows: closed any earlier, it
        # would be cut off in the middle of writing the files.
        xdotool key --window "$pagina" Return
        if pagina_parada "$pagina" "$pasta/fim.png" 90 "$pasta/pagina.png"; then
            cp "$pasta/fim.png" instalador-fim.png
        else
            falhar "the installation did not reach its finish page in 90 s"
        fi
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
