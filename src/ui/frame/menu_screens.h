#pragma once

#include "ui/frame/page_widgets.h"
#include "ui/frame/screen.h"

#include <QList>

namespace velandoria {

class MenuCard;
struct MenuCardEntry;

// Home: the flag, title and subtitle over the two cards; the frame adds the footer.
class HomeScreen : public Screen
{
    Q_OBJECT
public:
    explicit HomeScreen(const ScreenContext &context, QWidget *parent = nullptr);
    QList<MenuCard *> cards() const { return m_cards; }

private:
    QList<MenuCard *> m_cards;
};

// The learn menu and the game menu: a top bar with the back button home, and cards.
class MenuScreen : public PageScreen
{
    Q_OBJECT
public:
    MenuScreen(const ScreenContext &context, const QString &title, const QList<MenuCardEntry> &cards,
               QWidget *parent = nullptr);
    QList<MenuCard *> cards() const { return m_cards; }

    static MenuScreen *learnMenu(const ScreenContext &context, QWidget *parent);
    static MenuScreen *gameMenu(const ScreenContext &context, QWidget *parent);

private:
    QList<MenuCard *> m_cards;
};

// The not-found page: plain, in the desktop's light or dark colours.
class NotFoundScreen : public Screen
{
    Q_OBJECT
public:
    explicit NotFoundScreen(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The card entries of the three menus, in order.
const QList<MenuCardEntry> &homeCards();
const QList<MenuCardEntry> &learnCards();
const QList<MenuCardEntry> &gameCards();

} // namespace velandoria
