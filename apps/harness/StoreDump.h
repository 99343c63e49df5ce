#pragma once

class Harness;

// Starts the game's store afresh for this harness (so each run begins from the tables and the
// key-value store it is given) and adds the dump sections "store" (the player's state, counters,
// sound switch and hand-over flags) and "audio" (what the audio engine was asked to play).
void installStoreDump(Harness& harness);
