#include "ui/paint/following_layer.h"

#include <QEvent>

namespace velandoria {

FollowingLayer::FollowingLayer(QWidget *target, Stacking stacking, int margin)
    : QWidget(target->parentWidget()), m_target(target), m_stacking(stacking), m_margin(margin)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    target->installEventFilter(this);
    sync();
}

void FollowingLayer::sync()
{
    if (!m_target)
        return;
    setGeometry(followedGeometry(m_target->geometry()));
    setVisible(wantsShown() && m_target->isVisible());
    if (m_stacking == Stacking::Above)
        raise();
    else
        stackUnder(m_target);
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
    }
    return false;
}

} // namespace velandoria
