/*
 * Builds a hidden button into a page's top bar and wires its click to the page's own navigation
 * signal, so the caller has just to show or hide the button it gets back.
 */
#include "lessons/progress_button.h"

#include "ui/frame/page_widgets.h"
#include "ui/paint/icons.h"
#include "ui/widgets/controls.h"

#include <QHBoxLayout>

namespace velandoria {

ModernButton *addProgressButton(PageScreen *screen)
{
    auto *button = new ModernButton(QStringLiteral("Progress"), screen->topBar());
    button->setObjectName(QStringLiteral("progress-link"));
    button->setAccessibleDescription(QStringLiteral("Your results over time"));
    button->setVectorIcon(&icons::chart);
    // Works on a copy, so the metrics not set here keep the button's own values.
    ButtonMetrics metrics = button->metrics();
    metrics.paddingH = 14;
    metrics.iconSize = 14;
    button->setMetrics(metrics);
    button->hide();
    screen->topBar()->rightGroup()->insertWidget(0, button, 0, Qt::AlignVCenter);
    QObject::connect(button, &QAbstractButton::clicked, screen,
                     [screen] { emit screen->navigationRequested(QStringLiteral("/progress/")); });
    return button;
}

} // namespace velandoria
