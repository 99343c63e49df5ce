#pragma once

// Clears the player's progress and starts the game again at its title, as on a first run: the
// screen that asked is replaced at once, and the save is cleared only once it is gone (a screen
// leaving writes to the save, as the world map stores its stamina clock). The sound switch and the
// volumes stay.
void resetProgress();
