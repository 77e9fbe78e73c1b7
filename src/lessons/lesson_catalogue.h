#pragma once

#include <QStringView>

#include <array>

namespace velandoria {

// A level of the built-in lesson catalogue: four Karen exercises, one line each.
struct LessonLevel {
    QStringView id;    // "beginner", ...
    QStringView label; // "Beginner", ...
    std::array<QStringView, 4> exercises;
};

extern const std::array<LessonLevel, 4> lessonCatalogue;

} // namespace velandoria
