#pragma once

#include <chrono>
#include <QString>

// "Tempo: MM:SS", both zero-padded to two digits; minutes have no upper bound.
QString texto_tempo(std::chrono::seconds decorrido);
