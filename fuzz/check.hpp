#pragma once
// Files held in memory, for the fuzz targets: no disk between them and the
// code under test.
#include <cstdio>
#include <cstdlib>

#include "runtime/memory_storage.hpp"

namespace fuzz {

// The same files in memory as the tests use.
using rt::MemoryStorage;

// Stops the run with a report libFuzzer keeps, when a property fails.
#define FUZZ_CHECK(cond)                                                                     \
    do {                                                                                     \
        if (!(cond)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

}  // namespace fuzz
