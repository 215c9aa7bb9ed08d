#include "ui/qt/qt_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include "primitives/drives.h"
#include "ui/qt/folder_picker.h"
#include "ui/qt/qt_text.h"

namespace ui {
QUrl ShellUrl(const prim::Text& target) {
    // An address has a scheme longer than a drive letter.
    const QUrl address(ToQ(target), QUrl::StrictMode);
    if (address.isValid() && address.scheme().size() > 1)
        return address;
    const std::string native = prim::NativePathFromDrivePath(target);
    if (native.empty())
        return QUrl();
    // Percent-encode the name's own bytes: a name that is not UTF-8 reaches the
    // opener as itself, not as U+FFFD naming a file that does not exist.
    const QByteArray bytes(native.data(), static_cast<qsizetype>(native.size()));
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

int QtServices::MessageBox(const prim::Text& message, int buttonSet, const prim::Text& title) {
    // No owner, application-modal: every window of the program waits.
    QMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(ToQ(title));
    box.setText(LinesToQ(message));
    box.setTextFormat(Qt::PlainText);
    QAbstractButton* ok = box.addButton(QMessageBox::Ok);
    QAbstractButton* cancel = buttonSet == 1 ? box.addButton(QMessageBox::Cancel) : nullptr;
    box.setDefaultButton(static_cast<QPushButton*>(ok));
    // Esc is Cancel when there is one, otherwise it means OK.
    box.setEscapeButton(cancel ? cancel : ok);
    box.exec();
    return cancel && box.clickedButton() == cancel ? 1 : 0;
}

void QtServices::Beep() {
    QApplication::beep();
}

prim::Text QtServices::BrowseForFolder(const prim::Text& title) {
    QPointer<QWidget> active = QApplication::activeWindow();
    FolderPicker picker(title, active);
    const bool chosen = picker.exec() == QDialog::Accepted;
    if (active) {
        active->raise();
        active->activateWindow();
    }
    return chosen ? picker.Chosen() : prim::Text();
}

void QtServices::ShellExecuteFile(int, const prim::Text& file) {
    // The desktop offers one verb, its default one, whatever the code.
    const QUrl url = ShellUrl(file);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void QtServices::OpenInShell(const prim::Text& target) {
    const QUrl url = ShellUrl(target);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

}  // namespace ui
