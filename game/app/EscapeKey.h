#pragma once

// Escape does what a player's finger would: it presses the close button of the overlay on top of
// the screen (a widget named with "close", or "guan" as the prompts' "tankuang_guan"), or, with
// no overlay open, the screen's pause button ("pause": a level has one), so each key press follows
// exactly the rules of the button it stands for.
// H presses a level's hint button ("hint") the same way, when no overlay is over the level.
void installEscapeKey();
// What Escape does, at once; the press itself reaches the button in the next frame.
void pressEscape();
// What H does, at once, likewise.
void pressHintKey();
