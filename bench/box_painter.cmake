velandoria_add_benchmark(bench_box_painter
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_box_painter.cpp
  LIBRARIES velandoria_ui)
