#!/usr/bin/env python3
"""Reads the JUnit files ctest writes (--output-junit), for scripts/testar.sh and
scripts/repetir.sh.

  resultados_ctest.py saida FILE NAME       the output NAME gave in FILE
  resultados_ctest.py contar N FILE...      each test's passes out of N over the runs FILE...,
                                            then the first failure's output of each that failed;
                                            exits 1 where any passed fewer than N times
"""
import sys
import xml.etree.ElementTree as ET


def casos(arquivo):
    """(name, passed, output) of each test the file records as run."""
    for caso in ET.parse(arquivo).getroot().iter("testcase"):
        if caso.get("status") in ("disabled", "notrun"):
            continue
        saida = caso.findtext("system-out") or ""
        passou = caso.find("failure") is None and caso.get("status") == "run"
        yield caso.get("name"), passou, saida


def saida(arquivo, nome):
    for caso, _, texto in casos(arquivo):
        if caso == nome:
            sys.stdout.write(texto)
            return 0
    print(f"(no output of {nome} in {arquivo})")
    return 0


def contar(rodadas, arquivos):
    # A run that wrote no file (ctest itself failed) counts as a pass for no test.
    passes, primeira_falha, vistos = {}, {}, {}
    for rodada, arquivo in enumerate(arquivos, 1):
        try:
            resultados = list(casos(arquivo))
        except (OSError, ET.ParseError) as erro:
            print(f"run {rodada}: no results ({erro})")
            continue
        for nome, passou, texto in resultados:
            vistos[nome] = vistos.get(nome, 0) + 1
            passes[nome] = passes.get(nome, 0) + passou
            if not passou and nome not in primeira_falha:
                primeira_falha[nome] = (rodada, texto)
    largura = max((len(n) for n in passes), default=4)
    print(f"{'test':<{largura}}  passes")
    for nome in sorted(passes):
        print(f"{nome:<{largura}}  {passes[nome]}/{rodadas}")
    for nome, (rodada, texto) in sorted(primeira_falha.items()):
        print(f"\n--- {nome}: first failure, run {rodada} ---\n{texto.rstrip()}")
    return 0 if passes and all(p == rodadas for p in passes.values()) else 1


if __name__ == "__main__":
    comando = sys.argv[1] if len(sys.argv) > 1 else ""
    if comando == "saida" and len(sys.argv) == 4:
        sys.exit(saida(sys.argv[2], sys.argv[3]))
    if comando == "contar" and len(sys.argv) >= 4:
        sys.exit(contar(int(sys.argv[2]), sys.argv[3:]))
    sys.exit(__doc__)
