velandoria_add_benchmark(bench_word_list
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_word_list.cpp
  LIBRARIES velandoria_core)
