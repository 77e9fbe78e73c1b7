/*
 * Builds the page of a learner's results and keeps it in step with the results store. A summary
 * read from the store passes through one method that fills the totals, charts, heat map and
 * best-results tables, or swaps them for a welcome when it is empty. A newly recorded result runs
 * the same path again. Export and reset report through one status line that is also announced, and
 * reset first goes through a question set in the page. The tables paint their own rows at a fixed
 * height.
 */
#include "progress/progress_screen.h"

#include "progress/heat_map.h"
#include "progress/progress_card.h"
#include "progress/progress_chart.h"
#include "progress/progress_looks.h"
#include "progress/progress_texts.h"
#include "progress/store/results_store.h"
#include "ui/motion/fade_in.h"
#include "ui/text/fonts.h"
#include "ui/text/painted_text_access.h"
#include "ui/theme/theme_source.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/controls.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// Painting, the height asked of the layout and the rectangles of the exposed text all use this
// height, which keeps them aligned.
constexpr int kRowHeight = 30;
constexpr int kContentMaxWidth = 1180;

// The order in which the games' bests are listed: the game menu's.
int gameOrder(Activity activity)
{
    switch (activity) {
    case Activity::NormalGame:
        return 0;
    case Activity::FruitNinja:
        return 1;
    case Activity::DictionaryGame:
        return 2;
    case Activity::Race:
        return 3;
    case Activity::BirdGame:
        return 4;
    case Activity::UnderwaterGame:
        return 5;
    case Activity::Lesson:
    // Activities that are not games get 6, behind the games' 0 to 5.
    case Activity::DictionaryPractice:
        break;
    }
    return 6;
}

// Makes a wrapping label without a look of its own; colourLabel gives it font and colour whenever
// the theme is applied.
QLabel *label(const QString &text, QWidget *parent, const QString &name)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

void colourLabel(QLabel *l, const TextLook &look)
{
    l->setFont(look.font);
    // Works on a copy of the label's palette, so only the text colour changes and the other roles
    // stay.
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, look.color);
    l->setPalette(palette);
}

ButtonLooks dangerLooks(Theme theme)
{
    // Starts from the modern button and turns the text red in the normal, hover and pressed
    // states; everything else keeps the modern look.
    ButtonLooks looks = modernButton(theme);
    const QColor red = theme == Theme::Dark ? QColor(0xf87171) : QColor(0xdc2626);
    looks.normal.text = red;
    looks.hover.text = red;
    looks.pressed.text = red;
    return looks;
}

} // namespace

// --- BestsTable ---

BestsTable::BestsTable(const QString &emptyText, QWidget *parent) : QWidget(parent), m_emptyText(emptyText)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The rows are painted, not made of child labels, so this callback hands out their text and
    // places. It reads the members when called, and gives the full text even where painting
    // shortens it: a row of "Bird Typing", "Easy" and "Score 1,200" becomes "Bird Typing, Easy:
    // Score 1,200".
    exposePaintedText(this, [this] {
        QList<PaintedText> pieces;
        if (m_rows.isEmpty())
            pieces.append({m_emptyText, rect()});
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            const Row &row = m_rows[i];
            const QString level = row.level.isEmpty() ? QString() : QStringLiteral(", ") + row.level;
            pieces.append({row.name + level + QStringLiteral(": ") + row.figures,
                           QRect(0, int(i) * kRowHeight, width(), kRowHeight)});
        }
        return pieces;
    });
}

void BestsTable::setRows(QList<Row> rows)
{
    m_rows = std::move(rows);
    // The height depends on the number of rows, so the layout has to ask for it again; update()
    // alone would only repaint at the old size.
    updateGeometry();
    update();
}

int BestsTable::heightForWidth(int) const
{
    // The width does not matter, as rows never wrap. An empty table still counts as one row to
    // leave room for its text: no rows give 30 pixels, four give 120.
    return std::max<int>(1, int(m_rows.size())) * kRowHeight;
}

QSize BestsTable::sizeHint() const
{
    return {360, heightForWidth(360)};
}

