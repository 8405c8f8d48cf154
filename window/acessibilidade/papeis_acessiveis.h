#pragma once

// Gives the window, its frames, the holes and the instruction line the roles screen readers
// expect: the window a window, each frame a named group, each hole a push button, the
// instruction line a notification. Idempotent; the window calls it before building its widgets.
void instalar_papeis_acessiveis();
