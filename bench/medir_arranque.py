#!/usr/bin/env python3
"""Start-up time to first paint and RSS one second later: the real game beside an empty Qt 6
window built with the same compiler and flags, run alternately under one Xvfb.

usage: medir_arranque.py BUILD_DIR [RUNS]"""
import statistics
import subprocess
import sys
import time

from xvfb import xvfb


def uma_vez(programa, env):
    inicio = time.time_ns()
    saida = subprocess.run([programa], env=env, capture_output=True, text=True, timeout=30)
    valores = dict(linha.split("=", 1) for linha in saida.stdout.split() if "=" in linha)
    if "rss_kb" not in valores:
        raise RuntimeError(f"{programa} stopped before its probe reported (exit status "
                           f"{saida.returncode}): {saida.stderr.strip()[-500:]}")
    return (int(valores["primeira_pintura_ns"]) - inicio) / 1e6, int(valores["rss_kb"]) / 1024


def bibliotecas(programa):
    ldd = subprocess.run(["ldd", programa], capture_output=True, text=True).stdout
    return sorted(l.split()[0] for l in ldd.splitlines() if "Qt6" in l)


def main():
    build = sys.argv[1]
    vezes = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    programas = {"empty Qt 6 window": f"{build}/bench/janela_vazia",
                 "Velarim": f"{build}/bench/velarim_medido"}
    medidas = {nome: [] for nome in programas}
    with xvfb() as env:
        for nome, programa in programas.items():  # warm the caches once
            uma_vez(programa, env)
        for _ in range(vezes):
            for nome, programa in programas.items():
                medidas[nome].append(uma_vez(programa, env))
    print(f"median of {vezes} runs each, alternated")
    resultado = {}
    for nome, valores in medidas.items():
        tempo = statistics.median(v[0] for v in valores)
        rss = statistics.median(v[1] for v in valores)
        resultado[nome] = (tempo, rss)
        print(f"  {nome:18} start-up {tempo:6.1f} ms   RSS {rss:5.1f} MB")
    vazio, jogo = resultado["empty Qt 6 window"], resultado["Velarim"]
    print(f"  ratio start-up {jogo[0] / vazio[0]:.2f}x (target <= 1.40)")
    print(f"  ratio RSS      {jogo[1] / vazio[1]:.2f}x (target <= 1.25)")
    qt = bibliotecas(f"{build}/window/velarim")
    print("  Qt libraries linked by velarim: " + ", ".join(qt))
    proibidas = [b for b in qt if "OpenGL" in b or "Quick" in b or "Qml" in b]
    print("  no Qt OpenGL or Quick library" if not proibidas else f"  PULLED IN: {proibidas}")


if __name__ == "__main__":
    main()
