#pragma once

#include "ui/frame/screen.h"

#include <QStringView>

#include <span>

namespace velandoria {

// The one place that wires screens together: each canonical screen address with the
// factory that makes its screen from the screen context. Menus, lessons and games depend
// on the user-interface library; only this table knows them all.
struct ScreenEntry {
    QStringView address; // canonical form
    ScreenFactory create;
};

// The factory for a canonical screen address; the home screen's for any other text.
ScreenFactory screenFactoryFor(QStringView canonicalAddress);
// Every canonical address the table knows, with its factory.
std::span<const ScreenEntry> screenEntries();

} // namespace velandoria
