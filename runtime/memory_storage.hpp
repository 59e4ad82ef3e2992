#pragma once
// Files held in memory by name: the throwaway files of a headless launch, and
// the files of the tests, the fuzz targets and the benchmarks. Every read can
// be made to fail (`unreadable`) or every write refused (`refuse`), and the
// writes are counted.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "runtime/storage.hpp"

namespace rt {

class MemoryStorage final : public Storage {
public:
    std::map<std::string, std::string, std::less<>> files;
    bool unreadable = false, refuse = false;
    int writes = 0;

    // The file of that name, made empty when there is none.
    std::string& file(std::string_view name = "savedata.ini") { return files[std::string(name)]; }

    Read read(std::string_view name, std::string& out) override {
        if (unreadable) return Read::Failed;
        const auto it = files.find(name);
        if (it == files.end()) return Read::Missing;
        out = it->second;
        return Read::Ok;
    }
    bool write(std::string_view name, std::string_view data) override {
        ++writes;
        if (refuse) return false;
        files[std::string(name)] = data;
        return true;
    }
};

}  // namespace rt
