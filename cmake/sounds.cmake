# The game's sounds, in the order of its sound table: name, kind, source
# (an ABC file, or "-" when keno-sound synthesises the effect alone) and,
# for music, the loop's loudness in LUFS (the effects' are in keno-sound).
# This is the one list of them: the game's names (snd::) and its table's
# rows are written from it (assets/sound_ids.inc, assets/sound_rows.inc).
set(KENO_SOUNDS
  "MenuSelect effect -"
  "Ding effect assets/music/effects/Ding.abc"
  "Dong effect assets/music/effects/Dong.abc"
  "EggCrack effect -"
  "Win effect assets/music/effects/Win.abc"
  "WinJackpot effect assets/music/effects/WinJackpot.abc"
  "Lose effect assets/music/effects/Lose.abc"
  "Ghostly effect -"
  "DiinoRoar effect -"
  "WolfRoar effect -"
  "BackgroundMusic1 music assets/music/BackgroundMusic1.abc -32"
  "BackgroundMusic2 music assets/music/BackgroundMusic2.abc -32")

# The General MIDI sound font of Debian's musescore-general-soundfont-small (MIT).
set(KENO_SOUND_FONT /usr/share/sounds/sf3/MuseScore_General_Lite.sf3 CACHE FILEPATH "General MIDI sound font")
set(KENO_SOUND_DIR ${CMAKE_BINARY_DIR}/assets/sounds)
set(KENO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(KENO_SOUND_TABLE ${KENO_GENERATED_DIR}/assets/sound_lengths.inc)
set(work ${CMAKE_BINARY_DIR}/sound-work)

foreach(prog abc2midi fluidsynth oggenc oggdec ffmpeg)
  find_program(KENO_${prog} ${prog} NO_CMAKE_FIND_ROOT_PATH)
  if(NOT KENO_${prog})
    message(FATAL_ERROR "${prog} is missing: run scripts/install-deps")
  endif()
endforeach()
if(NOT EXISTS ${KENO_SOUND_FONT})
  message(FATAL_ERROR "sound font ${KENO_SOUND_FONT} is missing: run scripts/install-deps")
endif()

# keno-sound runs on the building machine: in a cross build (the browser's)
# it is compiled by the machine's own compiler. It measures loudness with
# Debian's libebur128 (EBU R128).
if(NOT EXISTS /usr/include/ebur128.h)
  message(FATAL_ERROR "libebur128 is missing: run scripts/install-deps")
endif()
if(CMAKE_CROSSCOMPILING)
  find_program(KENO_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(tool ${CMAKE_BINARY_DIR}/host/keno-sound)
  add_custom_command(OUTPUT ${tool}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${KENO_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR} -o ${tool} ${CMAKE_SOURCE_DIR}/tools/sound/keno_sound.cpp -lebur128
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/sound/keno_sound.cpp ${CMAKE_SOURCE_DIR}/tools/sound/loudness.hpp
    COMMENT "Building keno-sound for this machine"
    VERBATIM)
  set(tool_dep ${tool})
else()
  add_executable(keno-sound tools/sound/keno_sound.cpp)
  target_include_directories(keno-sound PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(keno-sound PRIVATE ebur128)
  set(tool $<TARGET_FILE:keno-sound>)
  set(tool_dep keno-sound)
endif()

# Build folders that name one KENO_SOUND_CACHE (the environment's, when set
# at the first configure) make each sound once between them; a sound is
# kept by its sources and these tools' and the sound font's versions.
set(KENO_SOUND_CACHE "$ENV{KENO_SOUND_CACHE}" CACHE PATH "A folder of made sounds shared by build folders (empty: each makes its own)")
set(sound_env)
if(KENO_SOUND_CACHE)
  execute_process(COMMAND dpkg-query -W -f "\${Package}=\${Version} "
                          abcmidi fluidsynth vorbis-tools ffmpeg libebur128-dev musescore-general-soundfont-small
                  OUTPUT_VARIABLE sound_tools RESULT_VARIABLE sound_tools_status ERROR_QUIET)
  if(NOT sound_tools_status EQUAL 0)
    # Not Debian's packages: the tools' own files say which they are.
    set(sound_tools)
    foreach(f ${KENO_abc2midi} ${KENO_fluidsynth} ${KENO_oggenc} ${KENO_oggdec} ${KENO_ffmpeg} ${KENO_SOUND_FONT})
      file(SHA256 ${f} h)
      string(APPEND sound_tools "${h} ")
    endforeach()
  endif()
  string(REGEX REPLACE "[^A-Za-z0-9.=+:~-]+" "_" sound_tools "${sound_tools}")
  set(sound_env ${CMAKE_COMMAND} -E env KENO_SOUND_CACHE=${KENO_SOUND_CACHE} KENO_SOUND_TOOLS=${sound_tools})
endif()

set(infos)
set(files)
foreach(entry ${KENO_SOUNDS})
  separate_arguments(f UNIX_COMMAND "${entry}")
  list(GET f 0 name)
  list(GET f 1 kind)
  list(GET f 2 src)
  set(level "")
  if(kind STREQUAL "music")
    list(GET f 3 level)
  endif()
  set(deps ${tool_dep} ${CMAKE_SOURCE_DIR}/tools/sound/render.sh)
  if(src STREQUAL "-")
    set(src_arg -)
  else()
    set(src_arg ${CMAKE_SOURCE_DIR}/${src})
    list(APPEND deps ${src_arg})
  endif()
  add_custom_command(
    OUTPUT ${KENO_SOUND_DIR}/${name}.ogg ${KENO_SOUND_DIR}/${name}.mp3 ${work}/${name}.info
    COMMAND ${sound_env} bash ${CMAKE_SOURCE_DIR}/tools/sound/render.sh ${tool} ${KENO_SOUND_FONT}
            ${name} ${kind} ${src_arg} ${work} ${KENO_SOUND_DIR} ${level}
    DEPENDS ${deps}
    COMMENT "Making sound ${name}"
    VERBATIM)
  list(APPEND infos ${work}/${name}.info)
  list(APPEND files ${KENO_SOUND_DIR}/${name}.ogg ${KENO_SOUND_DIR}/${name}.mp3)
  list(APPEND KENO_SOUND_NAMES ${name})
  string(APPEND sound_ids "    ${name},\n")
  if(kind STREQUAL "music")
    string(APPEND sound_rows "    {\"${name}\", true},\n")
  else()
    string(APPEND sound_rows "    {\"${name}\", false},\n")
  endif()
endforeach()
# Written only when they change, so that nothing is rebuilt for nothing.
file(CONFIGURE OUTPUT ${KENO_GENERATED_DIR}/assets/sound_ids.inc CONTENT "${sound_ids}")
file(CONFIGURE OUTPUT ${KENO_GENERATED_DIR}/assets/sound_rows.inc CONTENT "${sound_rows}")

add_custom_command(
  OUTPUT ${KENO_SOUND_TABLE} ${KENO_SOUND_DIR}/sounds.json
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KENO_GENERATED_DIR}/assets
  COMMAND ${tool} table ${KENO_SOUND_TABLE} ${KENO_SOUND_DIR}/sounds.json ${infos}
  DEPENDS ${tool_dep} ${infos} ${files}
  COMMENT "Writing the sound table from the built sounds"
  VERBATIM)
add_custom_target(keno_sounds DEPENDS ${KENO_SOUND_TABLE})

configure_file(/usr/share/doc/musescore-general-soundfont-small/copyright
               ${KENO_SOUND_DIR}/LICENSE-MuseScore_General.txt COPYONLY)
