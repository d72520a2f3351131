# Small helpers shared by every folder's CMakeLists.txt.

# KV_STRICT: the strict warning set, every warning an error, on our own targets only (third-party
# headers come in as system headers and are not checked). CI's plain build turns it on.
option(KV_STRICT "Build our own targets with the strict warning set, as errors" OFF)

# The warning options of one of our own targets: -Wall -Wextra, or the strict set under KV_STRICT.
function(kv_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KV_STRICT)
    target_compile_options(${target} PRIVATE -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
                           -Woverloaded-virtual -Wnull-dereference -Werror)
  endif()
endfunction()

# Warnings and sanitizers for one of our own targets.
function(kv_target_defaults target)
  kv_target_warnings(${target})
  if(KV_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=${KV_SANITIZE} -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=${KV_SANITIZE})
  endif()
endfunction()

# kv_headers(<target> <PUBLIC|PRIVATE|INTERFACE> [DIRS <folders...>] [FILES <headers...>]): gives the
# target an include root of its own, <build>/include/<target>, holding links to the headers (*.h) of
# the given folders (not of their sub-folders) and to the given header files, each at its path from
# the project root. Headers are included by that path ("engine/scene/Node.h"), so a target sees its
# own headers and those of the targets it links, and an include of any other folder does not
# compile. Links left from headers that are gone are removed.
function(kv_headers target visibility)
  cmake_parse_arguments(ARG "" "" "DIRS;FILES" ${ARGN})
  set(headers ${ARG_FILES})
  foreach(dir ${ARG_DIRS})
    if(NOT IS_ABSOLUTE ${dir})
      set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    endif()
    if(NOT IS_DIRECTORY ${dir})
      message(FATAL_ERROR "${target}: no folder ${dir}")
    endif()
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND headers ${found})
  endforeach()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(links)
  foreach(header ${headers})
    if(NOT IS_ABSOLUTE ${header})
      set(header ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${header})
    set(link ${root}/${rel})
    list(APPEND links ${link})
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} old)
      if(old STREQUAL header)
        continue()
      endif()
      file(REMOVE ${link})
    endif()
    get_filename_component(link_dir ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${link_dir})
    file(CREATE_LINK ${header} ${link} SYMBOLIC)
  endforeach()
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/*)
  foreach(link ${present})
    if(NOT link IN_LIST links)
      file(REMOVE ${link})
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${root})
  target_include_directories(${target} ${visibility} ${root})
endfunction()

# kv_module(NAME <target> [DIRS <folders...>] [DEPS <targets...>] [PRIVATE_DEPS ...]): a static
# library of every .cpp directly in the given folders (default: the current one; not
# recursive). Its headers are included as "engine/scene/Node.h" or "Classes/cards/PokerCard.h"
# (kv_headers): by itself, by what links it, and by nothing else.
function(kv_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources)
  set(dirs)
  foreach(dir ${ARG_DIRS})
    if(NOT IS_ABSOLUTE ${dir})
      set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    endif()
    list(APPEND dirs ${dir})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    add_library(${name} INTERFACE)
    kv_headers(${name} INTERFACE DIRS ${dirs})
    if(ARG_DEPS)
      target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    return()
  endif()
  add_library(${name} STATIC ${sources})
  kv_headers(${name} PUBLIC DIRS ${dirs})
  target_compile_definitions(${name} PUBLIC KV_VERSION="${PROJECT_VERSION}")
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  kv_target_defaults(${name})
endfunction()

# kv_test(NAME <target> [LIBS <targets...>]): a GoogleTest program of every .cpp in the
# current folder, registered with CTest test by test. It sees its own folder's headers and those
# of what it links.
function(kv_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  kv_headers(${name} PRIVATE DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  kv_target_defaults(${name})
  target_compile_definitions(${name} PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KV_BINARY_DIR="${CMAKE_BINARY_DIR}"
                             KV_TOOL_DIR="${KV_TOOL_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# Where the tests find the programs they start themselves (the game, the census, the analyser):
# the build's bin/ natively; in a cross build, emulated/, which holds for each of them a
# launcher that runs the target's program under the emulator (kv_emulated_launcher).
if(CMAKE_CROSSCOMPILING)
  set(KV_TOOL_DIR ${CMAKE_BINARY_DIR}/emulated)
  # The build-time tools of a cross build come from a native build (cmake/KvCrossToolchain.cmake
  # sets it for the ARM builds; other toolchains get the same default).
  set(KV_HOST_TOOLS_DIR ${PROJECT_SOURCE_DIR}/build/bin CACHE PATH "Native build tools (baker, kestravane-analyze)")
else()
  set(KV_TOOL_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endif()

# kv_emulated_launcher(<executable target>): in a cross build, ${KV_TOOL_DIR}/<output name>, a
# shell script that runs the target's executable under CMAKE_CROSSCOMPILING_EMULATOR with the
# same arguments. Nothing natively.
function(kv_emulated_launcher target)
  if(NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  set(runner "")
  foreach(word ${CMAKE_CROSSCOMPILING_EMULATOR})
    string(APPEND runner "\"${word}\" ")
  endforeach()
  file(GENERATE OUTPUT ${KV_TOOL_DIR}/$<TARGET_FILE_NAME:${target}>
       CONTENT "#!/bin/sh\nexec ${runner}\"$<TARGET_FILE:${target}>\" \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
endfunction()
