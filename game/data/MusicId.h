#pragma once

// A sound: its value is the row of the sound table. Ids 0 and 1 are the two looping background
// tracks; the others are effects named in the table. Other ids may be used as
// static_cast<MusicId>(k) for row k.
enum MusicId : int {
    MUSIC_MENU = 0,     // "Music/BackGroundMusic1.mp3": title and world map
    MUSIC_BATTLE = 1,   // "Music/BackGroundMusic2.mp3": inside a level
    EFFECT_LOSE = 9,    // a level is lost
    EFFECT_WIN = 11,    // a level is won
    EFFECT_BUTTON = 12, // every button tap
};
