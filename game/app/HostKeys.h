#pragma once

// The desktop host's music switch is the M key: each press turns the game's sound off when it
// is on and on when it is off, through the game's exported music callback, as a phone's host
// switch does. Installed at every launch (a fresh director has no key listeners).
void installMusicKey();