void BestsTable::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Without rows the empty text takes the place of the first row.
    if (m_rows.isEmpty()) {
        p.setFont(uiFont(13, 500));
        p.setPen(roleColor(ColorRole::TextMuted, theme));
        p.drawText(QRectF(0, 0, width(), kRowHeight), Qt::AlignLeft | Qt::AlignVCenter, m_emptyText);
        return;
    }
    const QFont nameFont = uiFont(13, 600);
    const QFont levelFont = uiFont(12, 500);
    const QFont figureFont = uiFont(13, 700);
    const QColor rule = roleColor(ColorRole::BorderSoft, theme);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows[i];
        const QRectF line(0, i * kRowHeight, width(), kRowHeight);
        // A rule separates a row from the one above, so the first has none. The half pixel centres
        // the 1-pixel pen on a pixel row; on the boundary, antialiasing would spread it over two.
        if (i > 0) {
            p.setPen(QPen(rule, 1));
            p.drawLine(line.topLeft() + QPointF(0, 0.5), line.topRight() + QPointF(0, 0.5));
        }
        // The figures are measured first because they are never shortened; name and level share
        // what is left.
        const qreal figureWidth = QFontMetricsF(figureFont).horizontalAdvance(row.figures) + 2;
        p.setFont(figureFont);
        p.setPen(progressChart(theme).lessons);
        p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, row.figures);
        // Keeps a gap of 12 pixels before the figures. In a table 360 wide, figures measuring 98
        // take 100 with the slack, which leaves 248 for name and level.
        const qreal room = line.width() - figureWidth - 12;
        p.setFont(nameFont);
        p.setPen(roleColor(ColorRole::TextPrimary, theme));
        const QFontMetricsF nameMetrics(nameFont);
        const QString name = nameMetrics.elidedText(row.name, Qt::ElideRight, room);
        p.drawText(QRectF(0, line.top(), room, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter, name);
        const qreal nameWidth = nameMetrics.horizontalAdvance(name);
        // The level follows the name after 8 pixels and is dropped when no room remains. With 248
        // to share and a name 150 wide, it starts at 158 and is shortened to fit 90.
        if (!row.level.isEmpty() && nameWidth + 8 < room) {
            p.setFont(levelFont);
            p.setPen(roleColor(ColorRole::TextMuted, theme));
            const QString level = QFontMetricsF(levelFont).elidedText(row.level, Qt::ElideRight, room - nameWidth - 8);
            p.drawText(QRectF(nameWidth + 8, line.top(), room - nameWidth - 8, kRowHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, level);
        }
    }
}

// --- ProgressScreen ---

