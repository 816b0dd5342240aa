# Every outside library comes from Debian's packages (tools/run and tools/test install them).
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(pugixml REQUIRED)
# The program's command line (header-only).
find_package(CLI11 REQUIRED)
# The window front end (platform/render): SDL2 for the window and input, OpenGL through glvnd's
# libOpenGL, EGL for off-screen drawing without a display.
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
if(RV_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(RV_BUILD_TESTS OR RV_BUILD_BENCH)
  # Loopback HTTP servers inside tests and benchmarks only.
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(RV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
