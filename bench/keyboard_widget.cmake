velandoria_add_benchmark(bench_onscreen_keyboard
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_onscreen_keyboard.cpp
  LIBRARIES velandoria_widget_bench)
