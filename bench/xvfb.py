"""A private Xvfb display for the measuring scripts."""
import contextlib
import os
import subprocess
import time


@contextlib.contextmanager
def xvfb(numero=91):
    display = f":{numero}"
    servidor = subprocess.Popen(
        ["Xvfb", display, "-screen", "0", "1100x1600x24", "-nolisten", "tcp"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=display)
    env.pop("QT_QPA_PLATFORM", None)
    try:
        for _ in range(100):
            if subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                break
            time.sleep(0.05)
        else:
            raise RuntimeError("Xvfb did not start")
        yield env
    finally:
        servidor.terminate()
        servidor.wait()
