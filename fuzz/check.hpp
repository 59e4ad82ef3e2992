#pragma once
// The fuzz targets' check of a property. Their files are the runtime's
// memory storage (runtime/memory_storage.hpp), as the tests' are.
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Stops the run with a report libFuzzer keeps, when a property fails.
#define FUZZ_CHECK(cond)                                                                     \
    do {                                                                                     \
        if (!(cond)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

}  // namespace fuzz
