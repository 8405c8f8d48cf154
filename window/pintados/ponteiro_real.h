#pragma once

// Whether the mouse events the application last received came from a real pointer. A finger's
// tap reaches widgets as mouse events made from the touch, with an Enter that says nothing of
// where it came from, and no Leave when the finger lifts: hover is a pointer's alone.
// Watching starts with the first call; until a mouse event comes, the pointer counts as real.
bool ponteiro_real();
