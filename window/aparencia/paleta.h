#pragma once

#include <QColor>

// The game's colours. The program's icon is painted in the board's, as data/velarim.svg is drawn:
// a change to those goes there too.

constexpr QColor cor_rgb(unsigned hex) {
    return QColor(int(hex >> 16 & 0xFF), int(hex >> 8 & 0xFF), int(hex & 0xFF));
}

// The board: each look of a hole, and the frame around the holes. The counter is in the pegs'
// blue and the clock in the selection's yellow; the message boxes' icons take both.
inline constexpr QColor azul_peca = cor_rgb(0x3B82F6);
inline constexpr QColor cinza_vazia = cor_rgb(0x2B2B2B);
inline constexpr QColor amarelo_selecao = cor_rgb(0xFACC15);
inline constexpr QColor fundo_tabuleiro = cor_rgb(0x1E1E1E);
inline constexpr QColor cinza_borda = cor_rgb(0x333333);
// Every hole under the pointer; the rim of the information icon.
inline constexpr QColor azul_claro = cor_rgb(0x60A5FA);
// The selected look's ring, the information icon's sign, the call to choose a destination.
inline constexpr QColor branco = cor_rgb(0xFFFFFF);

// The buttons: still, then under the pointer.
inline constexpr QColor vermelho_reiniciar = cor_rgb(0xE74C3C);
inline constexpr QColor vermelho_reiniciar_escuro = cor_rgb(0xC0392B);
inline constexpr QColor ambar_doacao = cor_rgb(0xB37700);

// The instruction line after a jump, and after a refused one.
inline constexpr QColor verde_acerto = cor_rgb(0x4ADE80);
inline constexpr QColor vermelho_erro = cor_rgb(0xF87171);

// The theme, for all the window does not paint itself.
inline constexpr QColor fundo_janela = cor_rgb(0x242424);
inline constexpr QColor fundo_campo = cor_rgb(0x1D1E1E);
inline constexpr QColor cor_texto = cor_rgb(0xDCE4EE);
inline constexpr QColor texto_apagado = cor_rgb(0x7A848D);
inline constexpr QColor azul_tema = cor_rgb(0x1F6AA5);
