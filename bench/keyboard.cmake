velandoria_add_benchmark(bench_text_units
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_text_units.cpp
  LIBRARIES velandoria_core)
