# The install, the desktop files and the package, checked from the test build itself so the
# run costs no second build of the game.
if(VORNEL_TESTS)
  add_test(NAME install_and_package
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/check_install.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
  # About 20 s, most of it packaging a 70 MB test binary: start it among the first.
  set_tests_properties(install_and_package PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1" COST 20)
endif()
# tools/ensure-deps.sh with the package locks held by another program: it waits, says so,
# and goes on, or gives up after its bounded wait (root only, as it installs only as root).
if(VORNEL_TESTS)
  add_test(NAME ensure_deps_waits_for_the_package_locks
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/check_ensure_deps.sh ${CMAKE_SOURCE_DIR})
  set_tests_properties(ensure_deps_waits_for_the_package_locks PROPERTIES SKIP_RETURN_CODE 77 COST 15)
endif()
