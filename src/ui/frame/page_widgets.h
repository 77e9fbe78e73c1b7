#pragma once

#include "ui/frame/screen.h"

#include <QAbstractButton>
#include <QLabel>

class QHBoxLayout;
class QVBoxLayout;

namespace velandoria {

class Transition;
struct VectorIcon;

// back-button: a left chevron and a label; leads to the address its screen names.
class BackButton : public QAbstractButton
{
    Q_OBJECT
public:
    BackButton(const QString &label, QString address, QWidget *parent = nullptr);
    QString address() const { return m_address; }
    // A 16 x 16 drawing in place of the chevron, for a link in the same look.
    void setVectorIcon(const VectorIcon *icon);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_address;
    const VectorIcon *m_icon;
    Transition *m_hover;
};

// page-top-bar: a left and an optional right group at the two ends, over a blur of what
// lies behind, with a line under it.
class PageTopBar : public QWidget
{
    Q_OBJECT
public:
    explicit PageTopBar(QWidget *parent = nullptr);
    QHBoxLayout *leftGroup() const { return m_left; }
    QHBoxLayout *rightGroup() const { return m_right; }
    // Adds a widget across the bar's full width under the two groups, 10 px below them.
    void addBelow(QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
    QHBoxLayout *m_left;
    QHBoxLayout *m_right;
};

// page-top-title.
class PageTitle : public QWidget
{
    Q_OBJECT
public:
    explicit PageTitle(const QString &text, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// screen-page: a column as high as the content area with the top bar (back button and
// title on its left) and the body below it.
class PageScreen : public Screen
{
    Q_OBJECT
public:
    PageScreen(const ScreenContext &context, const QString &title, const QString &backLabel,
               const QString &backAddress, QWidget *parent = nullptr);

    PageTopBar *topBar() const { return m_topBar; }
    QVBoxLayout *pageLayout() const { return m_layout; }

private:
    PageTopBar *m_topBar;
    BackButton *m_back;
    QVBoxLayout *m_layout;
};

} // namespace velandoria
