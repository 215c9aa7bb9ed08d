/*
 * Implements three small Qt controls: an editable type combo box, a radio button and a status bar.
 * The combo box keeps the typed text when items are added and emits listWillPopUp just before its
 * list opens. RadioButton makes itself exclusive: checking one unchecks the RadioButtons that are
 * direct children of the same parent. StatusBarWidget places one sunken label per entry of
 * widths_. A width of -1 runs to the right edge and empties every part after it, and an empty
 * part's label is hidden.
 */
#include "ui/qt/small_widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>

#include "ui/qt/qt_text.h"

namespace ui {

TypeComboBox::TypeComboBox(QWidget* parent) : Bound(parent) {
    setEditable(true);
    // With NoInsert, pressing Enter does not add the typed text to the list.
    setInsertPolicy(QComboBox::NoInsert);
    // The field holds exactly what was typed or chosen: no inline completion,
    // which would turn «TXT» into the listed «txt» or «jp» into «jpg».
    setCompleter(nullptr);
    setMaxVisibleItems(12);
    view()->setMinimumHeight(160);
}

app::Text TypeComboBox::Content() const {
    return ToText(currentText());
}

void TypeComboBox::Clear() {
    clear();
    clearEditText();
}

int TypeComboBox::AddItem(const app::Text& text, int value) {
    // Adding an item must not replace what is typed in the edit field.
    const QString typed = currentText();
    // Signals stay blocked while the index and edit text are reset, so listeners see no change
    // from an append.
    QSignalBlocker block(this);
    addItem(ToQ(text), value);
    // The item added to an empty combo box becomes current and would replace the field; index -1
    // and setEditText put the typed text back.
    setCurrentIndex(-1);
    setEditText(typed);
    // The new item is always last, so its index is count minus one.
    return count() - 1;
}

app::Text TypeComboBox::ItemText(int index) const {
    if (index < 0 || index >= count())
        return app::Text();
    return ToText(itemText(index));
}

void TypeComboBox::showPopup() {
    // The signal goes out before QComboBox::showPopup, so connected handlers run before the list
    // appears.
    emit listWillPopUp();
    QComboBox::showPopup();
}

RadioButton::RadioButton(QWidget* parent) : CheckButton(parent) {
    // With Qt's auto-exclusion off, only the lambda below enforces exclusivity, limited to
    // RadioButton siblings under the same parent.
    setAutoExclusive(false);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // Unchecking raises nothing, and a button without a parent has no siblings to clear.
        if (!on || !parentWidget())
            return;
        for (auto* other : parentWidget()->findChildren<RadioButton*>(Qt::FindDirectChildrenOnly))
            if (other != this)
                other->setChecked(false);
    });
}

StatusBarWidget::StatusBarWidget(QWidget* parent) : Bound(parent) {
    setAutoFillBackground(true);
    for (size_t i = 0; i < widths_.size(); ++i) {
        auto* l = new QLabel(this);
        // Names are numbered from 1, so the first part's label ends in 1.
        l->setObjectName(QStringLiteral("状态条1部分%1").arg(i + 1));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setLineWidth(1);
        l->setIndent(3);
        l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        l->setTextFormat(Qt::PlainText);
        // Ignored size policies keep label text from resizing anything; LayOut sets every
        // geometry.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        labels_.push_back(l);
    }
    LayOut();
}

void StatusBarWidget::SetText(int part, const app::Text& text) {
    if (part < 0 || part >= static_cast<int>(texts_.size()))
        return;
    // An unchanged text returns early, so the label is not reset and no accessibility event goes
    // out.
    if (texts_[static_cast<size_t>(part)] == text)
        return;
    texts_[static_cast<size_t>(part)] = text;
    QLabel* label = labels_[static_cast<size_t>(part)];
    label->setText(ToQ(text));
    if (part == 1 && QAccessible::isActive()) {
        // The second part tells how the search stands: a screen reader hears it.
        QAccessibleEvent changed(label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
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
    // Widths below -1 are clamped to -1, the value that means "to the right edge".
    widths_[static_cast<size_t>(part)] = width < -1 ? -1 : width;
    LayOut();
}

QRect StatusBarWidget::PartRect(int part) const {
    int x = 0;
    for (int i = 0; i < part; ++i) {
        if (widths_[static_cast<size_t>(i)] < 0)
            return QRect();
        x += widths_[static_cast<size_t>(i)];
    }
    int w = widths_[static_cast<size_t>(part)];
    // Example: with widths {100, 150, -1} in a 400-pixel bar, part 2 starts at x 250 and reaches
    // the edge, giving QRect(250, 0, 150, height).
    int right = (w < 0 || x + w > width()) ? width() : x + w;
    return QRect(x, 0, std::max(0, right - x), height());
}

void StatusBarWidget::LayOut() {
    for (size_t i = 0; i < labels_.size(); ++i) {
        const QRect r = PartRect(static_cast<int>(i));
        // Parts after a -1 width get an empty rect from PartRect and are hidden.
        labels_[i]->setVisible(!r.isEmpty());
        // Insets of one pixel at each side and two at the top keep the sunken frames of
        // neighbouring labels apart.
        labels_[i]->setGeometry(r.adjusted(1, 2, -1, 0));
    }
}

}  // namespace ui
