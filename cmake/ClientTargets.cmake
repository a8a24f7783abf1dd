# Client libraries: one static library per top-level folder, its sources
# gathered by glob, so adding a file needs no edit here. The folders' layers
# (lowest first, peers on one line) come from scripts/layers.txt; a folder
# with a CMakeLists.txt of its own (the engine's, the PDF library's) builds
# itself.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/layers.txt)
file(STRINGS ${CMAKE_SOURCE_DIR}/scripts/layers.txt _szk_layer_lines REGEX "^[^#]")
set(SZK_CLIENT_LAYERS)
foreach(_line ${_szk_layer_lines})
  string(STRIP "${_line}" _line)
  string(REPLACE " " ";" _folders "${_line}")
  list(FILTER _folders EXCLUDE REGEX "^$")
  set(_own)
  foreach(_d ${_folders})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${_d}/CMakeLists.txt)
      list(APPEND _own ${_d})
    endif()
  endforeach()
  if(_own)
    list(JOIN _own "," _layer)
    list(APPEND SZK_CLIENT_LAYERS "${_layer}")
  endif()
endforeach()

# Files that hold a program's main() and stay out of the libraries.
set(SZK_PROGRAM_MAIN ${CMAKE_SOURCE_DIR}/shell/MyAppMain.cpp)

