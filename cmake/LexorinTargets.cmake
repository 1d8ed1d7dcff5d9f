# Helpers that keep the per-folder lists short: a folder's units are its .cpp files; files named
# os_*.cpp or win_*.cpp hold Windows code and are built only in the win32 configuration.

# lx_split_sources(PORTABLE WINDOWS DIR): a folder's units split by where they run. Files named
# os_*.cpp or win_*.cpp hold Windows code; every other unit is portable and builds in both
# configurations. WINDOWS is empty outside the win32 configuration.
function(lx_split_sources portable_out windows_out dir)
  file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(portable)
  set(windows)
  foreach(f ${all})
    get_filename_component(name ${f} NAME)
    if(name MATCHES "^(os|win)_")
      if(LX_WINDOWS)
        list(APPEND windows ${f})
      endif()
    else()
      list(APPEND portable ${f})
    endif()
  endforeach()
  set(${portable_out} ${portable} PARENT_SCOPE)
  set(${windows_out} ${windows} PARENT_SCOPE)
endfunction()

# lx_folder_sources(OUT DIR): every unit of a folder that builds in this configuration.
function(lx_folder_sources out dir)
  lx_split_sources(portable windows ${dir})
  set(${out} ${portable} ${windows} PARENT_SCOPE)
endfunction()

# lx_test(NAME DIR LIBS...): one GoogleTest program per test folder. Results go to an XML file
# that ./run test sums up; under Wine the emulator wrapper runs it.
function(lx_test name dir)
  lx_folder_sources(srcs ${dir})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} ${LX_GTEST_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # Under Wine, drive Z: maps to the Unix root; a bare Unix path would land on drive C:.
  if(LX_WINDOWS)
    set(drive "Z:")
  else()
    set(drive "")
  endif()
  target_compile_definitions(${name} PRIVATE LX_SOURCE_DIR="${drive}${CMAKE_SOURCE_DIR}"
    LX_FIXTURE_DIR="${drive}${CMAKE_SOURCE_DIR}/tests/fixtures"
    LX_BUILD_DIR="${drive}${CMAKE_BINARY_DIR}")
  set(xml ${drive}${CMAKE_BINARY_DIR}/test-results/${name}.xml)
  add_test(NAME ${name} COMMAND ${name} --gtest_output=xml:${xml})
  set_tests_properties(${name} PROPERTIES LABELS gtest TIMEOUT 900)
endfunction()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-scratch)

# lx_library_beside(TARGET LIBRARY): a copy of the shared library LIBRARY (LIBRARY.dll) in the
# folder of TARGET's program, kept up to date: such programs load it from their own folder, as a
# host program does.
function(lx_library_beside target library)
  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  set(copy ${dir}/${library}.dll)
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${library}> ${copy}
    DEPENDS ${library}
    VERBATIM)
  add_custom_target(${target}_${library} DEPENDS ${copy})
  add_dependencies(${target} ${target}_${library})
endfunction()

