#pragma once

#include <QColor>
#include <QSize>

// The look the window must have, written out here and never read from the game, so that a
// colour or size changed in the game fails the tests that compare with these.

// Colours.
inline const QColor azul_da_peca("#3B82F6"); // a peg, and the counter
inline const QColor cinza_da_vazia("#2B2B2B");
inline const QColor amarelo_da_selecao("#FACC15"); // the selected peg, and the clock
inline const QColor azul_sob_o_cursor("#60A5FA");
inline const QColor fundo_do_tabuleiro("#1E1E1E");
inline const QColor branco_puro("white");
inline const QColor vermelho_do_reiniciar("#E74C3C");
inline const QColor vermelho_do_reiniciar_sob_o_cursor("#C0392B");
inline const QColor ambar_da_doacao("#B37700");
inline const QColor verde_do_acerto("#4ADE80");
inline const QColor vermelho_do_erro("#F87171");

// Sizes at the window's full size, in pixels.
inline constexpr QSize janela_plena(500, 750);
inline constexpr int lado_da_casa = 45;
inline constexpr int passo_da_grade = 55; // a hole and the 5 px on each side of it
inline constexpr int borda_do_tabuleiro = 2;
inline constexpr int raio_do_tabuleiro = 15;
inline constexpr int altura_dos_botoes = 45;
inline constexpr int largura_do_placar = 420;

// Each text's pixel size and weight.
struct FonteEsperada {
    const char* nome;
    int pixels;
    bool negrito;
};
inline constexpr FonteEsperada fontes_esperadas[] = {{"lbl_pecas", 18, true},
                                                     {"lbl_tempo", 18, true},
                                                     {"lbl_instrucao", 14, false},
                                                     {"btn_reset", 14, true},
                                                     {"btn_doacao", 14, true}};
