#pragma once

#include <chrono>
#include <functional>

// The game clock's time source. Monotonic, so setting the system clock during a game never
// shows a negative or jumped time.
using Instante = std::chrono::steady_clock::time_point;
using Relogio = std::function<Instante()>;

inline Instante relogio_monotonico() {
    return std::chrono::steady_clock::now();
}
