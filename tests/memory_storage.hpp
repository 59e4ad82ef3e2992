#pragma once
// The tests and the benchmarks keep their files in the runtime's memory storage.
#include "runtime/memory_storage.hpp"
