# What the widget benchmarks share: their main and the key-to-repaint step.
add_library(velandoria_widget_bench STATIC ${CMAKE_CURRENT_LIST_DIR}/widget_bench.h ${CMAKE_CURRENT_LIST_DIR}/widget_bench.cpp)
target_include_directories(velandoria_widget_bench PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(velandoria_widget_bench PUBLIC velandoria_ui velandoria_offscreen benchmark::benchmark)
