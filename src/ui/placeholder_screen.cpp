/*
 * Builds a column with a heading and one button per link, centred by the equal stretches above and
 * below; a click emits navigationRequested() with the link's address.
 */
#include "ui/placeholder_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velandoria {

PlaceholderScreen::PlaceholderScreen(const QString &title, std::initializer_list<Link> links,
                                     QWidget *parent)
    : Screen(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    auto *heading = new QLabel(title, this);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 2);
    font.setBold(true);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignCenter);
    heading->setObjectName(QStringLiteral("screen-title"));
    layout->addWidget(heading);
    for (const auto &[label, address] : links) {
        auto *button = new QPushButton(label, this);
        // The address doubles as object name, so a button can be found by where it leads.
        button->setObjectName(address);
        // The address is captured by value, because the list is gone when the click comes.
        connect(button, &QPushButton::clicked, this, [this, address] { emit navigationRequested(address); });
        layout->addWidget(button, 0, Qt::AlignHCenter);
    }
    layout->addStretch();
}

} // namespace velandoria
