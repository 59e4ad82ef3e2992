# The game for 64-bit Windows (cross-built with cmake/mingw-w64-x86_64.cmake
# on the libraries of scripts/windows-deps): what goes into the zip and the
# installer, and the tests that run under wine.
#
#   keno.exe                      the game (a window program)
#   SDL2.dll SDL2_image.dll       SDL and its image, font and mixer libraries
#   SDL2_ttf.dll SDL2_mixer.dll   (FreeType and HarfBuzz inside SDL2_ttf.dll)
#   assets/                       art, fonts, the desktop's sounds (no MP3s: those are the browser's)
#   licences/                     the licence of every library and runtime inside

include(${CMAKE_SOURCE_DIR}/cmake/header_only.cmake)
keno_header_only_libraries()

# keno-script is a command-line program: a console, standard output.
target_link_options(keno-script PRIVATE -mconsole)

# keno.exe's icon and version, as resources; the icon's pictures are made
# from the window icon's drawing.
enable_language(RC)
set(KENO_WIN_ICO ${CMAKE_BINARY_DIR}/windows/keno.ico)
set(pictures)
set(pngs)
foreach(size 16 24 32 48 64 256)
  set(png ${CMAKE_BINARY_DIR}/windows/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/windows
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/assets/art/icon.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/icon.svg VERBATIM)
  list(APPEND pictures ${size}:${png})
  list(APPEND pngs ${png})
endforeach()
add_custom_command(OUTPUT ${KENO_WIN_ICO}
  COMMAND bash ${CMAKE_SOURCE_DIR}/app/windows/make_ico.sh ${KENO_WIN_ICO} ${pictures}
  DEPENDS ${pngs} ${CMAKE_SOURCE_DIR}/app/windows/make_ico.sh VERBATIM)
configure_file(app/windows/keno.rc.in ${CMAKE_BINARY_DIR}/windows/keno.rc @ONLY)
target_sources(keno PRIVATE ${CMAKE_BINARY_DIR}/windows/keno.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/windows/keno.rc PROPERTIES OBJECT_DEPENDS ${KENO_WIN_ICO})

set(KENO_WIN_NAME keno-${PROJECT_VERSION}-win64)
if(NOT KENO_WIN_OUT)
  set(KENO_WIN_OUT ${CMAKE_BINARY_DIR}/out)
endif()

set(KENO_WIN_DLLS)
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  find_file(KENO_WIN_DLL_${lib} ${lib}.dll PATHS ${KENO_WIN_PREFIX}/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT KENO_WIN_DLL_${lib})
    message(FATAL_ERROR "${lib}.dll is missing in ${KENO_WIN_PREFIX}/bin: run scripts/windows-deps")
  endif()
  list(APPEND KENO_WIN_DLLS ${KENO_WIN_DLL_${lib}})
endforeach()

install(TARGETS keno RUNTIME DESTINATION .)
install(FILES ${KENO_WIN_DLLS} DESTINATION .)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION assets
  PATTERN "*.mp3" EXCLUDE PATTERN "sounds.json" EXCLUDE)
install(DIRECTORY ${KENO_WIN_PREFIX}/licences/ DESTINATION licences)
# The compiler's runtime (libgcc, libstdc++) and mingw-w64's (its C runtime
# start-up, winpthreads) are linked into every program and DLL.
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licences RENAME gcc-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licences RENAME mingw-w64-runtime.txt)

# build/windows/keno-VERSION-win64.zip (one folder of that name inside) and
# the installer keno-VERSION-win64-setup.exe beside it.
find_program(KENO_ZIP zip NO_CMAKE_FIND_ROOT_PATH)
find_program(KENO_MAKENSIS makensis NO_CMAKE_FIND_ROOT_PATH)
if(NOT KENO_ZIP OR NOT KENO_MAKENSIS)
  message(FATAL_ERROR "zip or makensis is missing: run scripts/install-deps windows")
endif()
set(stage ${CMAKE_BINARY_DIR}/stage/${KENO_WIN_NAME})
add_custom_target(keno_windows_package
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/stage
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${stage} --strip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KENO_WIN_OUT}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KENO_WIN_OUT}/${KENO_WIN_NAME}.zip
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/stage ${KENO_ZIP} -9 -q -r -X ${KENO_WIN_OUT}/${KENO_WIN_NAME}.zip ${KENO_WIN_NAME}
  COMMAND ${KENO_MAKENSIS} -V2 -NOCD -DVERSION=${PROJECT_VERSION} -DSTAGE=${stage} -DICON=${KENO_WIN_ICO}
          -DOUTFILE=${KENO_WIN_OUT}/${KENO_WIN_NAME}-setup.exe ${CMAKE_SOURCE_DIR}/app/windows/keno.nsi
  COMMAND stat -c "%n: %s bytes" ${KENO_WIN_OUT}/${KENO_WIN_NAME}.zip ${KENO_WIN_OUT}/${KENO_WIN_NAME}-setup.exe
  DEPENDS keno keno_art ${KENO_WIN_ICO} ${CMAKE_SOURCE_DIR}/app/windows/keno.nsi
  COMMENT "Packing ${KENO_WIN_NAME}.zip and ${KENO_WIN_NAME}-setup.exe in ${KENO_WIN_OUT}"
  VERBATIM)

# The storage and image tests of Windows, run under wine (tests/windows/run.sh).
option(KENO_WIN_TESTS "Build the Windows tests (they run under wine)" ON)
if(KENO_WIN_TESTS)
  find_package(GTest CONFIG REQUIRED)
  add_executable(keno_win32_tests tests/windows/storage_test.cpp tests/windows/image_test.cpp)
  target_link_libraries(keno_win32_tests PRIVATE keno_game keno_win32 keno_headless PkgConfig::SDL2
    GTest::gtest GTest::gtest_main)
  target_link_options(keno_win32_tests PRIVATE -mconsole)
endif()
