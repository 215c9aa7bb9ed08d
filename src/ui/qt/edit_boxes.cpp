/*
 * Binds a QLineEdit and a QPlainTextEdit to the app's edit-box interface. The single-line box
 * keeps a Text copy of its content, refreshed on each textChanged, so Content() needs no
 * conversion; the multi-line box converts on every read and write.
 */
#include "ui/qt/edit_boxes.h"

#include <QScrollBar>
#include <QTextCursor>

#include "ui/qt/qt_text.h"

namespace ui {

LineEditBox::LineEditBox(QWidget* parent) : Bound(parent) {
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& s) { content_ = ToText(s); });
}

void LineEditBox::SetContent(const app::Text& text) {
    // setText raises textChanged, which stores the converted string in content_, so the exact Text
    // must be assigned after this line.
    setText(ToQ(text));
    content_ = text;  // exactly as written, also where the widget would normalise it
}

void LineEditBox::SetSelectionStart(int start) {
    if (start == -1) {
        deselect();
        end(false);
    }
}

void LineEditBox::AppendText(const app::Text& text) {
    // Moving to the end without selecting first makes insert append instead of replacing a
    // selection.
    end(false);
    insert(ToQ(text));
}

MultiLineEditBox::MultiLineEditBox(QWidget* parent) : Bound(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control; Enter stays a line break.
    setTabChangesFocus(true);
}

app::Text MultiLineEditBox::Content() const {
    return LinesToText(toPlainText());
}

void MultiLineEditBox::SetContent(const app::Text& text) {
    setPlainText(LinesToQ(text));
}

void MultiLineEditBox::SetSelectionStart(int start) {
    if (start == -1)
        moveCursor(QTextCursor::End);
}

void MultiLineEditBox::AppendText(const app::Text& text) {
    // Editing a copy of the cursor and setting it back leaves the caret after the appended text,
    // and ensureCursorVisible scrolls to it.
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(LinesToQ(text));
    setTextCursor(c);
    ensureCursorVisible();
}

}  // namespace ui
