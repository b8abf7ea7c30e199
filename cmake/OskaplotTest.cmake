# One test executable per test file group; every test runs headless and finds its fixtures
# through compile definitions.
include(GoogleTest)

set(OSKAPLOT_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    # The leak checker trips over dynamic thread-local storage of the printing plugins.
    "ASAN_OPTIONS=intercept_tls_get_addr=0")

function(oskaplot_test_definitions target)
    target_compile_definitions(${target} PRIVATE
        OSKAPLOT_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
        OSKAPLOT_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples")
endfunction()

# oskaplot_add_gtest(<name> SOURCES <files> LIBS <libraries>)
function(oskaplot_add_gtest name)
    cmake_parse_arguments(TEST "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${TEST_SOURCES})
    target_link_libraries(${name} PRIVATE ${TEST_LIBS} GTest::gmock GTest::gtest_main oskaplot_options)
    oskaplot_test_definitions(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "${OSKAPLOT_TEST_ENVIRONMENT}")
endfunction()

# oskaplot_add_qttest(<name> SOURCES <files> LIBS <libraries>): a QtTest class run as one test.
function(oskaplot_add_qttest name)
    cmake_parse_arguments(TEST "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${TEST_SOURCES})
    target_link_libraries(${name} PRIVATE ${TEST_LIBS} Qt6::Test oskaplot_options)
    oskaplot_test_definitions(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${OSKAPLOT_TEST_ENVIRONMENT}" TIMEOUT 300)
endfunction()
