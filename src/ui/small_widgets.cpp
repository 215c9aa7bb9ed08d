/*
 * Qt versions of the type combo box, the radio button and the status bar, each filling an app
 * control interface through Bound. The type combo box is editable, keeps the typed text when items
 * are added, and emits listWillPopUp just before its list opens, so a listener can fill the list
 * first. The radio button does its own exclusion among its direct siblings. The status bar keeps a
 * text and a width for each part, works out each part's rectangle from the widths, and repaints
 * only what a setter changed.
 */
#include "ui/small_widgets.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>

#include "ui/qt_text.h"

namespace ui {

TypeComboBox::TypeComboBox(QWidget* parent) : Bound(parent) {
    // The field is editable so a type that is not listed can be typed; NoInsert keeps Enter from
    // adding that text as a new item.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The field holds exactly what was typed or chosen: no inline completion,
    // which would turn «TXT» into the listed «txt» or «jp» into «jpg».
    setCompleter(nullptr);
    // A minimum list height of 160, the same room the Win32 window leaves below its type combo
    // box.
    setMaxVisibleItems(12);
    view()->setMinimumHeight(160);
}

app::Text TypeComboBox::Content() const {
    return ToText(currentText());
}

void TypeComboBox::Clear() {
    clear();
    // clear() removes the items but can leave typed text, so the edit field is emptied too and
    // Content() returns empty text afterwards.
    clearEditText();
}

int TypeComboBox::AddItem(const app::Text& text, int value) {
    // Adding an item must not replace what is typed in the edit field.
    const QString typed = currentText();
    // No index or text change made below is reported to listeners; the blocker lifts when the
    // method returns.
    QSignalBlocker block(this);
    addItem(ToQ(text), value);
    // Adding to an empty box makes the new item current and puts its text in the field. Example:
    // "jp" typed, "jpg" added, field now shows "jpg"; index -1 and setEditText turn it back to
    // "jp".
    setCurrentIndex(-1);
    setEditText(typed);
    return count() - 1;
}

app::Text TypeComboBox::ItemText(int index) const {
    if (index < 0 || index >= count())
        return app::Text();
    return ToText(itemText(index));
}

void TypeComboBox::showPopup() {
    // Sent before the base class opens the list, so items added by a slot are shown.
    emit listWillPopUp();
    QComboBox::showPopup();
}

RadioButton::RadioButton(QWidget* parent) : CheckButton(parent) {
    // Qt's own exclusivity is off; the toggled handler below unchecks the siblings instead.
    setAutoExclusive(false);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // Only a button that becomes checked acts; the siblings it unchecks report toggled(false)
        // and return here, so nothing recurses.
        if (!on || !parentWidget())
            return;
        // Direct children only: radio buttons inside a nested container form their own group.
        for (auto* other : parentWidget()->findChildren<RadioButton*>(Qt::FindDirectChildrenOnly))
            if (other != this)
                other->setChecked(false);
    });
}

StatusBarWidget::StatusBarWidget(QWidget* parent) : Bound(parent) {}

void StatusBarWidget::SetText(int part, const app::Text& text) {
    if (part < 0 || part >= static_cast<int>(texts_.size()))
        return;
    // The same text again causes no repaint.
    if (texts_[static_cast<size_t>(part)] == text)
        return;
    texts_[static_cast<size_t>(part)] = text;
    update(PartRect(part));
}

app::Text StatusBarWidget::PartText(int part) const {
    if (part < 0 || part >= static_cast<int>(texts_.size()))
        return app::Text();
    return texts_[static_cast<size_t>(part)];
}

int StatusBarWidget::PartWidth(int part) const {
    if (part < 0 || part >= static_cast<int>(widths_.size()))
        return 0;
    return widths_[static_cast<size_t>(part)];
}

void StatusBarWidget::SetPartWidth(int part, int width) {
    if (part < 0 || part >= static_cast<int>(widths_.size()))
        return;
    // Any width below -1 becomes -1, meaning the part stretches to the bar's right edge; the whole
    // bar repaints because later parts move.
    widths_[static_cast<size_t>(part)] = width < -1 ? -1 : width;
    update();
}

// part must be a valid index. x sums the earlier widths; after a stretching part there is no room
// left, so the rectangle is empty. Example: widths {400, 100} in a 450-wide bar give part 1 the
// span 400 to 450, 50 wide; in a 300-wide bar its width is 0.
QRect StatusBarWidget::PartRect(int part) const {
    int x = 0;
    for (int i = 0; i < part; ++i) {
        if (widths_[static_cast<size_t>(i)] < 0)
            return QRect();
        x += widths_[static_cast<size_t>(i)];
    }
    int w = widths_[static_cast<size_t>(part)];
    int right = (w < 0 || x + w > width()) ? width() : x + w;
    return QRect(x, 0, std::max(0, right - x), height());
}

void StatusBarWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    for (int i = 0; i < static_cast<int>(widths_.size()); ++i) {
        QRect r = PartRect(i);
        if (r.isEmpty())
            continue;
        // Each frame is inset 1 pixel at the sides and 2 at the top; the text sits 4 pixels in
        // from the left, centred vertically on one line.
        r.adjust(1, 2, -1, 0);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = r;
        frame.state |= QStyle::State_Sunken;
        frame.lineWidth = 1;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &p, this);
        p.setPen(palette().windowText().color());
        p.drawText(r.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   ToQ(texts_[static_cast<size_t>(i)]));
    }
}

}  // namespace ui
