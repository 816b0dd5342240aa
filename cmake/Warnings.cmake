# Warnings fail the build of the project's own targets. The fuzz build, which compiles the tree
# once more with clang, turns that off: it looks for crashes, not for clang's other opinions.
option(RV_WARNINGS_AS_ERRORS "Fail the build on a compiler warning" ON)

# rv_target_defaults(<target>): the project's compile settings for one of its own targets.
function(rv_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wnull-dereference)
  if(RV_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror
      # GCC 12 reports false "maybe uninitialized" inside the standard library (std::regex,
      # std::function) once sanitizers are on, and at -O3 a false "restrict" overlap inside
      # std::string's append when a literal is added to a string; keep the warnings, do not fail
      # on them.
      $<$<CXX_COMPILER_ID:GNU>:-Wno-error=maybe-uninitialized -Wno-error=restrict>)
  endif()
endfunction()

# rv_library(<name> SOURCES ... DEPS ...): one library target per folder, headers found from the
# repository root ("platform/engine/World.h").
function(rv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  rv_target_defaults(${name})
endfunction()