ProgressScreen::ProgressScreen(const ScreenContext &context, QWidget *parent)
    : PageScreen(context, QStringLiteral("Progress"), QStringLiteral("Home"), QStringLiteral("/"), parent)
{
    setObjectName(QStringLiteral("progress-screen"));

    m_export = new ModernButton(QStringLiteral("Export"), topBar());
    m_export->setObjectName(QStringLiteral("progress-export"));
    m_export->setAccessibleDescription(QStringLiteral("Saves every result to a CSV file"));
    m_reset = new ModernButton(QStringLiteral("Reset progress"), topBar());
    m_reset->setObjectName(QStringLiteral("progress-reset"));
    // The function itself is passed, not its result, so the looks can be worked out for a given
    // theme.
    m_reset->setLooks(dangerLooks);
    topBar()->rightGroup()->addWidget(m_export, 0, Qt::AlignVCenter);
    topBar()->rightGroup()->addWidget(m_reset, 0, Qt::AlignVCenter);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("page-body"));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(body);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the sheet follow the width of the viewport, which the wrapping labels need, as there is
    // no horizontal scroll bar.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The scroll area, its viewport and the sheet must all leave their background unpainted for
    // the page behind to show through.
    QPalette clear = m_scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    m_scroll->setPalette(clear);
    m_scroll->viewport()->setAutoFillBackground(false);
    bodyLayout->addWidget(m_scroll);

    // Made without a parent: setWidget() below hands it to the scroll area, which then owns it.
    auto *sheet = new QWidget;
    sheet->setAutoFillBackground(false);
    auto *sheetRow = new QHBoxLayout(sheet);
    sheetRow->setContentsMargins(28, 24, 28, 32);
    auto *inner = new QWidget(sheet);
    inner->setMaximumWidth(kContentMaxWidth);
    sheetRow->addWidget(inner, 1);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    // The question before a reset, answered with the keyboard or the pointer.
    m_question = new ProgressCard(QStringLiteral("Reset progress?"), inner);
    m_question->setObjectName(QStringLiteral("progress-reset-question"));
    auto *questionText =
        label(QStringLiteral("Every result, chart and key figure will be deleted. This cannot be undone."), m_question,
              QStringLiteral("progress-reset-text"));
    // The member is declared as a plain QWidget; the cast holds because a ProgressCard was
    // assigned to it just above.
    auto *questionColumn = static_cast<ProgressCard *>(m_question)->column();
    questionColumn->addWidget(questionText);
    auto *answers = new QHBoxLayout;
    answers->setSpacing(12);
    m_keep = new ModernButton(QStringLiteral("Keep my progress"), m_question);
    m_keep->setPrimary();
    m_delete = new ModernButton(QStringLiteral("Delete everything"), m_question);
    // The theme is ignored, so this button is solid red in light and dark alike.
    m_delete->setLooks(
        [](Theme) { return solidButton(QColor(0xdc2626), Qt::white, QColor(0xdc2626), QColor(0xb91c1c)); });
    answers->addWidget(m_keep);
    answers->addWidget(m_delete);
    answers->addStretch(1);
    questionColumn->addLayout(answers);
    // Stays hidden until askReset() shows it; its visibility is also what decides whether Escape
    // is taken.
    m_question->hide();
    column->addWidget(m_question);

    m_status = label(QString(), inner, QStringLiteral("progress-status"));
    // Lets the learner select the text with the mouse, for example to copy the path of an exported
    // file.
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->hide();
    column->addWidget(m_status);
    m_announcer = new Announcer(inner);

    // The figures.
    m_content = new QWidget(inner);
    auto *contentColumn = new QVBoxLayout(m_content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(20);
    auto *totals = new QHBoxLayout;
    totals->setSpacing(16);
    // The cards start without a value; the refresh() at the end of the constructor fills them.
    m_time = new StatCard(QStringLiteral("Time practised"), QString(), m_content);
    m_results = new StatCard(QStringLiteral("Results"), QString(), m_content);
    m_clusters = new StatCard(QStringLiteral("Characters typed"), QString(), m_content);
    for (StatCard *card : {m_time, m_results, m_clusters}) {
        card->setTabularFigures(true);
        totals->addWidget(card, 1);
    }
    contentColumn->addLayout(totals);

    auto *charts = new QHBoxLayout;
    charts->setSpacing(16);
    m_speed = new ProgressChart(ProgressChart::Figure::Speed, m_content);
    m_accuracy = new ProgressChart(ProgressChart::Figure::Accuracy, m_content);
    charts->addWidget(m_speed, 1);
    charts->addWidget(m_accuracy, 1);
    contentColumn->addLayout(charts);

    auto *heatCard = new ProgressCard(QStringLiteral("Key heat map"), m_content);
    heatCard->setObjectName(QStringLiteral("progress-heat-card"));
    auto *heatText = label(QStringLiteral("Each key is coloured by how often you missed it in your recent practice. "
                                          "Rest the pointer on a key, or use the arrow keys, for its figures."),
                           heatCard, QStringLiteral("progress-heat-text"));
    heatCard->column()->addWidget(heatText);
    m_heatMap = new HeatMap(heatCard);
    heatCard->column()->addWidget(m_heatMap);
    auto *weakRow = new QHBoxLayout;
    m_weakKeys = new ModernButton(QStringLiteral("Practise weak keys"), heatCard);
    m_weakKeys->setObjectName(QStringLiteral("progress-weak-keys"));
    m_weakKeys->setPrimary();
    m_weakKeys->setAccessibleDescription(QStringLiteral("An exercise of words rich in the keys you miss most"));
    weakRow->addStretch(1);
    weakRow->addWidget(m_weakKeys);
    weakRow->addStretch(1);
    heatCard->column()->addLayout(weakRow);
    contentColumn->addWidget(heatCard);

    auto *bests = new QHBoxLayout;
    bests->setSpacing(16);
    auto *lessonCard = new ProgressCard(QStringLiteral("Best lessons"), m_content);
    m_lessonBests = new BestsTable(QStringLiteral("No lesson finished yet"), lessonCard);
    m_lessonBests->setAccessibleName(lessonCard->heading());
    lessonCard->column()->addWidget(m_lessonBests);
    // Takes up the spare height when the neighbouring card is taller, so the rows stay at the top.
    lessonCard->column()->addStretch(1);
    auto *gameCard = new ProgressCard(QStringLiteral("Best games"), m_content);
    m_gameBests = new BestsTable(QStringLiteral("No game played yet"), gameCard);
    m_gameBests->setAccessibleName(gameCard->heading());
    gameCard->column()->addWidget(m_gameBests);
    gameCard->column()->addStretch(1);
    bests->addWidget(lessonCard, 1);
    bests->addWidget(gameCard, 1);
    contentColumn->addLayout(bests);
    column->addWidget(m_content);

    // The welcome of a learner without results.
    auto *emptyCard = new MessageCard(QStringLiteral("Start a lesson"), inner);
    emptyCard->setObjectName(QStringLiteral("progress-empty"));
    emptyCard->setMessage(QStringLiteral("Your progress starts here"),
                          QStringLiteral("Finish a lesson, a dictionary word or a game, and your speed, your accuracy "
                                         "and the keys you miss will show here."));
    // Takes turns with m_content: showSummary() shows exactly one of the two.
    m_empty = emptyCard;
    m_startLesson = emptyCard->button();
    m_startLesson->setObjectName(QStringLiteral("progress-start-lesson"));
    emptyCard->addCentredTo(column);
    // Pushes the page's content to the top when it is shorter than the viewport.
    column->addStretch(1);

    m_scroll->setWidget(sheet);
    pageLayout()->addWidget(body, 1);

    // Recolours just the three plain labels, whose palettes are set by hand. The labels are
    // captured as pointers, which is sound because they live inside this screen, and the
    // connection below ends with it.
    const auto applyTheme = [this, questionText, heatText] {
        const Theme theme = themeOf(this);
        colourLabel(questionText, progressCardText(theme));
        colourLabel(heatText, progressCardText(theme));
        colourLabel(m_status, progressCardText(theme));
    };
    // Run once by hand, since the signal only tells of later changes.
    applyTheme();
    if (context.theme)
        connect(context.theme, &ThemeSource::changed, this, applyTheme);

    connect(m_export, &QAbstractButton::clicked, this, &ProgressScreen::exportResults);
    connect(m_reset, &QAbstractButton::clicked, this, &ProgressScreen::askReset);
    connect(m_keep, &QAbstractButton::clicked, this, [this] { answerReset(false); });
    connect(m_delete, &QAbstractButton::clicked, this, [this] { answerReset(true); });
    connect(m_weakKeys, &QAbstractButton::clicked, this,
            [this] { emit navigationRequested(QStringLiteral("/learn/weak-keys/")); });
    connect(m_startLesson, &QAbstractButton::clicked, this,
            [this] { emit navigationRequested(QStringLiteral("/learn/")); });
    // A result recorded while the screen is open shows up at once.
    if (context.results)
        connect(context.results, &ResultsStore::recorded, this, &ProgressScreen::refresh);

    // Has to come after all the widgets above are made, because showSummary() uses them without
    // checking for null.
    refresh();
    new FadeIn(this, 300);
}

