#pragma once

#include <QWidget>

class QTextEdit;

namespace velandoria {

class ShadowLayer;
class Transition;

// The multi-line box a typing panel types into: it always shows the text it is given,
// reports what the learner changes in it, marks itself invalid on request, and grows
// with its content up to a limit. Two rows high (one in compact mode), growing to 160 px
// (88 px in compact mode); a 4 px ring around it while it has the focus.
class TypingTextBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool invalid READ isInvalid)
public:
    explicit TypingTextBox(QWidget *parent = nullptr);

    QTextEdit *editor() const { return m_editor; }

    // Shows `text` unless it already shows it; the caret goes to the end. Emits nothing.
    void setText(const QString &text);
    QString text() const;

    void setInvalid(bool invalid);
    bool isInvalid() const { return m_invalid; }
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    bool editorHasFocus() const;

    // Heights for the current content: the rows' height and the growth limit.
    int rowsHeight() const;
    int growthLimit() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The learner changed the text inside the box (typing, deleting, pasting, cutting
    // or an input-method commit), with the box's whole new content.
    void edited(const QString &content);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Look;
    Look look() const;
    void applyFormat();
    void fitHeight();
    void placeEditor();
    void syncPalette(const Look &look);

    QTextEdit *m_editor;
    Transition *m_focus;
    Transition *m_invalidShown;
    ShadowLayer *m_ring = nullptr;
    bool m_invalid = false;
    bool m_compact = false;
    bool m_settingText = false;
    bool m_preediting = false; // the input method's pre-edit is drawn in the editor
    int m_height = 0;
};

} // namespace velandoria
