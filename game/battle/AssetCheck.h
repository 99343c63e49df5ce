#pragma once
// Everything the content check (cagebreak --check-assets) reports about the asset folder in use:
// the tables and every level's map through the rules' check (checkTableContent), every level's
// layout through the view's check (checkLevelLayouts), and every figure, effect and sound a level
// plays (checkPlayedAssets). One line per fault; none when the content is sound.
#include <string>
#include <vector>

std::vector<std::string> checkContent();
