#!/usr/bin/env python3
"""Idle cost of the real game under Xvfb: wake-ups (context switches of all its threads) and
CPU time over a window of seconds, before any press and with the clock running.

usage: medir_ocioso.py BUILD_DIR [SECONDS]"""
import glob
import subprocess
import sys
import time

from xvfb import xvfb


def amostra(pid):
    trocas = 0
    cpu_ns = 0
    for tarefa in glob.glob(f"/proc/{pid}/task/*"):
        with open(f"{tarefa}/status") as status:
            for linha in status:
                if linha.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    trocas += int(linha.split()[1])
        with open(f"{tarefa}/schedstat") as sched:
            cpu_ns += int(sched.read().split()[0])
    return trocas, cpu_ns


def main():
    build = sys.argv[1]
    segundos = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    with xvfb() as env:
        jogo = subprocess.Popen([f"{build}/window/velarim"], env=env,
                                stderr=subprocess.DEVNULL)
        try:
            time.sleep(2)
            for estado in ("before any press", "clock running"):
                if estado == "clock running":
                    # One press on the empty centre hole starts the clock and nothing else.
                    janela = subprocess.run(
                        ["xdotool", "search", "--name", "^Velarim$"], env=env,
                        capture_output=True, text=True).stdout.split()
                    if not janela:
                        print("  (xdotool not available: skipping the running-clock sample)")
                        break
                    subprocess.run(["xdotool", "mousemove", "--window", janela[0], "249", "309",
                                    "click", "1", "mousemove", "1000", "1500"], env=env)
                    time.sleep(1)
                antes = amostra(jogo.pid)
                time.sleep(segundos)
                depois = amostra(jogo.pid)
                print(f"  {estado:17} {depois[0] - antes[0]:3d} wake-ups, "
                      f"{(depois[1] - antes[1]) / 1e6:5.2f} ms CPU in {segundos:.0f} s "
                      f"(target <= 10 and <= 5 ms)")
        finally:
            jogo.terminate()
            jogo.wait()


if __name__ == "__main__":
    main()
