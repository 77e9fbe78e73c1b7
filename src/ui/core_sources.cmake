target_sources(velandoria_core PRIVATE notification_model.h notification_model.cpp cubic_bezier.h cubic_bezier.cpp)
target_sources(velandoria_core PRIVATE theme.h theme_setting.h theme_setting.cpp)
target_sources(velandoria_core PRIVATE theme_file.h theme_file.cpp)
target_sources(velandoria_core PRIVATE animation_curves.h animation_curves.cpp)
