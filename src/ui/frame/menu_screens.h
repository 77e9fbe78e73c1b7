#pragma once

#include "ui/frame/page_widgets.h"
#include "ui/frame/screen.h"

#include <QList>

class QVBoxLayout;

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
    // "Your Progress" under the cards.
    BackButton *progressLink() const { return m_link; }

private:
    QList<MenuCard *> m_cards;
    BackButton *m_link;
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
    // The learn menu's "Practise Weak Keys" under the cards; none on the game menu.
    BackButton *link() const { return m_link; }

private:
    QList<MenuCard *> m_cards;
    QVBoxLayout *m_column = nullptr;
    BackButton *m_link = nullptr;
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
