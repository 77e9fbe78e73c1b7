velandoria_add_benchmark(bench_key_matcher
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_key_matcher.cpp
  LIBRARIES velandoria_core)
velandoria_add_benchmark(bench_normal_game SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_normal_game.cpp LIBRARIES velandoria_widget_bench)
