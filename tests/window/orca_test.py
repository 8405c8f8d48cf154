#!/usr/bin/env python3
"""Orca itself, with a blind player's keys on the real game, on a private desktop: what it says
for a select, a jump, a refusal made twice, steps by the arrow keys, a restart by Space, and a
whole won game up to the end box and the board after it, and silence at a refit. Read from the SPEECH OUTPUT lines of Orca's debug log.

usage: orca_test.py VELARIM    (VELARIM_ORCA_LOG=FILE keeps a copy of Orca's whole log)"""
import contextlib
import json
import os
import re
import subprocess
import sys
import threading
import time
import tty
import unittest
import warnings

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import sessao_acessivel as sessao  # noqa: E402

PROGRAMA = sys.argv[1] if len(sys.argv) > 1 else ""
CASAS = [(r, c) for r in range(7) for c in range(7) if 2 <= r <= 4 or 2 <= c <= 4]
# Tab order: the holes row by row, then the two buttons.
PARADAS = CASAS + ["Reiniciar", "$ Doação"]

# An utterance, then what Orca tells of its voice: " voice=system{…" from Orca 43,
# " {'established': …}" from Orca 48.
FALADO = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?\{")

# Orca's own launcher, run as it is but for one check: it refuses to start while any process of
# this user is called orca, on any desktop of the machine. This desktop is private and has none.
LANCADOR = """
import sys
lancador = {"__name__": "lancador_da_orca", "__file__": "/usr/bin/orca"}
with open("/usr/bin/orca") as fonte:
    exec(compile(fonte.read(), "/usr/bin/orca", "exec"), lancador)
lancador["otherOrcas"] = lambda: []
sys.argv[0] = "orca"
sys.exit(lancador["main"]())
"""

# No speech server: Orca still logs every utterance, and starts no speech-dispatcher daemon.
# No key echo (Orca 48 has it on): the keys the test types are not what is checked.
PREFERENCIAS = {"general": {"speechServerFactory": "", "enableBraille": False,
                            "enableSound": False, "enableKeyEcho": False},
                "profiles": {"default": {"profile": ["Default", "default"],
                                         "pronunciations": {}, "keybindings": {}}},
                "pronunciations": {}, "keybindings": {}}


def frase(texto):
    """Orca 43 ends what it speaks with a full stop unless it has one."""
    return texto if texto[-1] in ".!?" else texto + "."


# How each Orca release words the same things. Orca 48 takes AT-SPI 2.52's role names ("button"),
# speaks a notification's role alone and then its text and detail together, and adds no stop to
# a window's or a notification's words. It also keeps each description it spoke for up to 2 s
# (its generator's cache, cleared every 2 s), so a hole met again sooner is told in its old state.
FORMAS = {
    43: {"janela": "Velarim frame.", "memoria": 0,
         "botao": lambda nome: f"{nome} push button.",
         "aviso": lambda texto, detalhe: [f"notification {frase(texto)}"]
         + ([frase(detalhe)] if detalhe else [])},
    48: {"janela": "Velarim frame", "memoria": 2.0,
         "botao": lambda nome: f"{nome} button.",
         "aviso": lambda texto, detalhe: ["notification",
                                          f"{texto} {detalhe}" if detalhe else texto]},
}


def versao_da_orca():
    """The installed package's major version; asking orca itself would start an AT-SPI bus."""
    versao = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "orca"],
                            capture_output=True, text=True, timeout=30).stdout
    if not re.match(r"\d+\.", versao):
        raise RuntimeError(f"no installed orca package to read a version from: {versao!r}")
    return int(versao.split(".")[0])


def vitoria_no_centro():
    """The winning game of tests/support/partidas.h, as ((r, c), (r, c)) jumps."""
    with open(os.path.join(os.path.dirname(__file__), "..", "support", "partidas.h")) as h:
        texto = h.read()
    bloco = texto[texto.index("vitoria_no_centro{{"):]
    bloco = bloco[:bloco.index("}};")]
    return [((int(a), int(b)), (int(c), int(d))) for a, b, c, d in
            re.findall(r"\{\{(\d), (\d)\}, \{(\d), (\d)\}\}", bloco)]


