/*
 * Gives the main window's controls spoken names and a Tab order that follows their position on
 * screen. Both passes walk only the window's direct children, so widgets nested inside another
 * widget are left alone. A name comes from a fixed table keyed by object name first, otherwise
 * from a button's or label's caption.
 */
#include "ui/qt/accessibility.h"

#include <QAbstractButton>
#include <QLabel>
#include <algorithm>
#include <map>
#include <vector>

namespace ui {
namespace {

// The controls without a caption of their own.
const std::map<QString, QString>& HeldNames() {
    static const std::map<QString, QString> names = {
        {QStringLiteral("编辑框1"), QStringLiteral("文件名关键字")},
        {QStringLiteral("组合框1"), QStringLiteral("要搜的后缀名")},
        {QStringLiteral("驱动器框1"), QStringLiteral("驱动器")},
        {QStringLiteral("目录框1"), QStringLiteral("目录")},
        {QStringLiteral("文件框1"), QStringLiteral("文件")},
        {QStringLiteral("列表框1"), QStringLiteral("搜索结果")},
        {QStringLiteral("编辑框3"), QStringLiteral("当前目录")},
        {QStringLiteral("编辑框说明"), QStringLiteral("说明")},
        {QStringLiteral("状态条1"), QStringLiteral("状态栏")},
        {QStringLiteral("图片框1"), QStringLiteral("程序图标")},
        {QStringLiteral("图片框2"), QStringLiteral("文件图案")},
    };
    return names;
}

}  // namespace

void NameControls(QWidget& window) {
    for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QString name;
        // The object name decides first. A control that is neither in the table nor a button or
        // label stays unnamed, and so does one whose caption is empty.
        auto held = HeldNames().find(w->objectName());
        if (held != HeldNames().end()) {
            name = held->second;
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            name = b->text();
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            name = l->text();
        }
        if (!name.isEmpty())
            w->setAccessibleName(name.trimmed());
    }
}

void OrderTabsByPosition(QWidget& window) {
    std::vector<QWidget*> focusable;
    for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->focusPolicy() & Qt::TabFocus)
            focusable.push_back(w);
    // Rows first: a control whose top lies within a few pixels of the row's first
    // control belongs to that row (the top row's buttons and boxes are not aligned).
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    std::vector<std::vector<QWidget*>> rows;
    // Each row is measured from its first, topmost control, not from the previous one. Tops at 0,
    // 6 and 12 give rows {0, 6} and {12}, since 12 − 0 > 8 even though 12 − 6 is not.
    for (QWidget* w : focusable) {
        if (rows.empty() || w->y() - rows.back().front()->y() > 8)
            rows.emplace_back();
        rows.back().push_back(w);
    }
    std::vector<QWidget*> order;
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        order.insert(order.end(), row.begin(), row.end());
    }
    // Chains each control to the next one in turn; the last control is not linked back to the
    // first here.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace ui
