#pragma once
// Files held in memory, for the fuzz targets: no disk between them and the
// code under test.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "runtime/storage.hpp"

namespace fuzz {

class MemoryStorage final : public rt::Storage {
public:
    std::map<std::string, std::string, std::less<>> files;
    int writes = 0;
    Read read(std::string_view name, std::string& out) override {
        const auto it = files.find(name);
        if (it == files.end()) return Read::Missing;
        out = it->second;
        return Read::Ok;
    }
    bool write(std::string_view name, std::string_view data) override {
        files[std::string(name)] = data;
        ++writes;
        return true;
    }
};

// Stops the run with a report libFuzzer keeps, when a property fails.
#define FUZZ_CHECK(cond)                                                                     \
    do {                                                                                     \
        if (!(cond)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

}  // namespace fuzz
