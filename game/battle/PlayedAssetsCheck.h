#pragma once
// The content check of everything a level plays beyond its tables, map and layout: the three
// heroes' and the guard's figures with every animation the level plays, the figure or picture of
// every object kind a map places, the prop and object effects, and the intro box and its
// animation. (The sounds are the tables' check: every file the sound table names must exist, and
// so must both music tracks.) Where a duration of the rules is an animation's length (rules::Timing:
// the hero's blow-up, death and spin, the spikes' rise and fall, the undo's and the +3's effects,
// the intro), the file's length must be the rules' standard value: the rules never wait for an
// animation, so a figure that plays longer or shorter than they do is a fault. One line per fault.
#include <string>
#include <vector>

std::vector<std::string> checkPlayedAssets();
