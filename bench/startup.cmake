# The start-up measurement's baseline: an empty Qt window, built in the same tree so the
# script compares against the Qt of this build (bench/startup.sh).
add_executable(velandoria-empty-window ${CMAKE_CURRENT_LIST_DIR}/empty_window.cpp)
target_link_libraries(velandoria-empty-window PRIVATE Qt6::Widgets)
# The start-up path in-process: context, application, window to its first frame, home screen.
velandoria_add_benchmark(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp LIBRARIES velandoria_ui velandoria_offscreen)
