#pragma once

#include "ui/screen.h"

#include <initializer_list>
#include <utility>

namespace velandoria {

// A plain page with a title and buttons that lead to other addresses.
class PlaceholderScreen : public Screen
{
    Q_OBJECT
public:
    using Link = std::pair<QString, QString>; // label, address
    PlaceholderScreen(const QString &title, std::initializer_list<Link> links, QWidget *parent);
};

} // namespace velandoria
