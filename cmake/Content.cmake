# Build-time content: pictures, atlases, font, string file (and sounds when Sounds.cmake is present).
#
# Everything lands in ${CMAKE_BINARY_DIR}/content/ (what the game loads at run time):
#   pictures/<name>.png   plain pictures and atlas pictures
#   boot/<name>.png       the boot screen's own pictures
#   atlases/<xml>.xml     atlas frame lists
#   font/                 NanumGothicBold.ttf and resource_kr.xml
#   sound/                added by Sounds.cmake
# It also sets CONTENT_FRAME_TABLE, a generated C++ source naming the frames of every atlas.
# Intermediate files (placeholder SVGs, combined atlas SVGs, per-row stamp files) go to
# ${CMAKE_BINARY_DIR}/content-work/.
#
# One build step per picture and per atlas, so they rasterise in parallel and an edited SVG
# rebuilds only its own PNG. assets/manifest.tsv is read at configure time; editing it (or adding
# or removing an SVG) re-runs the configure step, and only the rows that changed rebuild.
#
# Include after project() and include(CTest).

include_guard(GLOBAL)

get_filename_component(CONTENT_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CONTENT_DIR "${CMAKE_BINARY_DIR}/content")
set(CONTENT_WORK_DIR "${CMAKE_BINARY_DIR}/content-work")
set(CONTENT_TOOLS_DIR "${CONTENT_SOURCE_DIR}/tools/content")
set(CONTENT_MANIFEST "${CONTENT_SOURCE_DIR}/assets/manifest.tsv")

find_program(CONTENT_RSVG_CONVERT rsvg-convert)
if(NOT CONTENT_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: the pictures are rasterised with it. "
                      "Install it with: sudo apt-get install librsvg2-bin")
endif()
# The tools use the standard library only; the system interpreter is preferred because it starts
# much faster than a version-manager shim, and the build starts it once per picture.
find_program(CONTENT_PYTHON NAMES python3 HINTS /usr/bin)
if(NOT CONTENT_PYTHON)
  message(FATAL_ERROR "python3 not found: the content tools need it. Install it with: sudo apt-get install python3")
endif()
set(CONTENT_FONT_FILE "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"
    CACHE FILEPATH "The game's embedded bold font")
if(NOT EXISTS "${CONTENT_FONT_FILE}")
  message(FATAL_ERROR "The game font ${CONTENT_FONT_FILE} is missing. Install it with: sudo apt-get install fonts-nanum")
endif()

set(_content_tool_deps "${CONTENT_TOOLS_DIR}/atlaslib.py")

# --- build steps, called from the generated plan -------------------------------------------------

function(_content_drawn name src stamp out)
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CONTENT_PYTHON}" "${CONTENT_TOOLS_DIR}/raster.py"
            --stamp "${stamp}" --svg "${src}" --png "${out}" --rsvg "${CONTENT_RSVG_CONVERT}"
    DEPENDS "${src}" "${stamp}" "${CONTENT_TOOLS_DIR}/raster.py" ${_content_tool_deps}
    COMMENT "Rasterising ${name}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY GAME_CONTENT_OUTPUTS "${out}")
endfunction()

