// The CSV reader and the list-cell splitter on arbitrary bytes.
#include "fuzz/FuzzSupport.h"
#include "game/data/CVSRow.h"
#include "game/util/CTools.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in{std::string(fuzz::text(data, size))};
    CVSRow row;
    while (row.readNextRow(in))
        for (std::size_t i = 0; i <= row.size(); ++i)
            CTools::getInstance()->StringSplit1(row[i], "|");
    return 0;
}
