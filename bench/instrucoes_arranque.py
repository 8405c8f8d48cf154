#!/usr/bin/env python3
"""Instructions to the first paint, counted by callgrind: the real game beside the one-label
window, under one Xvfb with no session bus. Counts do not depend on the machine's load, so
they show where start-up work went when wall and CPU times are too noisy to.

usage: instrucoes_arranque.py BUILD_DIR [FUNCTIONS]    (FUNCTIONS: how many of the game's most
costly functions, by inclusive count, to list; default 0)"""
import glob
import os
import re
import subprocess
import sys
import tempfile

from xvfb import xvfb


def ate_a_primeira_pintura(programa, env, pasta):
    """Runs programa under callgrind; the probe's first printf ends the first part."""
    saida = os.path.join(pasta, os.path.basename(programa))
    subprocess.run(["valgrind", "--tool=callgrind", "--dump-before=printf",
                    f"--callgrind-out-file={saida}.%p", programa], env=env, capture_output=True,
                   timeout=600, check=True)
    # The program's own process wrote a first part (.1); a forked helper, if any, did not.
    partes = glob.glob(f"{saida}.*.1")
    if len(partes) != 1:
        raise RuntimeError(f"expected one first part for {programa}, found {partes}")
    with open(partes[0]) as arquivo:
        soma = re.search(r"^summary: (\d+)", arquivo.read(), re.M)
    return int(soma.group(1)), partes[0]


def main():
    build = sys.argv[1]
    quantas = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    programas = {"one-label window": f"{build}/bench/janela_vazia",
                 "Velarim": f"{build}/bench/velarim_medido"}
    with xvfb() as env, tempfile.TemporaryDirectory() as pasta:
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        contas = {}
        for nome, programa in programas.items():
            contas[nome] = ate_a_primeira_pintura(programa, env, pasta)
            print(f"  {nome:18} {contas[nome][0] / 1e6:6.1f} M instructions to the first paint")
        vazio, jogo = contas["one-label window"][0], contas["Velarim"][0]
        print(f"  ratio {jogo / vazio:.3f}x, the game's own {(jogo - vazio) / 1e6:.1f} M")
        if quantas:
            anotado = subprocess.run(["callgrind_annotate", "--inclusive=yes",
                                      contas["Velarim"][1]], capture_output=True, text=True)
            proprias = [l for l in anotado.stdout.splitlines() if "/window/" in l]
            print("\n".join(proprias[:quantas]))


if __name__ == "__main__":
    main()
