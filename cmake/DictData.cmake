# Stored dictionary files are built from their readable sources, never
# committed.  A source is named after the file it becomes plus ".txt":
#
#   data/esppol.sg.txt                       -> <build>/esppol.sg
#   tests/data/dictionaries/esp-search.sg.txt -> <build>/tests/data/dictionaries/esp-search.sg
#
# The last extension of the stored name gives the scramble kind (.sg 1,
# .so 2, .su 3, every other dictionary extension 4); the first three letters
# give the language whose collation sorts it (esp Spanish, pol Polish).
# data/ sources go next to the executables, where the program looks for its
# data; tests/data/ sources keep their folders under <build>/tests/data.
#
# The dictionaries converted from open data (data/open/, tools/opendata)
# are no files of their own: data/open/NAME.txt joins data/NAME.txt in the
# stored NAME, the hand-written entry winning over the open one of the same
# headword.

set(VELQUOR_DICTIONARY_EXTENSIONS sg so su sp skl skp skt szd snt sdt str sk)

function(velquor_dictionary_data target source_root output_root)
  set(_open_root "${ARGV3}")
  set(_outputs)
  set(_sources)
  foreach(_ext ${VELQUOR_DICTIONARY_EXTENSIONS})
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS "${source_root}/*.${_ext}.txt")
    if(_open_root)
      list(FILTER _found EXCLUDE REGEX "^${_open_root}/")
    endif()
    list(APPEND _sources ${_found})
  endforeach()
  foreach(_source ${_sources})
    file(RELATIVE_PATH _relative "${source_root}" "${_source}")
    string(REGEX REPLACE "\\.txt$" "" _stored_relative "${_relative}")
    get_filename_component(_stored_name "${_stored_relative}" NAME)
    string(REGEX MATCH "[^.]+$" _ext "${_stored_name}")
    if(_ext STREQUAL "sg")
      set(_kind 1)
    elseif(_ext STREQUAL "so")
      set(_kind 2)
    elseif(_ext STREQUAL "su")
      set(_kind 3)
    else()
      set(_kind 4)
    endif()
    string(SUBSTRING "${_stored_name}" 0 3 _prefix)
    if(_prefix STREQUAL "esp")
      set(_lang es)
    elseif(_prefix STREQUAL "pol")
      set(_lang pl)
    else()
      message(FATAL_ERROR "${_source}: a dictionary source name begins with esp or pol")
    endif()
    set(_output "${output_root}/${_stored_relative}")
    get_filename_component(_output_dir "${_output}" DIRECTORY)
    set(_inputs "${_source}")
    if(_open_root AND EXISTS "${_open_root}/${_relative}")
      list(APPEND _inputs "${_open_root}/${_relative}")
    endif()
    add_custom_command(
      OUTPUT "${_output}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${_output_dir}"
      COMMAND dictbuild encode --kind ${_kind} --lang ${_lang} ${_inputs} "${_output}"
      DEPENDS ${_inputs} dictbuild
      COMMENT "Building dictionary ${_stored_relative}"
      VERBATIM)
    list(APPEND _outputs "${_output}")
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${_outputs})
endfunction()

velquor_dictionary_data(velquor_data "${CMAKE_SOURCE_DIR}/data" "${CMAKE_BINARY_DIR}" "${CMAKE_SOURCE_DIR}/data/open")
velquor_dictionary_data(velquor_test_data "${CMAKE_SOURCE_DIR}/tests/data" "${CMAKE_BINARY_DIR}/tests/data")
