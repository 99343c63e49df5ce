#pragma once
// Every duration a level's rules use, read once when the level loads. The rules count frames of
// 1/60 s; a duration of s seconds lasts the frames the game's clock needs to reach s (36 for a
// 0.6 s step), counted the way the engine counts them, so that the rules and what is drawn agree
// to the frame.
namespace rules {

struct Timing {
    // The frame's length as the game's clock gives it.
    float frameSeconds = 1.0f / 60;

    float walk = 0.6f;             // a step of the hero
    float push = 0.9f;             // a push of a box of kinds 2, 3, 5 and 6
    float slide = 0.7f;            // a push of the ice box, and each cell it slides
    float strain = 0.5f;           // the hero straining against what will not move
    float patrolStep = 0.6f;       // a guard's step along its route or back along its trail
    float chaseStep = 0.5f;        // a chasing guard's step
    float leap = 0.3f;             // a guard's leap onto the hero
    float guardWait = 2.5f;        // every pause of a guard
    float clockTick = 1.0f;        // the level clock
    int spikesUpFrames = 180;      // the spikes' raised phase
    int spikesDownFrames = 300;    // the spikes' lowered phase
    float spikesRise = 0.5f;       // the spikes' rising animation: they kill once it has played
    float spikesLower = 0.5f;      // the spikes' lowering animation: harmless once it has played
    float blownUp = 1.0f;          // the hero blown up: the play is lost when it has played
    float caught = 1.0f;           // the hero caught or killed by spikes, likewise
    float spin = 1.0f;             // the hero spun by a trap, likewise
    float intro = 1.0f;            // the box over the level's start; guards wake when it has gone
    float undoEffect = 0.5f;       // the undo prop's effect: the grid goes back when it has played
    float extraStepsEffect = 0.5f; // the +3 effect, before it flies to the steps panel
    float extraStepsFlight = 2.0f; // its flight: the three steps count when it lands
    float blizzardWindow = 2.0f;   // after the blizzard, guards freeze as they come to rest
};

// Whether `elapsed` seconds (summed frame by frame) have reached `duration`, with the tolerance
// the engine uses, so that 36 frames make exactly 0.6 s.
bool reached(double elapsed, float duration);

// How many frames of `frameSeconds` a duration lasts (at least one).
int framesOf(float duration, float frameSeconds);

} // namespace rules
