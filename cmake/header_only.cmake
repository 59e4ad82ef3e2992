# fast_float used header-only, by the builds for another machine
# (the browser's, the Windows one): its headers are copied from this
# machine's packages so that no other header of the machine reaches the
# cross compiler.
function(keno_header_only_libraries)
  foreach(lib fast_float)
    if(NOT EXISTS /usr/include/${lib})
      message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/install-deps")
    endif()
  endforeach()
  file(COPY /usr/include/fast_float DESTINATION ${CMAKE_BINARY_DIR}/header-only)
  target_include_directories(keno_runtime SYSTEM PRIVATE ${CMAKE_BINARY_DIR}/header-only)
endfunction()
