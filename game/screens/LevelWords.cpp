/*
 * Builds the goal text from two step limits and maps a loss cause to a fixed phrase.
 */
#include "game/screens/LevelWords.h"

std::string starGoalsText(int threeStarSteps, int twoStarSteps) {
    return "3 stars: " + std::to_string(threeStarSteps) + " moves\n2 stars: " + std::to_string(twoStarSteps) +
           " moves";
}

const char* lossCauseText(rules::LossCause cause) {
    switch (cause) {
    case rules::LossCause::Caught:
        return "Caught by a guard";
    case rules::LossCause::OutOfMoves:
        return "Out of moves";
    case rules::LossCause::Spikes:
        return "Hit by the spikes";
    case rules::LossCause::BlownUp:
        return "Blown up by a trap";
    case rules::LossCause::Spun:
        return "Spun round by a trap";
    case rules::LossCause::None:
        break;
    }
    // None breaks out of the switch to here; whichever the path, the result points to a string
    // literal, so nobody frees it.
    return "";
}