# Common settings of every client target.
add_library(szk_flags INTERFACE)
target_include_directories(szk_flags INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_compile_options(szk_flags INTERFACE ${wxWidgets_CXX_FLAGS} -Wall -Wextra -Wno-unused-parameter)
# A section per function, so that the program's link can put the code run at
# start together (see szk_add_program).
target_compile_options(szk_flags INTERFACE -ffunction-sections)
# The unity files include the sources by absolute paths, which the toolkit's
# log and assert macros would carry into the code as __FILE__. Named from the
# build folder instead (as the compiler cache names them outside a unity
# build; tests find scripts/ by it), a clone in another folder reuses the cache.
file(RELATIVE_PATH _szk_root_from_build ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
if(_szk_root_from_build)
  string(APPEND _szk_root_from_build "/")
endif()
target_compile_options(szk_flags INTERFACE -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=${_szk_root_from_build})
target_compile_definitions(szk_flags INTERFACE ${wxWidgets_DEFINITIONS})
target_include_directories(szk_flags SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_link_libraries(szk_flags INTERFACE ${wxWidgets_LIBRARIES} SQLite::SQLite3 PkgConfig::NETTLE)
# The update packages' signature library is opened at their first check
# (UpdatePackage): only its headers here.
target_include_directories(szk_flags SYSTEM INTERFACE ${HOGWEED_INCLUDE_DIRS})

# Barcodes in process (libzint), GTK printing to PDF for the report writer and
# the printers' enumeration before a print. The barcode library is opened at
# the first barcode made (ReportBarcode), by the name its file carries
# (generated/ZintLibrary.h): only its headers here.
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
find_library(ZINT_LIBRARY zint REQUIRED)
execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${ZINT_LIBRARY} OUTPUT_VARIABLE _zint_headers
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "SONAME +([^\n ]+)" _zint_soname "${_zint_headers}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "No SONAME in ${ZINT_LIBRARY}")
endif()
set(SZK_ZINT_SONAME ${CMAKE_MATCH_1})
configure_file(${CMAKE_SOURCE_DIR}/cmake/ZintLibrary.h.in ${CMAKE_BINARY_DIR}/generated/ZintLibrary.h @ONLY)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0 gtk+-unix-print-3.0)
target_include_directories(szk_flags SYSTEM INTERFACE ${ZINT_INCLUDE_DIR})
target_link_libraries(szk_flags INTERFACE PkgConfig::GTK3 ${CMAKE_DL_LIBS})
# Table borders filled straight through the display server's render extension.
pkg_check_modules(XRENDER REQUIRED IMPORTED_TARGET xrender)
target_link_libraries(szk_flags INTERFACE PkgConfig::XRENDER)
# The SIO file of the state system, read and written in memory.
pkg_check_modules(PUGIXML_CLIENT REQUIRED IMPORTED_TARGET pugixml)
target_link_libraries(szk_flags INTERFACE PkgConfig::PUGIXML_CLIENT)
# The SIO file read in parts, in the encoding it declares.
pkg_check_modules(EXPAT_CLIENT REQUIRED IMPORTED_TARGET expat)
target_link_libraries(szk_flags INTERFACE PkgConfig::EXPAT_CLIENT)

# Where the built engine library lands, known to tests and benchmarks through
# a header (keeps compile flags equal for the shared PCH). The paths are in
# one generated object of their own: the sources that include the header,
# unity objects among them, stay the same in a clone in another folder.
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildPaths.h.in ${CMAKE_BINARY_DIR}/generated/BuildPaths.h COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildPaths.cpp.in ${CMAKE_BINARY_DIR}/generated/BuildPaths.cpp @ONLY)
add_library(szk_build_paths STATIC ${CMAKE_BINARY_DIR}/generated/BuildPaths.cpp)
target_include_directories(szk_build_paths PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(szk_flags INTERFACE szk_build_paths)
# The program's version ("O programie") from the project's.
configure_file(${CMAKE_SOURCE_DIR}/cmake/ProgramVersion.h.in ${CMAKE_BINARY_DIR}/generated/ProgramVersion.h @ONLY)

# One precompiled header of the toolkit's headers, reused by every client target.
add_library(szk_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(szk_pch PUBLIC szk_flags)
# Named as it stands (found through the source root on the include path), so
# that no absolute path of the checkout reaches the compiler's input and a
# clone in another folder reuses the compiler cache.
target_precompile_headers(szk_pch PRIVATE [["cmake/pch.h"]])

# A source's own helpers live in namespace SZK_LOCAL inside its anonymous
# namespace and are called as SZK_LOCAL::Name. The unity build defines
# SZK_LOCAL per source (from its path below the source root), so helpers of
# sources built together never clash; without it every source has the same.
if(NOT SZK_UNITY)
  target_compile_definitions(szk_flags INTERFACE SZK_LOCAL=file_local)
endif()

function(szk_use_pch target)
  target_precompile_headers(${target} REUSE_FROM szk_pch)
  if(SZK_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12
                                               UNITY_BUILD_UNIQUE_ID SZK_LOCAL)
  endif()
endfunction()

function(szk_add_client_libraries)
  # Each library links the libraries of the layers below it, so the linker
  # meets every folder before the folders it uses.
  set(_libs)
  set(_below)
  foreach(_layer ${SZK_CLIENT_LAYERS})
    string(REPLACE "," ";" _folders "${_layer}")
    set(_here)
    foreach(_d ${_folders})
      file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_d}/*.cpp)
      list(REMOVE_ITEM _srcs ${SZK_PROGRAM_MAIN})
      # Fuzz targets build on their own.
      list(FILTER _srcs EXCLUDE REGEX "/fuzz/")
      if(_srcs)
        add_library(szk_${_d} STATIC ${_srcs})
        target_link_libraries(szk_${_d} PUBLIC ${_below} szk_flags)
        szk_use_pch(szk_${_d})
        list(APPEND _here szk_${_d})
      endif()
    endforeach()
    if(_here)
      set(_below ${_here})
      list(PREPEND _libs ${_here})
    endif()
  endforeach()
  # Highest layer first.
  add_library(szk_client INTERFACE)
  target_link_libraries(szk_client INTERFACE ${_libs} szk_flags)
  set(SZK_CLIENT_LIBS ${_libs} PARENT_SCOPE)
endfunction()

# The static initialisers and the functions run from start to the main window
# (LIST, one mangled name a line, from bench/shell/startup-functions.sh) placed
# together ahead of the rest of TARGET's code (compiled with a section per
# function): the pages read in around them are a few hundred kB instead of
# most of its text. The script adds to the linker's own.
function(szk_link_startup_code_first target list)
  set(_script ${CMAKE_BINARY_DIR}/generated/${target}-startup.ld)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  file(STRINGS ${list} _functions REGEX "^[A-Za-z_][A-Za-z0-9_.$]*$")
  list(TRANSFORM _functions REPLACE "(.+)" "    *(.text.\\1)")
  list(JOIN _functions "\n" _functions)
  string(CONCAT _content "SECTIONS\n{\n  .text.szk_startup :\n  {\n"
                "    *(.text.startup .text.startup.* .text._GLOBAL__sub_I_*)\n${_functions}\n"
                "  }\n}\nINSERT BEFORE .text;\n")
  # Written only when changed: the target is linked again only then.
  file(CONFIGURE OUTPUT ${_script} CONTENT "${_content}" @ONLY)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-T,${_script}" SZK_STARTUP_ORDER)
  if(SZK_STARTUP_ORDER)
    target_link_options(${target} PRIVATE -Wl,-T,${_script})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_script})
  endif()
endfunction()

function(szk_add_program)
  if(EXISTS ${SZK_PROGRAM_MAIN})
    add_executable(szkola WIN32 ${SZK_PROGRAM_MAIN})
    target_link_libraries(szkola PRIVATE szk_client)
    add_dependencies(szkola szkengine szkengine2 szkpdf szkrichtext)
    szk_use_pch(szkola)
    # Its 60,000 relative relocations (vtables, tables of pointers) packed:
    # 1.4 MB less to read and keep mapped at every start.
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" SZK_PACK_RELATIVE_RELOCS)
    if(SZK_PACK_RELATIVE_RELOCS)
      target_link_options(szkola PRIVATE -Wl,-z,pack-relative-relocs)
    endif()
    # Its calls into the libraries bound at load, not at each first call:
    # once the main window is shown the symbol tables are never read again
    # (ReleaseProgramSymbolTables).
    target_link_options(szkola PRIVATE -Wl,-z,now)
    szk_link_startup_code_first(szkola ${CMAKE_SOURCE_DIR}/cmake/StartupFunctions.txt)
  endif()
endfunction()

# Tests: tests/<folder>/*.cpp becomes one GoogleTest program per folder,
# tests/support/ the shared test helpers (scripted engine, wx start-up).
# A folder with a CMakeLists.txt of its own (the engine's) builds itself.
function(szk_add_tests)
  file(GLOB_RECURSE _support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  add_library(szk_testsupport STATIC ${_support})
  # zlib packs the spreadsheet files some tests make.
  find_package(ZLIB REQUIRED)
  target_link_libraries(szk_testsupport PUBLIC szk_client GTest::gtest GTest::gmock ZLIB::ZLIB)
  szk_use_pch(szk_testsupport)
  add_dependencies(szk_testsupport szkengine szkengine2 szkpdf szkrichtext)

  # Each GUI test program gets an X server of its own, so programs running in
  # parallel never take each other's focus or keyboard.
  find_program(XVFB_RUN xvfb-run)
  set(_display 200)
  # Worktrees building side by side take display numbers of their own.
  if(DEFINED ENV{SZK_DISPLAY_BASE})
    set(_display $ENV{SZK_DISPLAY_BASE})
  endif()
  file(GLOB _dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(_dir ${_dirs})
    get_filename_component(_name ${_dir} NAME)
    if(NOT IS_DIRECTORY ${_dir} OR _name STREQUAL "support")
      continue()
    endif()
    if(EXISTS ${_dir}/CMakeLists.txt)
      add_subdirectory(${_dir})
      continue()
    endif()
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${_dir}/*.cpp)
    if(NOT _srcs)
      continue()
    endif()
    add_executable(test_${_name} ${_srcs})
    target_link_libraries(test_${_name} PRIVATE szk_testsupport)
    # The core's tests bind their calls at load, as the program does.
    if(_name STREQUAL "core")
      target_link_options(test_${_name} PRIVATE -Wl,-z,now)
    endif()
    # The editor's own tests reach its classes directly.
    if(_name STREQUAL "controls")
      target_link_libraries(test_${_name} PRIVATE szkrichtext)
    endif()
    # Fixtures live in anonymous namespaces of their test files.
    target_compile_options(test_${_name} PRIVATE -Wno-subobject-linkage)
    szk_use_pch(test_${_name})
    if(XVFB_RUN AND NOT DEFINED ENV{SZK_TEST_DISPLAY})
      math(EXPR _display "${_display} + 1")
      # The window census runs on the smaller display the windows must fit.
      set(_screen 1280x1024x24)
      if(_name STREQUAL "windows")
        set(_screen 1280x800x24)
      endif()
      set(_runner ${XVFB_RUN} -n ${_display} -s "-screen 0 ${_screen} -nolisten tcp")
    else()
      set(_runner)
    endif()
    add_test(NAME ${_name} COMMAND ${_runner} $<TARGET_FILE:test_${_name}> --gtest_brief=1
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${_name} PROPERTIES TIMEOUT 900)
  endforeach()
endfunction()
