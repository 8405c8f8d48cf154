#!/usr/bin/env python3
"""Start-up to first paint (wall time from just before the program starts, and the process's CPU
time) and RSS one second later: the real game beside a Qt 6 window that draws one label, built
with the same compiler and flags, run in pairs under one Xvfb with no session bus; or, with
--aqui, on the display this script runs in (a desktop's Wayland session: WAYLAND_DISPLAY and
QT_QPA_PLATFORM as the caller set them).

usage: medir_arranque.py [--aqui] BUILD_DIR [RUNS]"""
import contextlib
import os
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
    return ((int(valores["primeira_pintura_ns"]) - inicio) / 1e6, int(valores["cpu_ns"]) / 1e6,
            int(valores["rss_kb"]) / 1024)


def bibliotecas(programa):
    ldd = subprocess.run(["ldd", programa], capture_output=True, text=True).stdout
    return sorted(l.split()[0] for l in ldd.splitlines() if "Qt6" in l)


@contextlib.contextmanager
def aqui():
    yield dict(os.environ)


def main():
    argumentos = sys.argv[1:]
    neste_display = "--aqui" in argumentos
    argumentos = [a for a in argumentos if a != "--aqui"]
    build = argumentos[0]
    vezes = int(argumentos[1]) if len(argumentos) > 1 else 10
    programas = {"one-label window": f"{build}/bench/janela_vazia",
                 "Velarim": f"{build}/bench/velarim_medido"}
    medidas = {nome: [] for nome in programas}
    with (aqui() if neste_display else xvfb()) as env:
        if not neste_display:
            env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        for nome, programa in programas.items():  # warm the caches once
            uma_vez(programa, env)
        for _ in range(vezes):
            for nome, programa in programas.items():
                medidas[nome].append(uma_vez(programa, env))
    print(f"median of {vezes} runs each, alternated")
    resultado = {}
    for nome, valores in medidas.items():
        resultado[nome] = [statistics.median(v[i] for v in valores) for i in range(3)]
        tempo, cpu, rss = resultado[nome]
        print(f"  {nome:18} start-up {tempo:6.1f} ms   CPU {cpu:5.1f} ms   RSS {rss:5.1f} MB")
    # The ratio of each pair's times, so a load that comes and goes weighs on both sides alike.
    pares = list(zip(medidas["one-label window"], medidas["Velarim"]))
    razao = statistics.median(j[0] / v[0] for v, j in pares)
    razao_cpu = statistics.median(j[1] / v[1] for v, j in pares)
    vazio, jogo = resultado["one-label window"], resultado["Velarim"]
    print(f"  ratio start-up {razao:.2f}x, CPU {razao_cpu:.2f}x (median of the pairs; target <= 1.05)")
    print(f"  ratio RSS      {jogo[2] / vazio[2]:.2f}x (target <= 1.25)")
    qt = bibliotecas(f"{build}/window/velarim")
    print("  Qt libraries linked by velarim: " + ", ".join(qt))
    proibidas = [b for b in qt if "OpenGL" in b or "Quick" in b or "Qml" in b]
    print("  no Qt OpenGL or Quick library" if not proibidas else f"  PULLED IN: {proibidas}")


if __name__ == "__main__":
    main()
