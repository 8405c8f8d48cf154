"""A private Xvfb display for the measuring scripts. Xvfb picks a display number nobody else
uses: with a fixed number, a second run on the machine found the first one's server, measured
on it and lost it when that run ended."""
import contextlib
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "support"))
from sessao_acessivel import xvfb_livre  # noqa: E402


@contextlib.contextmanager
def xvfb():
    with xvfb_livre() as tela:
        env = dict(os.environ, DISPLAY=tela)
        env.pop("QT_QPA_PLATFORM", None)
        yield env
