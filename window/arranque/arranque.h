#pragma once

#include <functional>

class Velarim;

// The program: checks for a display, applies the theme, shows the window and runs the event
// loop until it is closed. ao_mostrar lets a measuring harness watch the real start-up.
int iniciar_velarim(int argc, char* argv[],
                    const std::function<void(Velarim&)>& ao_mostrar = nullptr);
