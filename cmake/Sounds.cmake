# Sounds: the game's music and effects, synthesised at build time.
#
# assets/sound/synth.py renders each sound with sox and encodes it with lame
# into ${CMAKE_BINARY_DIR}/content/sound/<name>.mp3.  One custom command per
# file, so the sounds build in parallel and only the changed ones rebuild.
#
# Provides:
#   GAME_SOUND_FILES   the ten MP3 files (full paths)
#   GAME_SOUND_DIR     the folder they are written to
#   game_sounds        target (part of ALL) that builds them

include_guard(GLOBAL)

find_package(Python3 COMPONENTS Interpreter REQUIRED)

find_program(GAME_SOX_EXECUTABLE sox)
find_program(GAME_LAME_EXECUTABLE lame)
if(NOT GAME_SOX_EXECUTABLE)
  message(FATAL_ERROR
    "sox was not found; it is needed to synthesise the game's sounds.\n"
    "Install it (Debian: apt-get install sox libsox-fmt-mp3) or set GAME_SOX_EXECUTABLE.")
endif()
if(NOT GAME_LAME_EXECUTABLE)
  message(FATAL_ERROR
    "lame was not found; it is needed to encode the game's sounds as MP3.\n"
    "Install it (Debian: apt-get install lame) or set GAME_LAME_EXECUTABLE.")
endif()
# the build decodes each MP3 it writes to check its level, so sox must read MP3
execute_process(COMMAND "${GAME_SOX_EXECUTABLE}" -h
                OUTPUT_VARIABLE _game_sox_help ERROR_QUIET)
if(NOT _game_sox_help MATCHES "AUDIO FILE FORMATS:[^\n]* mp3")
  message(FATAL_ERROR
    "${GAME_SOX_EXECUTABLE} has no MP3 support; it is needed to check the game's sounds.\n"
    "Install it (Debian: apt-get install libsox-fmt-mp3).")
endif()
unset(_game_sox_help)

set(GAME_SOUND_SRC_DIR "${CMAKE_CURRENT_LIST_DIR}/../assets/sound")
get_filename_component(GAME_SOUND_SRC_DIR "${GAME_SOUND_SRC_DIR}" ABSOLUTE)
set(GAME_SOUND_DIR "${CMAKE_BINARY_DIR}/content/sound")

set(_game_sound_scripts
  "${GAME_SOUND_SRC_DIR}/synth.py"
  "${GAME_SOUND_SRC_DIR}/soundkit.py"
  "${GAME_SOUND_SRC_DIR}/instruments.py"
  "${GAME_SOUND_SRC_DIR}/music.py"
  "${GAME_SOUND_SRC_DIR}/effects.py")

set(_game_sound_names
  bgm_title bgm_stage2 bgm_die
  sound_door sound_door2 sound_ha sound_btn sound_next sound_key sound_knock)

set(GAME_SOUND_FILES "")
foreach(_name IN LISTS _game_sound_names)
  set(_out "${GAME_SOUND_DIR}/${_name}.mp3")
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND "${Python3_EXECUTABLE}" "${GAME_SOUND_SRC_DIR}/synth.py"
            --sox "${GAME_SOX_EXECUTABLE}" --lame "${GAME_LAME_EXECUTABLE}"
            "${GAME_SOUND_DIR}" ${_name}
    DEPENDS ${_game_sound_scripts}
    COMMENT "Synthesising sound/${_name}.mp3"
    VERBATIM)
  list(APPEND GAME_SOUND_FILES "${_out}")
endforeach()

add_custom_target(game_sounds ALL DEPENDS ${GAME_SOUND_FILES})

unset(_out)
unset(_name)
unset(_game_sound_names)
