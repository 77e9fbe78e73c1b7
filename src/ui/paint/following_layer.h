#pragma once

#include <QPointer>
#include <QWidget>

namespace velandoria {

// A sibling layer that reaches `margin` px beyond its target's edges and follows the
// target's geometry and visibility, stacked just above or just beneath it. It lets the
// pointer through; subclasses paint it with the painter's origin moved by margin() to
// reach the target's top-left. A subclass may place itself otherwise relative to the
// target, or stay hidden, through followedGeometry() and wantsShown(); it calls sync()
// when what they answer changes. It lives in the target's parent, or in a given ancestor
// of it (its host) when it reaches beyond a parent that would clip it.
class FollowingLayer : public QWidget
{
    Q_OBJECT
public:
    enum class Stacking { Above, Beneath };

    int margin() const { return m_margin; }
    void sync();

protected:
    FollowingLayer(QWidget *target, Stacking stacking, int margin, QWidget *host = nullptr);

    QWidget *target() const { return m_target; }
    // The target's geometry in the layer's parent's coordinates.
    QRect targetGeometry() const;
    // The layer's geometry for the target's, in the layer's parent's coordinates.
    virtual QRect followedGeometry(const QRect &target) const;
    // Whether the layer shows while its target does.
    virtual bool wantsShown() const { return true; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_target;
    Stacking m_stacking;
    int m_margin;
};

} // namespace velandoria
