#!/usr/bin/env python3
"""The real game as a screen reader sees it over AT-SPI: roles and ancestry, what each hole
exposes, the events of a select, a jump, two refusals and a restart, and a screen reader turned
on after the game has started.

usage: leitor_de_tela_test.py VELARIM"""
import os
import subprocess
import sys
import unittest
import warnings

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import sessao_acessivel as sessao  # noqa: E402

PROGRAMA = sys.argv[1] if len(sys.argv) > 1 else ""
if sessao.em_sessao():
    import pyatspi
    APLICACAO, QUADRO, PAINEL, BOTAO = (pyatspi.ROLE_APPLICATION, pyatspi.ROLE_FRAME,
                                        pyatspi.ROLE_PANEL, pyatspi.ROLE_PUSH_BUTTON)
CASAS = [(r, c) for r in range(7) for c in range(7) if 2 <= r <= 4 or 2 <= c <= 4]


def nome_casa(r, c):
    return f"Casa linha {r + 1}, coluna {c + 1}"


class Leitor:
    """An AT-SPI client: finds the game and records the events a screen reader listens to.
    Roles are compared as pyatspi's constants: their names differ across AT-SPI releases (a
    push button is "button" from 2.52 on)."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.contexto = GLib.MainContext.default()
        self.eventos = []
        # The notification's detail as last announced by a description change: what a reader
        # that caches it, as Orca 48 does, knows when the notification shows.
        self.detalhe_anunciado = None
        pyatspi.Registry.registerEventListener(
            self._anotar, "object:state-changed:showing", "object:property-change:accessible-name",
            "object:property-change:accessible-description", "object:state-changed:focused")

    def _anotar(self, evento):
        try:
            papel = evento.source.getRole()
            nome, descricao = evento.source.name, evento.source.description
        except Exception:  # the object is already gone
            papel = nome = descricao = None
        if (evento.type == "object:property-change:accessible-description"
                and papel == self.pyatspi.ROLE_NOTIFICATION):
            self.detalhe_anunciado = descricao
        self.eventos.append((evento.type, papel, nome, descricao, evento.detail1,
                             self.detalhe_anunciado))

    def bombear(self):
        while self.contexto.iteration(False):
            pass
        sessao.time.sleep(0.02)

    def janela(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "velarim" and app.childCount:
                return app[0]
        return None

    def achar(self, papel, nome):
        janela = self.janela()
        return self.pyatspi.findDescendant(
            janela, lambda o: o.getRole() == papel and o.name == nome) if janela else None

    def pressionar(self, papel, nome):
        objeto = sessao.esperar(lambda: self.achar(papel, nome), 10, o_que=nome)
        acao = objeto.queryAction()
        indice = [acao.getName(i) for i in range(acao.nActions)].index("Press")
        acao.doAction(indice)

    def esperar_avisos(self, quantos, limite=10):
        return sessao.esperar(lambda: len(self.avisos()) >= quantos, limite, self.bombear,
                              f"{quantos} notification(s); saw {self.eventos}")

    def avisos(self):
        """(text, detail, detail as announced) of each notification shown."""
        return [(nome, descricao, anunciado)
                for tipo, papel, nome, descricao, ligado, anunciado in self.eventos
                if tipo == "object:state-changed:showing"
                and papel == self.pyatspi.ROLE_NOTIFICATION and ligado]

    def casas_redescritas(self):
        return [nome for tipo, papel, nome, _, _, _ in self.eventos
                if tipo == "object:property-change:accessible-description" and papel == BOTAO]

    def casas_renomeadas_ou_redescritas(self):
        return [nome for tipo, _, nome, _, _, _ in self.eventos
                if tipo.startswith("object:property-change:") and (nome or "").startswith("Casa")]

    def esvaziar(self):
        self.bombear()
        self.eventos.clear()


class JogoComLeitorLigado(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pilha = sessao.contextlib.ExitStack()
        cls.pilha.enter_context(sessao.barramento_acessivel())
        sessao.ligar_leitor(True)
        # Listening before the game starts, as a screen reader already running does: the game may
        # never learn of a listener registered in the very moment it joins the bus (one run in 64
        # under load then saw no description change at all).
        cls.leitor = Leitor()
        cls.pilha.enter_context(sessao.iniciado([PROGRAMA]))
        sessao.esperar(cls.leitor.janela, 20, cls.leitor.bombear, "the game on the AT-SPI bus")

    @classmethod
    def tearDownClass(cls):
        cls.pilha.close()

    def test_1_window_is_a_frame_and_no_frame_stands_between_it_and_a_hole(self):
        janela = self.leitor.janela()
        self.assertEqual((janela.getRole(), janela.name), (QUADRO, "Velarim"))
        for nome in ("Tabuleiro", "Placar"):
            self.assertIsNotNone(self.leitor.achar(PAINEL, nome), nome)
        casa = self.leitor.achar(BOTAO, nome_casa(3, 1))
        acima = []
        while casa.parent is not None and casa.parent.getRole() != APLICACAO:
            casa = casa.parent
            acima.append((casa.getRole(), casa.name))
        self.assertEqual(acima[0], (PAINEL, "Tabuleiro"))
        self.assertEqual(acima[-1], (QUADRO, "Velarim"))
        self.assertNotIn(QUADRO, [papel for papel, _ in acima[:-1]])

    def test_2_every_hole_tells_position_state_and_press(self):
        tabuleiro = self.leitor.achar(PAINEL, "Tabuleiro")
        vistos = []
        for casa in tabuleiro:
            acao = casa.queryAction()
            vistos.append((casa.getRole(), casa.name, casa.description,
                           [acao.getName(i) for i in range(acao.nActions)][0]))
        esperados = [(BOTAO, nome_casa(r, c), "vazia" if (r, c) == (3, 3) else "peça",
                      "Press") for r, c in CASAS]
        self.assertEqual(vistos, esperados)

    def test_3_each_press_is_announced_and_only_changed_holes_report(self):
        # (press, notification expected, holes whose description changes)
        passos = [
            ((0, 2), ("Escolha o destino vazio", "Casa linha 1, coluna 3, peça selecionada"),
             [nome_casa(0, 2)]),
            ((3, 3), ("Movimento inválido!", "Casa linha 4, coluna 4, vazia"), []),
            ((3, 1), ("Escolha o destino vazio", "Casa linha 4, coluna 2, peça selecionada"),
             [nome_casa(0, 2), nome_casa(3, 1)]),
            ((3, 3), ("Boa!", "Peças: 31. Casa linha 4, coluna 4, peça"),
             [nome_casa(3, 1), nome_casa(3, 2), nome_casa(3, 3)]),
            ((3, 4), ("Escolha o destino vazio", "Casa linha 4, coluna 5, peça selecionada"),
             [nome_casa(3, 4)]),
            ((3, 1), ("Movimento inválido!", "Casa linha 4, coluna 2, vazia"), []),
            ((3, 1), ("Movimento inválido!", "Casa linha 4, coluna 2, vazia"), []),
        ]
        for (r, c), aviso, mudadas in passos:
            with self.subTest(casa=(r, c), aviso=aviso):
                self.leitor.esvaziar()
                self.leitor.pressionar(BOTAO, nome_casa(r, c))
                self.leitor.esperar_avisos(1)
                avisos = self.leitor.avisos()
                self.assertEqual([(texto, detalhe) for texto, detalhe, _ in avisos], [aviso])
                self.assertEqual([anunciado for _, _, anunciado in avisos], [aviso[1]])
                self.assertEqual(sorted(set(self.leitor.casas_redescritas())),
                                 sorted(mudadas))

    def test_4_restart_announces_the_new_game(self):
        self.leitor.esvaziar()
        self.leitor.pressionar(BOTAO, "Reiniciar")
        self.leitor.esperar_avisos(1)
        self.assertEqual(self.leitor.avisos()[-1][0], "Selecione uma peça")
        # The new holes announce nothing before they are shown: Orca took 66 such changes for a
        # flood and dropped the new game's instruction with them.
        self.assertEqual(self.leitor.casas_renomeadas_ou_redescritas(), [])
        tabuleiro = sessao.esperar(lambda: self.leitor.achar(PAINEL, "Tabuleiro"), 10)
        self.assertEqual([casa.description for casa in tabuleiro].count("peça"), 32)


class LeitorLigadoDepoisDoJogo(unittest.TestCase):
    def test_game_joins_the_bus_when_the_screen_reader_starts_later(self):
        with sessao.barramento_acessivel(), sessao.iniciado([PROGRAMA]):
            subprocess.run(["xdotool", "search", "--sync", "--name", "^Velarim$"], check=True,
                           timeout=20, stdout=subprocess.DEVNULL)
            leitor = Leitor()
            leitor.bombear()
            self.assertIsNone(leitor.janela(), "joined before any screen reader ran")
            sessao.ligar_leitor(True)
            sessao.esperar(leitor.janela, 5, leitor.bombear, "the game on the AT-SPI bus")
            leitor.esvaziar()
            leitor.pressionar(BOTAO, nome_casa(3, 1))
            leitor.esperar_avisos(1)
            self.assertEqual(leitor.avisos()[0][0], "Escolha o destino vazio")


if __name__ == "__main__":
    if sessao.em_sessao():
        warnings.simplefilter("ignore")  # pyatspi's own deprecations
        unittest.main(argv=[sys.argv[0], sys.argv[2]], verbosity=2)
    # Each case gets its own desktop: an AT-SPI client keeps the bus it found first.
    casos = [JogoComLeitorLigado.__name__, LeitorLigadoDepoisDoJogo.__name__]
    sys.exit(max(sessao.reexecutar_em_sessao([PROGRAMA, caso]) for caso in casos))