def casa(r, c):
    return f"Casa linha {r + 1}, coluna {c + 1}"


class Fala:
    """Orca's debug log as Orca writes it. The log goes to a pseudo-terminal: Orca writes a log
    file in blocks, so its last utterance would wait there until it had more to say."""

    def __init__(self, copia):
        self.mestre, self.escravo = os.openpty()
        tty.setraw(self.escravo)
        self.caminho = os.ttyname(self.escravo)
        self.copia = copia
        self.ditos = []
        self.orca = None  # the process, once started
        self.chegou = threading.Condition()
        threading.Thread(target=self._ler, daemon=True).start()

    def _ler(self):
        resto = b""
        with open(self.copia, "wb") as copia:
            while pedaco := os.read(self.mestre, 65536):
                copia.write(pedaco)
                *linhas, resto = (resto + pedaco).split(b"\n")
                with self.chegou:
                    for linha in linhas:
                        if achado := FALADO.search(linha.decode("utf-8", "replace")):
                            self.ditos.append(achado.group(1))
                    self.chegou.notify_all()

    def quantos(self):
        with self.chegou:
            return len(self.ditos)

    def desde(self, inicio):
        with self.chegou:
            return self.ditos[inicio:]

    def esperar_sequencia(self, inicio, esperado, limite=20):
        """Waits until the utterances after inicio hold esperado in a row; returns them all."""
        def tem():
            ditos = self.ditos[inicio:]
            return any(ditos[i:i + len(esperado)] == esperado
                       for i in range(len(ditos) - len(esperado) + 1))
        with self.chegou:
            if not self.chegou.wait_for(tem, limite):
                estado = "running" if self.orca.poll() is None else f"exit {self.orca.returncode}"
                raise AssertionError(f"Orca ({estado}) did not say {esperado} within {limite} s;"
                                     f" it said {self.ditos[inicio:]}")
            return self.ditos[inicio:]


@contextlib.contextmanager
def orca_ouvindo(casa_temporaria):
    preferencias = os.path.join(casa_temporaria, "orca")
    os.makedirs(preferencias)
    with open(os.path.join(preferencias, "user-settings.conf"), "w") as arquivo:
        json.dump(PREFERENCIAS, arquivo)
    fala = Fala(os.environ.get("VELARIM_ORCA_LOG", os.path.join(casa_temporaria, "orca.log")))
    with sessao.iniciado(["/usr/bin/python3", "-c", LANCADOR, "--user-prefs", preferencias,
                          "--debug-file", fala.caminho],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) as orca:
        fala.orca = orca
        try:
            yield fala
        finally:
            sessao.parar(orca, limite=5)  # Orca may not answer SIGTERM: SIGKILL after 5 s


def xdotool(*argumentos):
    return subprocess.run(["xdotool", *argumentos], check=True, timeout=30,
                          capture_output=True, text=True).stdout


def altura(janela):
    """The window's height, as the X server has it."""
    geometria = xdotool("getwindowgeometry", "--shell", janela)
    return int(re.search(r"^HEIGHT=(\d+)$", geometria, re.M).group(1))


