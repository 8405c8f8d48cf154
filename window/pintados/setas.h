/*
 * Translates between arrow keys and directions through one table searched both ways, so the two
 * lookups stay in agreement.
 */
#pragma once

#include "navegacao.h"

#include <array>
#include <optional>
#include <Qt>
#include <utility>

// The arrow keys and the way each moves the focus across the board.
inline constexpr std::array<std::pair<Qt::Key, Sentido>, 4> setas{{
    {Qt::Key_Up, Sentido::cima},
    {Qt::Key_Down, Sentido::baixo},
    {Qt::Key_Left, Sentido::esquerda},
    {Qt::Key_Right, Sentido::direita},
}};

// A key outside the table gives an empty optional, which callers test before using the direction.
inline std::optional<Sentido> sentido_da_tecla(int tecla) {
    for (const auto& [qual, sentido] : setas)
        if (qual == tecla)
            return sentido;
    return std::nullopt;
}

inline Qt::Key tecla_do_sentido(Sentido sentido) {
    for (const auto& [tecla, qual] : setas)
        if (qual == sentido)
            return tecla;
    // Reached only for a direction the table lacks.
    return Qt::Key_unknown;
}
