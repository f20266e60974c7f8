# Precompiled headers: the standard library, nlohmann/json, fmt, GoogleTest and the engine and
# client headers nearly every file reads are parsed (and their templates instantiated) once per
# family of targets instead of once per file. A family shares one header, so its targets'
# compile flags must match the owner's: a target may add definitions of its own, never lack one
# of the owner's.
#
# Off by default under ccache: a precompiled header holds the absolute paths of its build
# folder and sources, so a cache shared between worktrees would no longer hit across them.
# Turned on under ccache, rebuilds in the same folder still hit.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(casino_pch_default OFF)
else()
  set(casino_pch_default ON)
endif()
option(CASINO_PCH "Precompiled headers for the common headers" ${casino_pch_default})
if(NOT CASINO_PCH)
  return()
endif()

set(casino_pch_common
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <deque> <functional> <limits> <map>
    <memory> <optional> <random> <set> <span> <string> <string_view> <type_traits>
    <unordered_map> <unordered_set> <utility> <variant> <vector> <nlohmann/json.hpp>)
set(casino_pch_engine
    ${casino_pch_common} <fmt/format.h> "${CMAKE_SOURCE_DIR}/engine/Json.h"
    "${CMAKE_SOURCE_DIR}/engine/Log.h" "${CMAKE_SOURCE_DIR}/engine/GameObject.h"
    "${CMAKE_SOURCE_DIR}/engine/Engine.h")
set(casino_pch_client
    ${casino_pch_engine} "${CMAKE_SOURCE_DIR}/client/core/WebRequest.h"
    "${CMAKE_SOURCE_DIR}/client/core/ApiView.h" "${CMAKE_SOURCE_DIR}/client/core/Classes.h"
    "${CMAKE_SOURCE_DIR}/client/bonus/frame/BonusKit.h")
set(casino_pch_targets)

function(casino_pch owner)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;USERS")
  if(NOT TARGET ${owner})
    return()
  endif()
  target_precompile_headers(${owner} PRIVATE ${arg_HEADERS})
  # ccache can reuse results built with a precompiled header only when Clang leaves the
  # headers' file times out of it.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${owner} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  set(targets ${owner})
  foreach(target ${arg_USERS})
    if(TARGET ${target})
      target_precompile_headers(${target} REUSE_FROM ${owner})
      list(APPEND targets ${target})
    endif()
  endforeach()
  set(casino_pch_targets ${casino_pch_targets} ${targets} PARENT_SCOPE)
endfunction()

get_directory_property(casino_fuzz_targets DIRECTORY fuzz DEFINITION CASINO_FUZZ_TARGETS)
list(TRANSFORM casino_fuzz_targets PREPEND replay_ OUTPUT_VARIABLE casino_replays)
list(TRANSFORM casino_fuzz_targets PREPEND fuzz_ OUTPUT_VARIABLE casino_fuzzers)

# Programs of one or two small files load the engine's header, the smaller one.
casino_pch(engine HEADERS ${casino_pch_engine}
           USERS engine_bench slot_bench chat_bench net_bench render_bench ${casino_replays}
                 ${casino_fuzzers})
casino_pch(client HEADERS ${casino_pch_client} USERS app_lib casino-client)
casino_pch(engine_tests HEADERS ${casino_pch_engine} <gtest/gtest.h> <httplib.h>
           USERS devserver_tests)
casino_pch(client_tests
           HEADERS ${casino_pch_client} <gtest/gtest.h> <httplib.h>
                   "${CMAKE_SOURCE_DIR}/tests/support/ClientTestKit.h"
           USERS app_tests)
# The game server speaks JSON of its own and never reads engine or client headers.
casino_pch(devserver_lib HEADERS ${casino_pch_common} "${CMAKE_SOURCE_DIR}/devserver/Reply.h"
           USERS casino-devserver)

# ccache reuses those results only when it also ignores the header's defines and time macros:
# added to the sloppiness it is configured with.
foreach(target ${casino_pch_targets})
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(launcher MATCHES "ccache")
    execute_process(COMMAND ${launcher} --get-config sloppiness OUTPUT_VARIABLE sloppiness
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REPLACE " " "" sloppiness "${sloppiness}")
    string(JOIN "," sloppiness ${sloppiness} pch_defines time_macros)
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
                 ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=${sloppiness} ${launcher})
  endif()
endforeach()