class OrcaJogando(unittest.TestCase):
    """One desktop, one game and one Orca for the cases, which run in order, as a player goes."""

    @classmethod
    def setUpClass(cls):
        versao = versao_da_orca()
        if versao not in FORMAS:
            raise AssertionError(f"no wording known for Orca {versao}; known: {list(FORMAS)}")
        cls.formas = FORMAS[versao]
        cls.pilha = contextlib.ExitStack()
        cls.pilha.enter_context(sessao.barramento_acessivel())
        sessao.ligar_leitor(True)
        cls.pilha.enter_context(sessao.iniciado([PROGRAMA]))
        janela = cls.janela = xdotool("search", "--sync", "--name", "^Velarim$").split()[0]
        cls.fala = cls.pilha.enter_context(orca_ouvindo(os.environ["HOME"]))
        cls.fala.esperar_sequencia(0, ["Screen reader on."], limite=60)
        inicio = cls.fala.quantos()
        xdotool("windowfocus", "--sync", janela)
        cls.fala.esperar_sequencia(inicio, [cls.formas["janela"]])
        cls.foco = -1  # the window itself, before the first Tab
        cls.descritas = {}  # stop: when Orca last described it

    @classmethod
    def tearDownClass(cls):
        cls.pilha.close()

    def teclas_ate(self, alvo):
        """The keys from the focus to alvo. Every stop passed is described on the way; one that
        Orca may still remember is waited out first, as a player's own pace would."""
        indice = PARADAS.index(alvo)
        de, self.__class__.foco = self.foco, indice
        passadas = range(de + 1, indice + 1) if indice > de else range(indice, de)
        agora = time.monotonic()
        falta = max((self.descritas.get(p, -1e9) + self.formas["memoria"] - agora
                     for p in passadas), default=0)
        if falta > 0:
            time.sleep(falta + 0.3)
        for p in passadas:
            self.descritas[p] = time.monotonic()
        return ["Tab"] * (indice - de) if indice > de else ["shift+Tab"] * (de - indice)

    def seta(self, tecla, alvo):
        """One arrow key from the focus onto alvo, the hole next to it that way; a hole Orca may
        still remember is waited out first, as in teclas_ate."""
        indice = PARADAS.index(alvo)
        falta = self.descritas.get(indice, -1e9) + self.formas["memoria"] - time.monotonic()
        if falta > 0:
            time.sleep(falta + 0.3)
        self.__class__.foco = indice
        self.descritas[indice] = time.monotonic()
        return [tecla]

    def botao(self, nome):
        return self.formas["botao"](nome)

    def aviso(self, texto, detalhe=None):
        return self.formas["aviso"](texto, detalhe)

    def dizer(self, teclas, *esperados):
        """Types teclas; Orca must then say each of esperados, each in a row, in any order.
        Returns all it said."""
        inicio = self.fala.quantos()
        xdotool("key", "--delay", "40", *teclas)
        for esperado in esperados:
            ditos = self.fala.esperar_sequencia(inicio, esperado)
        return ditos

    def test_1_select_jump_and_a_refusal_twice(self):
        passos = [  # (where the focus goes, keys there, what Orca says)
            ((3, 1), [], [self.botao(casa(3, 1)), "peça."]),
            ((3, 1), ["space"],
             self.aviso("Escolha o destino vazio", f"{casa(3, 1)}, peça selecionada")),
            ((3, 3), [], [self.botao(casa(3, 3)), "vazia."]),
            ((3, 3), ["space"], self.aviso("Boa!", f"Peças: 31. {casa(3, 3)}, peça")),
            ((3, 3), ["space"],
             self.aviso("Escolha o destino vazio", f"{casa(3, 3)}, peça selecionada")),
            ((3, 2), [], [self.botao(casa(3, 2)), "vazia."]),
            ((3, 2), ["space"], self.aviso("Movimento inválido!", f"{casa(3, 2)}, vazia")),
            ((3, 2), ["space"], self.aviso("Movimento inválido!", f"{casa(3, 2)}, vazia")),
        ]
        # Each step builds on the one before: the first that fails ends the case.
        for alvo, teclas, esperado in passos:
            self.dizer(self.teclas_ate(alvo) + teclas, esperado)

    def test_1b_arrows_step_across_the_board_each_step_said(self):
        # From (3, 2), empty, round the selected peg at (3, 3) and back.
        passos = [("Down", (4, 2), "peça."), ("Right", (4, 3), "peça."),
                  ("Up", (3, 3), "peça selecionada."), ("Left", (3, 2), "vazia.")]
        for tecla, alvo, estado in passos:
            self.dizer(self.seta(tecla, alvo), [self.botao(casa(*alvo)), estado])

    def test_1c_a_refit_tells_nothing_again(self):
        # The work area shrinks under the window, then comes back: it refits twice, with a peg
        # selected and the line still telling the last refusal. After each refit an arrow key
        # steps the focus on, and Orca tells that step: anything the refit made it say comes
        # before, from the same game, so the step's words close what the refit said.
        for area, cabe, (tecla, alvo, estado) in (
                ("0, 0, 1100, 600", lambda h: h <= 600, ("Down", (4, 2), "peça.")),
                ("0, 0, 1100, 1600", lambda h: h == 750, ("Up", (3, 2), "vazia."))):
            inicio = self.fala.quantos()
            subprocess.run(["xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set",
                            "_NET_WORKAREA", area], check=True, timeout=30)
            sessao.esperar(lambda: cabe(altura(self.janela)), 10, o_que=f"a refit to {area}")
            passo = [self.botao(casa(*alvo)), estado]
            xdotool("key", *self.seta(tecla, alvo))
            ditos = self.fala.esperar_sequencia(inicio, passo)
            antes = next(i for i in range(len(ditos)) if ditos[i:i + len(passo)] == passo)
            self.assertEqual([d for d in ditos[:antes] if "inválido" in d or "Casa" in d], [],
                             f"Orca spoke again at the refit to {area}: {ditos[:antes]}")

    def test_2_restart_by_space_speaks_the_new_instruction(self):
        self.dizer(self.teclas_ate("Reiniciar"), [self.botao("Reiniciar")])
        # The rebuilt button takes the focus back: Orca 43 speaks it after the instruction, 48
        # before.
        self.dizer(["space"], self.aviso("Selecione uma peça"), [self.botao("Reiniciar")])

    def test_3_a_won_game_ends_with_the_box_and_the_keyboard_on_the_new_board(self):
        saltos = vitoria_no_centro()
        caixa = ["alert Fim.", "VITÓRIA! Restou apenas uma! 🏆", self.botao("OK")]
        for feitos, (origem, destino) in enumerate(saltos, start=1):
            self.dizer(self.teclas_ate(origem) + ["space"],
                       self.aviso("Escolha o destino vazio", f"{casa(*origem)}, peça selecionada"))
            # The last jump's words and the end box: Orca 48 speaks the box first.
            self.dizer(self.teclas_ate(destino) + ["space"],
                       self.aviso("Boa!", f"Peças: {32 - feitos}. {casa(*destino)}, peça"),
                       *([caixa] if feitos == len(saltos) else []))
        # OK takes the Space; the keyboard comes back to the hole of the last jump, new board.
        self.dizer(["space"], [self.botao(casa(3, 3)), "vazia."],
                   self.aviso("Selecione uma peça"))
        self.dizer(self.teclas_ate((3, 4)), [self.botao(casa(3, 4)), "peça."])

    def test_4_the_clock_was_never_spoken(self):
        self.assertEqual([d for d in self.fala.desde(0) if "Tempo" in d], [])


if __name__ == "__main__":
    if sessao.em_sessao():
        warnings.simplefilter("ignore")  # pyatspi's own deprecations
        unittest.main(argv=[sys.argv[0]], verbosity=2)
    estado = sessao.reexecutar_em_sessao([PROGRAMA], limite=300)
    if estado != 0:
        # Under heavy load Orca has been seen to fall silent for a whole session; a fault of the
        # game fails the second, fresh desktop as well.
        print("Orca's session failed; once more on a fresh desktop", file=sys.stderr)
        estado = sessao.reexecutar_em_sessao([PROGRAMA], limite=300)
    sys.exit(estado)
