# Each layer is one library whose include root holds only the layers it may use, so that
# `#include "game/..."` from engine/ does not compile. The roots are folders of links made at
# configure time: build/include/<layer>/<name> -> <source>/<name>.

set(QUELMAR_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

function(quelmar_include_root layer)
  set(root ${QUELMAR_INCLUDE_ROOT}/${layer})
  file(MAKE_DIRECTORY ${root})
  foreach(visible IN LISTS ARGN)
    if(NOT EXISTS ${root}/${visible})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${visible} ${root}/${visible} SYMBOLIC)
    endif()
  endforeach()
endfunction()

quelmar_include_root(engine engine)
quelmar_include_root(sdk sdk)
quelmar_include_root(game game)
quelmar_include_root(app app)

# Warnings and sanitizers for every target of ours.
add_library(quelmar_options INTERFACE)
target_compile_options(quelmar_options INTERFACE -Wall -Wextra)
if(QUELMAR_WERROR)
  target_compile_options(quelmar_options INTERFACE -Werror)
endif()
if(QUELMAR_SANITIZE)
  target_compile_options(quelmar_options INTERFACE -fsanitize=address,undefined
                                                   -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(quelmar_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(quelmar_options INTERFACE QUELMAR_VERSION="${PROJECT_VERSION}")

# Sources of a layer: every .cpp below its folder, so adding a file needs no CMake edit.
function(quelmar_layer_sources out folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# One GoogleTest program per folder under tests/.
function(quelmar_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main
                                        quelmar_options quelmar_testsupport)
  # One variable per property: a list here would be split at its ';'.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
                                  ENVIRONMENT_MODIFICATION "ALSOFT_DRIVERS=set:null")
endfunction()
