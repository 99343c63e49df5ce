#pragma once

#include <ostream>
#include <string>

// `cagebreak --check-assets`: checks the tables of the asset folder, prints one line per
// violation and returns the exit status: 0 when the content is sound, 1 when it is not, 2 when
// there is no such folder.
int runAssetCheck(const std::string& assetFolder, std::ostream& out, std::ostream& err);
