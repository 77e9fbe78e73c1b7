target_sources(velandoria_core PRIVATE notification_model.h notification_model.cpp cubic_bezier.h cubic_bezier.cpp)
