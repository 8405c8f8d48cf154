#!/usr/bin/env python3
"""Restart and jump costs with Qt's AT-SPI bridge active: velarim_bench on a private desktop
(Xvfb, session bus, at-spi-bus-launcher) with a screen reader's status set and an AT-SPI client
listening to the events Orca listens to, so the bridge sends them.

usage: medir_com_leitor.py BUILD_DIR"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "support"))
import sessao_acessivel as sessao  # noqa: E402

OUVINTE = """
import pyatspi, sys
from gi.repository import GLib
pyatspi.Registry.registerEventListener(lambda e: None, "object:", "window:", "focus:")
print("ouvindo", flush=True)
contexto = GLib.MainContext.default()
while True:
    contexto.iteration(True)
"""


def main():
    build = sys.argv[1]
    if not sessao.em_sessao():
        sys.exit(sessao.reexecutar_em_sessao([build], limite=600))
    with sessao.barramento_acessivel():
        sessao.ligar_leitor(True)
        with sessao.iniciado(["/usr/bin/python3", "-W", "ignore", "-c", OUVINTE],
                             stdout=subprocess.PIPE, text=True) as ouvinte:
            ouvinte.stdout.readline()
            env = dict(os.environ, QT_QPA_PLATFORM="xcb")
            saida = subprocess.run(
                [f"{build}/bench/velarim_bench", "--benchmark_filter=BM_Reiniciar|BM_PressaoQueSalta",
                 "--benchmark_repetitions=10", "--benchmark_report_aggregates_only=true"],
                env=env, capture_output=True, text=True, timeout=500)
    print(saida.stderr.strip().splitlines()[0] if saida.stderr else "")
    for linha in saida.stdout.splitlines():
        if linha.startswith(("Benchmark", "-")) or "_median" in linha:
            print(linha)


if __name__ == "__main__":
    main()
