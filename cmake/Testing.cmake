# GoogleTest: the host's packaged build natively, Debian's googletest sources built with the project
# for the Windows target.
if(NOT FLOWCALC_FUZZ AND NOT FLOWCALC_BENCH)
  if(WIN32)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(FLOWCALC_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
    add_subdirectory(${FLOWCALC_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    # GoogleTest 1.12 defines the GTest:: names itself
  else()
    find_package(GTest REQUIRED)
  endif()
endif()

# Wine runs every Windows test in a prefix of the build tree, quietly and with a Chinese locale.
set(FLOWCALC_WINE_ENV
  "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix"
  "WINEDEBUG=-all"
  "WINEDLLOVERRIDES=mscoree,mshtml="
  "LANG=zh_CN.UTF-8"
  "LC_ALL=zh_CN.UTF-8")

# One ctest entry runs one whole test executable: each Wine start costs about half a second.
function(flowcalc_add_test target)
  add_test(NAME ${target} COMMAND ${target} ${ARGN})
  if(WIN32)
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${FLOWCALC_WINE_ENV}")
  endif()
endfunction()