function(_content_placeholder name stamp gen out)
  add_custom_command(
    OUTPUT "${out}"
    BYPRODUCTS "${gen}"
    COMMAND "${CONTENT_PYTHON}" "${CONTENT_TOOLS_DIR}/placeholder.py"
            --stamp "${stamp}" --svg "${gen}" --png "${out}" --rsvg "${CONTENT_RSVG_CONVERT}"
    DEPENDS "${stamp}" "${CONTENT_TOOLS_DIR}/placeholder.py" ${_content_tool_deps}
    COMMENT "Placeholder ${name}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY GAME_CONTENT_OUTPUTS "${out}")
endfunction()

function(_content_atlas name frames_dir stamp gen png xml)
  add_custom_command(
    OUTPUT "${png}" "${xml}"
    BYPRODUCTS "${gen}"
    COMMAND "${CONTENT_PYTHON}" "${CONTENT_TOOLS_DIR}/pack_atlas.py"
            --stamp "${stamp}" --frames-dir "${frames_dir}" --svg "${gen}" --png "${png}" --xml "${xml}"
            --rsvg "${CONTENT_RSVG_CONVERT}"
    DEPENDS ${ARGN} "${stamp}" "${CONTENT_TOOLS_DIR}/pack_atlas.py" ${_content_tool_deps}
    COMMENT "Packing atlas ${name}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY GAME_CONTENT_OUTPUTS "${png}" "${xml}")
endfunction()

# --- plan ---------------------------------------------------------------------------------------

# Re-plan when the manifest or the tools change, and when a source SVG appears or disappears.
file(GLOB _content_art CONFIGURE_DEPENDS
     "${CONTENT_SOURCE_DIR}/assets/art/*.svg" "${CONTENT_SOURCE_DIR}/assets/art/boot/*.svg")
file(GLOB_RECURSE _content_frames CONFIGURE_DEPENDS "${CONTENT_SOURCE_DIR}/assets/atlases/*.svg")
file(GLOB _content_strings CONFIGURE_DEPENDS "${CONTENT_SOURCE_DIR}/assets/font/*.xml")
set_property(DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${CONTENT_MANIFEST}" "${CONTENT_TOOLS_DIR}/plan.py" "${CONTENT_TOOLS_DIR}/atlaslib.py")

set(_content_plan "${CONTENT_WORK_DIR}/plan.cmake")
# The frames each atlas is built with, as a C++ table for the game's start-up check (it holds
# every shipped frame list to it). Written with the plan, so a frame SVG added or removed
# re-runs the configure step and the table follows.
set(CONTENT_FRAME_TABLE "${CONTENT_WORK_DIR}/built_frames.cpp")
execute_process(
  COMMAND "${CONTENT_PYTHON}" "${CONTENT_TOOLS_DIR}/plan.py"
          --root "${CONTENT_SOURCE_DIR}" --work "${CONTENT_WORK_DIR}" --content "${CONTENT_DIR}"
          --out "${_content_plan}" --frames-cpp "${CONTENT_FRAME_TABLE}"
  RESULT_VARIABLE _content_rv
  ERROR_VARIABLE _content_err)
if(_content_err)
  message(STATUS "${_content_err}")
endif()
if(NOT _content_rv EQUAL 0)
  message(FATAL_ERROR "The content plan failed (see the lines above): fix assets/manifest.tsv or the art files.")
endif()
include("${_content_plan}")

# --- font and strings ---------------------------------------------------------------------------

set(_content_font_out "${CONTENT_DIR}/font/NanumGothicBold.ttf")
add_custom_command(
  OUTPUT "${_content_font_out}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${CONTENT_FONT_FILE}" "${_content_font_out}"
  DEPENDS "${CONTENT_FONT_FILE}"
  COMMENT "Copying the game font"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY GAME_CONTENT_OUTPUTS "${_content_font_out}")

set(_content_strings_src "${CONTENT_SOURCE_DIR}/assets/font/resource_kr.xml")
if(EXISTS "${_content_strings_src}")
  set(_content_strings_out "${CONTENT_DIR}/font/resource_kr.xml")
  add_custom_command(
    OUTPUT "${_content_strings_out}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${_content_strings_src}" "${_content_strings_out}"
    DEPENDS "${_content_strings_src}"
    COMMENT "Copying the string file"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY GAME_CONTENT_OUTPUTS "${_content_strings_out}")
endif()

# --- sounds -------------------------------------------------------------------------------------
# Sounds.cmake sees CONTENT_DIR, CONTENT_WORK_DIR, CONTENT_SOURCE_DIR and CONTENT_PYTHON. It either
# appends its outputs to the global property GAME_CONTENT_OUTPUTS (or to the variable
# CONTENT_SOUND_OUTPUTS), or makes a target called game_sounds; game_content builds either way.

if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/Sounds.cmake")
  include("${CMAKE_CURRENT_LIST_DIR}/Sounds.cmake")
endif()

get_property(_content_outputs GLOBAL PROPERTY GAME_CONTENT_OUTPUTS)
add_custom_target(game_content ALL DEPENDS ${_content_outputs} ${CONTENT_SOUND_OUTPUTS})
if(TARGET game_sounds)
  add_dependencies(game_content game_sounds)
endif()

install(DIRECTORY "${CONTENT_DIR}/" DESTINATION share/thirty-rooms)

# --- tests --------------------------------------------------------------------------------------

if(BUILD_TESTING)
  add_test(NAME content_manifest
           COMMAND "${CONTENT_PYTHON}" "${CONTENT_TOOLS_DIR}/check_content.py" "${CONTENT_DIR}" "${CONTENT_MANIFEST}")
  add_test(NAME content_tools
           COMMAND "${CONTENT_PYTHON}" -m unittest discover -s "${CONTENT_TOOLS_DIR}" -p "test_*.py")
  set_tests_properties(content_tools PROPERTIES ENVIRONMENT "CONTENT_RSVG_CONVERT=${CONTENT_RSVG_CONVERT}")
  # The tile pictures of rooms 5 and 11 are cut from their boards by hand (make_tiles.py) and
  # committed: they must match their boards, and each board must look finished in one order only.
  add_test(NAME content_tiles_current
           COMMAND "${CONTENT_PYTHON}" "${CONTENT_TOOLS_DIR}/make_tiles.py" --check)
  add_test(NAME content_tile_seams
           COMMAND "${CONTENT_PYTHON}" "${CONTENT_TOOLS_DIR}/check_tile_seams.py" "${CONTENT_DIR}")
endif()
