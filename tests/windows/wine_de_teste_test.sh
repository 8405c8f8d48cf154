#!/usr/bin/env bash
# The verdict cmake/wine-de-teste.sh gives a test program run under Wine, with a stand-in for
# Wine that writes the report it is asked for (or not), then exits or is ended by SIGKILL as
# Wine's server ends a program slow to leave. Only a program so ended whose report is whole and
# passing is turned into a pass; every exit code the program gave itself stays as it was.
# Usage: wine_de_teste_test.sh WINE-DE-TESTE.SH
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/x11.sh"
wrapper=$(realpath "$1")
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT

inteiro='<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="2" failures="0" disabled="0" errors="0" time="1" name="AllTests">
  <testsuite name="A" tests="2" failures="0" errors="0"></testsuite>
</testsuites>'
com_falha=${inteiro//failures=\"0\" disabled/failures=\"12\" disabled}
com_erro=${inteiro//errors=\"0\" time/errors=\"1\" time}
listagem='<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="2" name="AllTests">
  <testsuite name="A" tests="2"></testsuite>
</testsuites>'
cortado=$(head -n 2 <<<"$inteiro")
vazio=$'<?xml version="1.0" encoding="UTF-8"?>\n<testsuites tests="0" failures="0" errors="0" name="AllTests">\n</testsuites>'

# name | the report written ("-" for none) | how it ends | the wrapper's exit code
casos=(
    "morto_com_relatorio_inteiro|inteiro|kill -KILL \$\$|0"
    "morto_apos_listar|listagem|kill -KILL \$\$|0"
    "morto_sem_testes_rodados|vazio|kill -KILL \$\$|0"
    "morto_com_uma_falha|com_falha|kill -KILL \$\$|137"
    "morto_com_um_erro|com_erro|kill -KILL \$\$|137"
    "morto_com_relatorio_cortado|cortado|kill -KILL \$\$|137"
    "morto_sem_relatorio|-|kill -KILL \$\$|137"
    "morto_por_outro_sinal|inteiro|kill -TERM \$\$|143"
    "sai_com_falha_e_relatorio_inteiro|inteiro|exit 1|1"
    "sai_bem|inteiro|exit 0|0"
)
for caso in "${casos[@]}"; do
    IFS='|' read -r nome relatorio fim esperado <<<"$caso"
    # The stand-in takes the Windows path gtest is given and writes the report where it points,
    # with Windows' line ends, as the program does.
    cat >"$pasta/wine" <<EOF
#!/usr/bin/env bash
echo "ran \$*"
destino=\${GTEST_OUTPUT#xml:Z:}
destino=\${destino//\\\\//}
[[ "$relatorio" == - ]] || printf '%s\n' "\$${relatorio}_texto" | sed 's/\$/\r/' >"\$destino"
$fim
EOF
    chmod +x "$pasta/wine"
    codigo=0
    saida=$(
        export inteiro_texto=$inteiro com_falha_texto=$com_falha com_erro_texto=$com_erro
        export listagem_texto=$listagem cortado_texto=$cortado vazio_texto=$vazio
        WINE=$pasta/wine TMPDIR=$pasta "$wrapper" prog.exe --gtest_filter=A.B 2>&1
    ) || codigo=$?
    ((codigo == esperado)) || falhar "$nome: the wrapper exited $codigo, not $esperado; it said: $saida"
    [[ $saida == *"ran prog.exe --gtest_filter=A.B"* ]] ||
        falhar "$nome: the program's own output is not passed on: $saida"
    restos=$(find "$pasta" -name 'velarim-gtest.*')
    [[ -z $restos ]] || falhar "$nome: the report was left behind: $restos"
done

((falhas == 0)) || exit 1
echo "0 failed checks"
