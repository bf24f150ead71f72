# Generates every embedded file into the build tree and embeds them.
# The font is a Debian package's TrueType file (SIL OFL), copied under the
# game's font name; pictures and sounds come from the generators in tools/.

if(GLORBOIDZ_PREBUILT_ASSETS)
  set(_generated "")
  foreach(f IN LISTS GLORBOIDZ_EMBED_FILES)
    if(EXISTS ${f})
      list(APPEND _generated ${f})
    endif()
  endforeach()
else()
  find_file(GLORBOIDZ_SOURCE_FONT Play-Bold.ttf
    PATHS /usr/share/fonts/truetype/play /usr/share/fonts/truetype/fonts-play NO_DEFAULT_PATH)
  if(NOT GLORBOIDZ_SOURCE_FONT)
    message(FATAL_ERROR "Play-Bold.ttf not found: install the Debian package fonts-play")
  endif()
  add_custom_command(OUTPUT ${GLORBOIDZ_FONT_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GLORBOIDZ_ASSET_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${GLORBOIDZ_SOURCE_FONT} ${GLORBOIDZ_FONT_FILE}
    DEPENDS ${GLORBOIDZ_SOURCE_FONT}
    COMMENT "Copying the game font")

  set(_generated ${GLORBOIDZ_FONT_FILE})
  if(TARGET artgen)
    add_custom_command(OUTPUT ${GLORBOIDZ_IMAGE_FILES}
      COMMAND artgen ${GLORBOIDZ_ASSET_DIR}/images ${GLORBOIDZ_FONT_FILE}
      DEPENDS artgen ${GLORBOIDZ_FONT_FILE}
      COMMENT "Drawing the pictures")
    list(APPEND _generated ${GLORBOIDZ_IMAGE_FILES})
  endif()
  if(TARGET sfxgen)
    add_custom_command(OUTPUT ${GLORBOIDZ_SOUND_FILES}
      COMMAND sfxgen ${GLORBOIDZ_ASSET_DIR}
      DEPENDS sfxgen
      COMMENT "Synthesising the sounds and the music")
    list(APPEND _generated ${GLORBOIDZ_SOUND_FILES})
  endif()
endif()
add_custom_target(assets DEPENDS ${_generated})

# Embed exactly what is generated. Until both generators exist the table holds
# what is there; GLORBOIDZ_ALL_RESOURCES tells whether all 143 are in.
set(_names "")
set(_files "")
foreach(n f IN ZIP_LISTS GLORBOIDZ_EMBED_NAMES GLORBOIDZ_EMBED_FILES)
  if(f IN_LIST _generated)
    list(APPEND _names ${n})
    list(APPEND _files ${f})
  endif()
endforeach()
list(LENGTH _names _embedded_count)
if(_embedded_count EQUAL 143)
  set(GLORBOIDZ_ALL_RESOURCES ON)
else()
  set(GLORBOIDZ_ALL_RESOURCES OFF)
  message(STATUS "Embedding ${_embedded_count} of 143 resources (generators missing)")
endif()
glorboidz_write_embed_asm(${CMAKE_BINARY_DIR}/embedded_files.S "${_names}" "${_files}")
set_source_files_properties(${CMAKE_BINARY_DIR}/embedded_files.S PROPERTIES OBJECT_DEPENDS "${_generated}")
add_library(glorboidz_embedded OBJECT ${CMAKE_BINARY_DIR}/embedded_files.S)
add_dependencies(glorboidz_embedded assets)
