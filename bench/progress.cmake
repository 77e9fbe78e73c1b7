velandoria_add_benchmark(bench_progress
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_progress.cpp
  LIBRARIES velandoria_widget_bench)
