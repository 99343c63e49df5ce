#pragma once

#include "engine/base/Log.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// One loaded table: the records in file order, owned here. A look-up by position outside the
// table gives null and one log line naming the table, so a bad id in the data never reads
// outside it; callers treat null as "nothing there".
template <class Record> class RecordTable {
public:
    explicit RecordTable(std::string file) : file_(std::move(file)) {}

    void add(Record* record) { rows_.emplace_back(record); }

    Record* at(int position) const {
        if (position < 0 || static_cast<std::size_t>(position) >= rows_.size()) {
            engine::log("InfoVector: %s has no row %d (it has %zu rows)", file_.c_str(), position,
                        rows_.size());
            return nullptr;
        }
        return rows_[static_cast<std::size_t>(position)].get();
    }

    std::vector<Record*> all() const {
        std::vector<Record*> out;
        out.reserve(rows_.size());
        for (const auto& row : rows_)
            out.push_back(row.get());
        return out;
    }

    int size() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    void clear() { rows_.clear(); }
    const std::string& file() const { return file_; }

private:
    std::string file_;
    std::vector<std::unique_ptr<Record>> rows_;
};
