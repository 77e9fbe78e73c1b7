#pragma once

#include <QStringView>

class QWidget;

namespace velandoria {

class Screen;

using ScreenFactory = Screen *(*)(QWidget *parent);

struct ScreenEntry {
    QStringView address; // canonical form
    ScreenFactory create;
};

// The factory for a canonical screen address; the home screen's for any other text.
ScreenFactory screenFactoryFor(QStringView canonicalAddress);

} // namespace velandoria
