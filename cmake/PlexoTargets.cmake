# Helpers shared by every folder: one library per folder, sources found by glob so that
# adding a file needs no edit here. Files named *_main.cpp are entry points, never part
# of a library.

# Workbench targets hold text as Windows-1252 bytes: literals are compiled to that charset
# and Qt may not convert char* text implicitly.
function(plexo_workbench_flags target)
  target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP1252)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
endfunction()

# plexo_library(NAME DIR [DEPS ...]): a static library from DIR/*.cpp, headers included as
# "folder/file.h" from the folder's parent. An empty folder yields an interface library.
function(plexo_library name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  list(FILTER srcs EXCLUDE REGEX "_main\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${ARGN})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    set(scope INTERFACE)
  endif()
  set(${name}_SCOPE ${scope} PARENT_SCOPE)
endfunction()

# plexo_gtest(NAME DIR LIBS...): one test executable from DIR/*_test.cpp.
function(plexo_gtest name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/tools/test_environment.cpp)
  target_compile_definitions(${name} PRIVATE PLEXO_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PLEXO_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
