# The browser build's tests, part of the native test suite: the bundle is built first
# (incrementally), then played in headless Chromium and compared with the native program.
# Each skips with the reason (status 77) when emscripten, Chromium or puppeteer-core is missing
# (scripts/install-deps.sh --web brings them).

find_program(SKYSWARM_NODE node)
set(web_folder "${CMAKE_SOURCE_DIR}/build/web")
add_test(NAME web_build COMMAND "${CMAKE_SOURCE_DIR}/scripts/build-web.sh")
set_tests_properties(web_build PROPERTIES FIXTURES_SETUP web_bundle SKIP_RETURN_CODE 77 TIMEOUT 1500)
if(SKYSWARM_NODE)
  add_test(NAME web_smoke_in_chromium COMMAND "${SKYSWARM_NODE}" "${CMAKE_SOURCE_DIR}/tests/web/smoke.js" "${web_folder}")
  add_test(NAME web_matches_native
           COMMAND "${SKYSWARM_NODE}" "${CMAKE_SOURCE_DIR}/tests/web/matches_native.js" $<TARGET_FILE:skyswarm> "${web_folder}")
else()
  foreach(name web_smoke_in_chromium web_matches_native)
    add_test(NAME ${name} COMMAND sh -c "echo 'skipped: node is not installed'; exit 77")
  endforeach()
endif()
set_tests_properties(web_smoke_in_chromium web_matches_native PROPERTIES
  FIXTURES_REQUIRED web_bundle SKIP_RETURN_CODE 77 TIMEOUT 300)
