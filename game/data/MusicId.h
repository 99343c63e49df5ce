#pragma once

// A sound: its value is the row of the sound table. Ids 0 and 1 are the two looping background
// tracks; the others are effects named in the table. Other ids may be used as
// static_cast<MusicId>(k) for row k.
enum MusicId : int {
    MUSIC_MENU = 0,       // "Music/BackGroundMusic1.mp3": title and world map
    MUSIC_BATTLE = 1,     // "Music/BackGroundMusic2.mp3": inside a level
    EFFECT_STEP = 2,      // the hero steps into a cell
    EFFECT_PUSH = 3,      // a box is pushed
    EFFECT_SLIDE = 4,     // an ice box slides
    EFFECT_MELT = 5,      // an ice box melts on a fire
    EFFECT_CAGE = 6,      // a cage opens
    EFFECT_SWITCH = 7,    // the switch is used and the door opens
    EFFECT_PICKUP = 8,    // the hero picks something up
    EFFECT_LOSE = 9,      // a level is lost
    EFFECT_SPOTTED = 10,  // a guard sees the hero
    EFFECT_WIN = 11,      // a level is won
    EFFECT_BUTTON = 12,   // every button tap
    EFFECT_CAUGHT = 13,   // a guard catches the hero
    EFFECT_STAR = 14,     // each star of a result
    EFFECT_BLAST = 15,    // a bomb goes off, spikes strike, a trap spins the hero
    EFFECT_BUMP = 16,     // the hero strains against what does not move
    EFFECT_COINS = 17,    // a purchase or a reward of coins
    EFFECT_UNDO = 18,     // the undo prop
    EFFECT_EXTRA = 19,    // three more moves
    EFFECT_BLIZZARD = 20, // the blizzard prop
    EFFECT_DENIED = 21,   // a button that cannot act (a locked level, too few coins)
};
