/*
 * Builds the underwater game's start screen and shows the state it is handed. The constructor
 * stacks the text blocks and difficulty buttons in a panel and puts the start button below it.
 * After that, showWords() refreshes the parts that depend on the word list, and setDifficulty()
 * marks a button. Clicks are passed on as the menu's own signals, so starting a game is left to
 * whoever listens.
 */
#include "games/underwater/underwater_menu.h"

#include "games/underwater/sea_text_block.h"
#include "games/underwater/underwater_game.h"
#include "games/underwater/underwater_looks.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/game/game_card.h"
#include "ui/game/start_button.h"

#include <QVBoxLayout>

namespace velandoria {

namespace {

// Copies each level's id and label out of their string views into strings of their own, in the
// array's order. The ids given to setSelectedId() come from this same set.
QList<DifficultyChoice> difficultyChoices()
{
    QList<DifficultyChoice> choices;
    for (const UnderwaterDifficulty &level : underwaterDifficulties)
        choices.append({level.id.toString(), level.label.toString(), {}, nullptr});
    return choices;
}

QString wordSourceLine(int readyCount)
{
    return QStringLiteral("Word source: `public/karentoenglish.json` \u2022 Ready words: %1").arg(readyCount);
}

} // namespace

UnderwaterMenu::UnderwaterMenu(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("underwater-menu"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(underwaterMenuColumnGap);

    m_panel = new GameCard(underwaterMenuPanel, QStringLiteral("Underwater Sea Animal Typing"), nullptr, this);
    QVBoxLayout *content = m_panel->contentLayout();
    content->addWidget(new SeaTextBlock(underwaterMenuSubtitle,
                                        {QStringLiteral("Type Velandoria words before sea animals swim out of screen.")},
                                        m_panel));
    content->addSpacing(underwaterMenuGap);
    content->addWidget(new SeaTextBlock(underwaterInstructions,
                                        {QStringLiteral("1. Follow the closest sea animal word."),
                                         QStringLiteral("2. Type using Velandoria keyboard mapping."),
                                         QStringLiteral("3. `Esc = Skip` one animal and lose one heart.")},
                                        m_panel));
    content->addSpacing(underwaterMenuGap);
    content->addWidget(new SeaTextBlock(underwaterDifficultyCaption, {QStringLiteral("Difficulty")}, m_panel));
    content->addSpacing(underwaterCaptionGap);
    m_difficulty = new DifficultyButtons(underwaterDifficultyButtons, difficultyChoices(), m_panel);
    // The same default index UnderwaterGame begins with, so the marked button and the game agree
    // before a choice is made.
    m_difficulty->setSelectedId(underwaterDifficulties[underwaterDefaultDifficulty].id.toString());
    content->addWidget(m_difficulty);
    content->addSpacing(underwaterMenuGap);
    m_source = new SeaTextBlock(underwaterWordSource, {wordSourceLine(0)}, m_panel);
    content->addWidget(m_source);
    m_loading = new SeaTextBlock(underwaterLoadingText, {QStringLiteral("Loading dictionary words...")}, m_panel);
    content->addWidget(m_loading);
    m_error = new SeaTextBlock(underwaterLoadError, {}, m_panel);
    content->addWidget(m_error);
    column->addWidget(m_panel);

    m_start = new StartButton(underwaterStartButton, {{QStringLiteral("Start Sea Animal Typing"), nullptr, 0}}, this);
    column->addWidget(m_start);
    // Takes up the spare height, which keeps the panel and the button together at the top.
    column->addStretch(1);

    connect(m_start, &QAbstractButton::clicked, this, &UnderwaterMenu::startClicked);
    connect(m_difficulty, &DifficultyButtons::chosen, this, &UnderwaterMenu::difficultyChosen);
    // Must follow the creation of the blocks and the start button, which it uses. The menu thus
    // opens with the loading text, a count of 0 and Start disabled.
    showWords(true, 0, QString(), false);
}

void UnderwaterMenu::showWords(bool loading, int readyCount, const QString &error, bool canStart)
{
    m_source->setLines({wordSourceLine(readyCount)});
    m_loading->setVisible(loading);
    // Set even when the message is empty, so the text of an earlier failure does not stay behind
    // in the hidden box.
    m_error->setLines({error});
    m_error->setVisible(!error.isEmpty());
    // Taken as given and not worked out from readyCount: the game's own canStart() also depends on
    // loading and errors.
    m_start->setEnabled(canStart);
}

void UnderwaterMenu::setDifficulty(const QString &id)
{
    m_difficulty->setSelectedId(id);
}

} // namespace velandoria
