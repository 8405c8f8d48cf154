#!/usr/bin/env bash
# The installer under Wine, in a scratch prefix: a silent install lays out the program, its
# Start-menu shortcut and its "Apps & features" entry; the installed game opens its window; a
# silent uninstall leaves none of them behind.
# Usage: instalador.sh Velarim-x.y.z-setup.exe Velarim.exe x.y.z
set -euo pipefail
instalador=$1
exe=$2
versao=$3
source "$(dirname "$0")/com_wine.sh"
prefixo_novo

falhas=0
falhar() {
    echo "FAIL: $*"
    falhas=$((falhas + 1))
}

usuario="$WINEPREFIX/drive_c/users/$(id -un)"
destino="$usuario/AppData/Local/Programs/Velarim"
atalho="$usuario/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velarim.lnk"
chave='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velarim'
destino_windows='C:\users\'"$(id -un)"'\AppData\Local\Programs\Velarim'
instalados=(Velarim.exe LICENSE LEIA-ME.txt Desinstalar.exe)

# One value of the entry, as "TYPE value"; empty when the value or the entry is missing.
valor() {
    "$WINE" reg query "$chave" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v n="$1" '$1 == n {$1 = ""; sub(/^ +/, ""); print}'
}

"$WINE" "$instalador" /S
"$(dirname "$WINE")/wineserver" -w

for arquivo in "${instalados[@]}"; do
    [[ -f "$destino/$arquivo" ]] || falhar "install: $arquivo is not in $destino"
done
cmp -s "$exe" "$destino/Velarim.exe" || falhar "install: Velarim.exe is not the one built"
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
UninstallString|REG_SZ "$destino_windows\\Desinstalar.exe"
EOF2
read -r tipo tamanho <<<"$(valor EstimatedSize)"
# The size in KiB as the installer measured it, against what the files take on this disk.
if [[ "$tipo" != REG_DWORD ]] || ((tamanho * 2 < tamanho_kib || tamanho > tamanho_kib * 2)); then
    falhar "entry: EstimatedSize is \"$tipo $tamanho\", the files take $tamanho_kib KiB"
fi

"$WINE" "$destino/Velarim.exe" &
jogo=$!
wait_for_window Velarim 500x750 60 >/dev/null || falhar "the installed game opened no window"
kill "$jogo" 2>/dev/null || true
"$(dirname "$WINE")/wineserver" -k || true
"$(dirname "$WINE")/wineserver" -w

"$WINE" "$destino/Desinstalar.exe" /S
# The uninstaller runs from a copy in the temporary folder, so the call returns at once.
"$(dirname "$WINE")/wineserver" -w
for _ in $(seq 50); do [[ -e "$destino" ]] || break; sleep 0.2; done

[[ -e "$destino" ]] && falhar "uninstall: $destino is still there: $(ls "$destino")"
[[ -e "$atalho" ]] && falhar "uninstall: the shortcut is still there"
"$WINE" reg query "$chave" >/dev/null 2>&1 && falhar "uninstall: the entry is still there"

echo "$falhas failed checks"
[[ $falhas -eq 0 ]]
