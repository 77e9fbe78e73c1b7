velandoria_add_benchmark(bench_results_store
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_results_store.cpp
  LIBRARIES velandoria_core)