void ProgressScreen::refresh()
{
    // Without a store, a default-made summary goes down the same path, so the screen needs no
    // separate case.
    showSummary(context().results ? context().results->summary() : ProgressSummary{});
}

bool ProgressScreen::showsEmptyState() const
{
    // Answers from the flag and not from isVisible(), which would be false for the welcome as long
    // as the screen itself is not shown.
    return m_isEmpty;
}

void ProgressScreen::showSummary(const ProgressSummary &summary)
{
    m_isEmpty = summary.isEmpty();
    m_content->setVisible(!m_isEmpty);
    m_empty->setVisible(m_isEmpty);
    // Both buttons need something to act on: results in the summary and a store behind it. Figures
    // passed in from outside without a store show neither button.
    m_export->setVisible(!m_isEmpty && context().results);
    m_reset->setVisible(!m_isEmpty && context().results);
    // A question left open would ask about results that are no longer there.
    if (m_isEmpty)
        m_question->hide();

    m_time->setValue(practisedTimeText(summary.practisedMs));
    m_results->setValue(countText(summary.results));
    m_clusters->setValue(countText(summary.clusters));
    // Both charts get the same points; each picks its own figure from them.
    m_speed->setPoints(summary.points);
    m_accuracy->setPoints(summary.points);
    m_heatMap->setStats(summary.keys);

    QList<BestResult> lessons;
    QList<BestResult> games;
    // Splits the bests into the two tables: typing activities go to the lessons' list, the rest to
    // the games'.
    for (const BestResult &best : summary.bests)
        (isTypingActivity(best.activity) ? lessons : games).append(best);
    // Lessons come before dictionary practice, then levels are compared as text. The sort is
    // stable, so entries that compare equal keep the summary's order.
    std::stable_sort(lessons.begin(), lessons.end(), [](const BestResult &a, const BestResult &b) {
        if (a.activity != b.activity)
            return a.activity == Activity::Lesson;
        // "1/2" before "2/1"; "weak-keys" after the catalogue.
        return a.level < b.level;
    });
    // Games follow the menu's order first, so Fruit Ninja (1) stands before the race (3); the
    // level decides only within one game.
    std::stable_sort(games.begin(), games.end(), [](const BestResult &a, const BestResult &b) {
        if (a.activity != b.activity)
            return gameOrder(a.activity) < gameOrder(b.activity);
        return a.level < b.level;
    });
    const auto rows = [](const QList<BestResult> &list) {
        QList<BestsTable::Row> out;
        for (const BestResult &best : list) {
            // A row names a single lesson, whereas activityName() would give the plural "Lessons".
            const QString name = best.activity == Activity::Lesson ? QStringLiteral("Lesson")
                                                                   : activityName(best.activity);
            out.append({name, levelName(best.activity, best.level), bestFigures(best)});
        }
        return out;
    };
    m_lessonBests->setRows(rows(lessons));
    m_gameBests->setRows(rows(games));
}

