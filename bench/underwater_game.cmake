# It plays through the test support's shown screens, so it needs QtTest.
if(BUILD_TESTING)
  velandoria_add_benchmark(bench_underwater_game
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_underwater_game.cpp
    LIBRARIES velandoria_test_support velandoria_widget_bench)
endif()
