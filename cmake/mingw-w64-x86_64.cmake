# Cross-building for 64-bit Windows with Debian's mingw-w64 compilers (the
# POSIX-threads flavour, for std::thread and friends). The libraries come
# from scripts/windows-deps, installed under KENO_WIN_PREFIX.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KENO_WIN_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${KENO_WIN_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KENO_WIN_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KENO_WIN_TRIPLET}-windres)

if(NOT KENO_WIN_PREFIX)
  if(DEFINED ENV{KENO_WIN_PREFIX})
    set(KENO_WIN_PREFIX $ENV{KENO_WIN_PREFIX})
  elseif(DEFINED ENV{KENO_WIN_DEPS})  # scripts/windows-deps's cache elsewhere
    set(KENO_WIN_PREFIX $ENV{KENO_WIN_DEPS}/prefix)
  else()
    get_filename_component(KENO_WIN_PREFIX ${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps/prefix ABSOLUTE)
  endif()
endif()

# Libraries, headers and packages only from the target's prefix; programs
# (rsvg-convert, the sound tools, the host compiler) from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${KENO_WIN_TRIPLET} ${KENO_WIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} ${KENO_WIN_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The compiler's own runtime (libgcc, libstdc++, winpthread) linked in, so
# that every DLL and program imports only system DLLs and each other; code
# nothing calls is left out.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--gc-sections")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--gc-sections")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -Wl,--gc-sections")

# Test discovery and the tests run the programs under wine, in a prefix of
# the build's own, finding the DLLs of the prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
