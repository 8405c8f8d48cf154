#pragma once

// The window's sizes at full size, in logical pixels; a smaller window multiplies each one by
// its factor (escalado()).

// The window, 2 : 3, and the smallest it shrinks to: 320 x 480 keeps the holes at 29 px, above
// the 24 px a pointer target needs, and the smallest text at 9 px; the window and its frame then
// still fit an 800 x 600 screen with a top bar and a panel.
inline constexpr int largura_plena = 500;
inline constexpr int altura_plena = 750;
inline constexpr int menor_largura = 320;

// The holes, and the board that holds them.
inline constexpr int lado_casa = 45;
inline constexpr int raio_casa = 23; // over half the side: a disc
inline constexpr int borda_selecionada = 3;
inline constexpr int folga_casa = 5; // around each hole
inline constexpr int borda_tabuleiro = 2;
inline constexpr int raio_tabuleiro = 15;

// The buttons; the focus ring runs inside every button, holes included.
inline constexpr int altura_botao = 45;
inline constexpr int raio_botao = 10;
inline constexpr int largura_minima_botao = 140;
inline constexpr int margem_texto_botao = 16;
inline constexpr int recuo_anel = 5;
inline constexpr int traco_anel = 2;

// Text sizes.
inline constexpr int fonte_placar = 18;
inline constexpr int fonte_instrucao = 14;
inline constexpr int fonte_botao = 14;

// The counter and the clock, in a bar inset from the window's sides.
inline constexpr int margem_placar = 40;
inline constexpr int recuo_placar = 20;
inline constexpr int entre_placar = 40;

// The space each block keeps above and below it, top to bottom; where two meet, both.
inline constexpr int espaco_placar = 20;
inline constexpr int espaco_instrucao = 20; // below only
inline constexpr int espaco_tabuleiro = 10;
inline constexpr int espaco_botao = 30; // above only
