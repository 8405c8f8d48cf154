"""A private desktop for the screen reader checks: a free Xvfb display, a private session bus
(dbus-run-session) and an accessibility bus (at-spi-bus-launcher), with HOME and the XDG
directories in a scratch folder. Everything started here is stopped here, by PID."""
import contextlib
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

DENTRO = "VELARIM_SESSAO_PRIVADA"


def esperar(condicao, limite, passo=None, o_que="condition"):
    """Calls passo (or sleeps briefly) until condicao() is true; fails after limite seconds."""
    fim = time.monotonic() + limite
    while True:
        valor = condicao()
        if valor:
            return valor
        if time.monotonic() > fim:
            raise AssertionError(f"timed out after {limite} s waiting for {o_que}")
        if passo:
            passo()
        else:
            time.sleep(0.02)


def parar(processo, limite=10):
    if processo.poll() is None:
        processo.terminate()
        try:
            processo.wait(limite)
        except subprocess.TimeoutExpired:
            processo.kill()
            processo.wait()


@contextlib.contextmanager
def iniciado(argv, **kwargs):
    processo = subprocess.Popen(argv, **kwargs)
    try:
        yield processo
    finally:
        parar(processo)


def _tela_respondendo(xvfb, leitura):
    """The display the Xvfb process names on the pipe leitura once a client is served there, or
    why not: as soon as it exits, or after 20 s for the number and 10 s for the answer."""
    numero, fim = b"", time.monotonic() + 20
    while not numero.endswith(b"\n"):
        prontos, _, _ = select.select([leitura], [], [], max(0, fim - time.monotonic()))
        if not prontos:
            return None, "it named no display in 20 s"
        pedaco = os.read(leitura, 16)
        if not pedaco:
            return None, "it exited before naming a display"
        numero += pedaco
    tela = ":" + numero.decode().strip()
    fim = time.monotonic() + 10
    while subprocess.run(["xdpyinfo", "-display", tela], stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL).returncode != 0:
        if xvfb.poll() is not None:
            return None, f"it exited after naming {tela}"
        if time.monotonic() > fim:
            return None, f"it named {tela}, where no server answered in 10 s"
        time.sleep(0.1)
    return tela, None


@contextlib.contextmanager
def xvfb_livre():
    """Yields the display name of an Xvfb that picked a free display number itself and answers
    there; raises, saying why, where none does after three tries. -noreset: otherwise the server
    resets when its last client leaves and drops a client that connected in that moment."""
    for tentativa in (1, 2, 3):
        leitura, escrita = os.pipe()
        with tempfile.TemporaryFile() as registro, \
                iniciado(["Xvfb", "-displayfd", str(escrita), "-screen", "0", "1100x1600x24",
                          "-nolisten", "tcp", "-noreset"], pass_fds=(escrita,),
                         stderr=registro) as xvfb:
            os.close(escrita)
            try:
                tela, motivo = _tela_respondendo(xvfb, leitura)
            finally:
                os.close(leitura)
            if tela:
                yield tela
                return
            parar(xvfb)
            registro.seek(0)
            disse = registro.read().decode(errors="replace").strip().splitlines()[-3:]
            print(f"Xvfb, try {tentativa} of 3: {motivo}; it said: {' '.join(disse)}",
                  file=sys.stderr)
    raise RuntimeError("Xvfb did not start")


def reexecutar_em_sessao(argumentos, limite=60):
    """Runs this script again with argumentos inside a private desktop; returns its exit
    status. em_sessao() tells the inner run apart."""
    with tempfile.TemporaryDirectory(prefix="velarim-leitor-") as casa, xvfb_livre() as tela:
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DBUS_", "AT_SPI", "XDG_", "WAYLAND", "QT_QPA"))}
        env.update({DENTRO: "1", "DISPLAY": tela, "HOME": casa, "XDG_RUNTIME_DIR": casa,
                    "XDG_CONFIG_HOME": f"{casa}/config", "XDG_DATA_HOME": f"{casa}/data",
                    "XDG_CACHE_HOME": f"{casa}/cache", "XDG_STATE_HOME": f"{casa}/state",
                    "LANG": "C.UTF-8", "GSETTINGS_BACKEND": "memory"})
        os.chmod(casa, 0o700)
        # Its own process group, so whatever the session started goes with it, even when the
        # session is cut short.
        with iniciado(["dbus-run-session", "--", sys.executable, sys.argv[0], *argumentos],
                      env=env, start_new_session=True) as filho:
            try:
                return filho.wait(limite)
            except subprocess.TimeoutExpired:
                print(f"the private session ran over {limite} s", file=sys.stderr)
                return 1
            finally:
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(filho.pid, signal.SIGKILL)


def em_sessao():
    return os.environ.get(DENTRO) == "1"


def _sessao():
    from gi.repository import Gio
    return Gio.bus_get_sync(Gio.BusType.SESSION, None)


def _tem_dono(nome):
    from gi.repository import GLib
    resposta = _sessao().call_sync(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", GLib.Variant("(s)", (nome,)), None, 0, 5000, None)
    return resposta.unpack()[0]


def ligar_leitor(ligado):
    """Sets org.a11y.Status as a screen reader does when it starts (or stops)."""
    from gi.repository import GLib
    for propriedade in ("IsEnabled", "ScreenReaderEnabled"):
        _sessao().call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
            GLib.Variant("(ssv)", ("org.a11y.Status", propriedade,
                                   GLib.Variant("b", ligado))), None, 0, 5000, None)


@contextlib.contextmanager
def barramento_acessivel():
    """at-spi-bus-launcher on the session bus. Started without DISPLAY, so it publishes the bus
    only on the session bus, as under Wayland: a program that was not told a screen reader runs
    cannot find the bus by itself."""
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    with iniciado(["/usr/libexec/at-spi-bus-launcher"], env=env,
                  stderr=subprocess.DEVNULL) as lancador:
        esperar(lambda: _tem_dono("org.a11y.Bus"), 20, o_que="org.a11y.Bus")
        yield lancador