void ProgressScreen::setStatus(const QString &text)
{
    m_status->setText(text);
    // Empty text clears the line: it is hidden, takes no space in the column and nothing is
    // announced.
    m_status->setVisible(!text.isEmpty());
    if (!text.isEmpty())
        m_announcer->announce(text);
}

QString ProgressScreen::statusText() const
{
    // A label counts as visible only when its parents are too, so this is also empty while the
    // screen is not shown.
    return m_status->isVisible() ? m_status->text() : QString();
}

void ProgressScreen::exportResults()
{
    if (!context().results)
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The proposed name carries today's date as year-month-day, which makes exports sort by day in
    // a folder.
    const QString name = QStringLiteral("velandoria-progress-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate));
    auto *dialog = new QFileDialog(this, QStringLiteral("Export progress"), QDir(folder).filePath(name),
                                   QStringLiteral("CSV files (*.csv)"));
    dialog->setObjectName(QStringLiteral("progress-export-dialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Added when the learner types a name without an ending: "mine" becomes "mine.csv".
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    // The dialog outlives this method, so it is made on the heap and deletes itself once closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &ProgressScreen::exportTo);
    // Returns at once instead of waiting. The chosen path arrives later through fileSelected;
    // cancelling sends none, so the status stays as it was.
    dialog->open();
}

void ProgressScreen::exportTo(const QString &path)
{
    // Checked again here, as this runs later than the check made before the dialog opened.
    if (!context().results || path.isEmpty())
        return;
    QString error;
    // Success and failure both name the path in the platform's own separators; the store's error
    // text is added only on failure.
    if (context().results->exportCsv(path, &error))
        setStatus(QStringLiteral("Saved your results to %1").arg(QDir::toNativeSeparators(path)));
    else
        setStatus(QStringLiteral("Could not save your results to %1: %2").arg(QDir::toNativeSeparators(path), error));
}

void ProgressScreen::askReset()
{
    // Clears the message of an earlier export or reset, so it does not stand beside the new
    // question.
    setStatus(QString());
    // Shown before scrolling and focusing, since a hidden widget cannot take the focus. The
    // question sits at the top of the column, so the page may have to scroll up to it.
    m_question->show();
    m_scroll->ensureWidgetVisible(m_question);
    // The focus starts on the answer that deletes nothing, so a key pressed in haste keeps the
    // results.
    m_keep->setFocus(Qt::OtherFocusReason);
}

void ProgressScreen::answerReset(bool reset)
{
    // Either answer closes the question, with or without a store.
    m_question->hide();
    if (reset && context().results) {
        context().results->reset();
        // The screen listens only for recorded results, so after a reset it reads the store again
        // itself.
        refresh();
        setStatus(QStringLiteral("Your progress was reset."));
        // Follows refresh(), which for an empty summary hides the reset button and shows the
        // welcome holding this one; focusing it earlier would find it still hidden.
        m_startLesson->setFocus(Qt::OtherFocusReason);
    } else {
        // Nothing was deleted, so the focus returns to the button that opened the question.
        m_reset->setFocus(Qt::OtherFocusReason);
    }
}

bool ProgressScreen::handleKeyPress(const QString &keyValue, const QKeyEvent &event)
{
    Q_UNUSED(event);
    // Uses the same test that callers can ask beforehand, so the two cannot disagree; other keys
    // are left alone and reported as not handled.
    if (!wouldConsumeKey(keyValue))
        return false;
    answerReset(false);
    return true;
}

bool ProgressScreen::wouldConsumeKey(const QString &keyValue) const
{
    // Escape answers the question before a reset with "keep".
    return keyValue == QStringLiteral("Escape") && m_question->isVisible();
}

} // namespace velandoria
