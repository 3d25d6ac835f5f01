# The files the program finds in its program folder besides the
# dictionaries: the sample pages and the help page, copied next to the
# executables.
file(GLOB _sample_pages CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/sample/*")
set(_program_files)
foreach(_page ${_sample_pages})
  get_filename_component(_name "${_page}" NAME)
  set(_out "${CMAKE_BINARY_DIR}/sample/${_name}")
  add_custom_command(OUTPUT "${_out}"
    COMMAND ${CMAKE_COMMAND} -E copy "${_page}" "${_out}"
    DEPENDS "${_page}" VERBATIM)
  list(APPEND _program_files "${_out}")
endforeach()
set(_help "${CMAKE_BINARY_DIR}/trans.html")
add_custom_command(OUTPUT "${_help}"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/data/help/trans.html" "${_help}"
  DEPENDS "${CMAKE_SOURCE_DIR}/data/help/trans.html" VERBATIM)
list(APPEND _program_files "${_help}")
add_custom_target(velquor_program_files ALL DEPENDS ${_program_files})
