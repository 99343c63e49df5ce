#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Table `table` of the asset folder `from`, its data rows repeated to `rows` rows, written under
// the overlay folder `overlay` (for a check or a load of a large table). A table without data rows
// is written with its header alone.
inline void writeGrownTable(const std::filesystem::path& from, const std::filesystem::path& overlay,
                            const std::string& table, std::size_t rows) {
    std::ifstream in(from / table);
    std::string header, line;
    std::getline(in, header);
    std::vector<std::string> data;
    while (std::getline(in, line))
        if (!line.empty())
            data.push_back(line);
    std::filesystem::create_directories((overlay / table).parent_path());
    std::ofstream out(overlay / table);
    out << header << '\n';
    for (std::size_t r = 0; r < rows && !data.empty(); ++r)
        out << data[r % data.size()] << '\n';
}
