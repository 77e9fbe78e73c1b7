/*
 * Keeps an overlay widget aligned with another widget by watching its events. Changes of the
 * target's geometry, visibility or stacking, and moves or resizes of the widgets between it and
 * the host, all lead to sync(), which recomputes everything from the target's current state. Once
 * the target is destroyed the guarded pointer is null and sync() does nothing.
 */
#include "ui/paint/following_layer.h"

#include <QEvent>

namespace velandoria {

FollowingLayer::FollowingLayer(QWidget *target, Stacking stacking, int margin, QWidget *host)
    : QWidget(host ? host : target->parentWidget()), m_target(target), m_stacking(stacking), m_margin(margin)
{
    Q_ASSERT(parentWidget()->isAncestorOf(target));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    target->installEventFilter(this);
    // Between the target's parent and the host, a move or resize moves the target too.
    for (QWidget *w = target->parentWidget(); w != parentWidget(); w = w->parentWidget())
        w->installEventFilter(this);
    // During construction the virtual calls inside reach this class's versions, so a subclass that
    // overrides them must call sync() again once built.
    sync();
}

QRect FollowingLayer::targetGeometry() const
{
    if (!m_target)
        return QRect();
    const QWidget *from = m_target->parentWidget();
    return QRect(from == parentWidget() ? m_target->pos() : from->mapTo(parentWidget(), m_target->pos()),
                 m_target->size());
}

void FollowingLayer::sync()
{
    if (!m_target)
        return;
    setGeometry(followedGeometry(targetGeometry()));
    setVisible(wantsShown() && m_target->isVisible());
    // stackUnder() works only between siblings; in a more distant host the layer goes beneath all
    // the host's children instead.
    if (m_stacking == Stacking::Above)
        raise();
    else if (m_target->parentWidget() == parentWidget())
        stackUnder(m_target);
    else
        lower();
    update();
}

QRect FollowingLayer::followedGeometry(const QRect &target) const
{
    return target.adjusted(-m_margin, -m_margin, m_margin, m_margin);
}

bool FollowingLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            sync();
            break;
        case QEvent::EnabledChange:
            update();
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        sync();
    }
    return false;
}

} // namespace velandoria
