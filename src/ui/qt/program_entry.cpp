/*
 * Starts the Qt application and runs the program. It applies the style, font, locale and
 * translations, installs QtServices as the service object, builds the main window, binds its
 * routes, raises its creation and shows it, then runs the event loop. When the loop ends, it
 * releases the window's global texts and uninstalls the services before the stack objects go away.
 * FILEFINDER_SCREENSHOT switches on a picture mode that saves the window and, when asked, the
 * folder picker, then closes the window.
 */
#include "ui/qt/program_entry.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include "app/startup.h"
#include "primitives/codepage.h"
#include "primitives/services.h"
#include "ui/qt/accessible_views.h"
#include "ui/qt/folder_picker.h"
#include "ui/qt/icon.h"
#include "ui/qt/main_window_qt.h"
#include "ui/qt/qt_services.h"
#include "ui/qt/routing.h"

namespace ui {

void PrepareApplication() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The window is laid out for a 12-pixel font.
    QFont font(QStringList{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                           QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei"),
                           QStringLiteral("SimSun")});
    font.setPixelSize(12);
    QApplication::setFont(font);
    // Chinese (China) becomes the default for every QLocale constructed later, matching the qtbase
    // translation loaded next.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Static because QApplication keeps only a pointer to an installed translator, so the
    // translator must outlive this function.
    static QTranslator qtbase;
    if (qtbase.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtbase);
    QApplication::setWindowIcon(ProgramIcon());
    InstallAccessibleFactories();
}

int ProgramEntry(int argc, char** argv) {
    QApplication application(argc, argv);
    PrepareApplication();
    QtServices services;
    // services stays on the stack until ProgramEntry returns, and InstallServices(nullptr) at the
    // end removes the pointer to it before it is destroyed.
    prim::InstallServices(&services);

    QtMainWindow window;
    // BindRoutes sets onCreated and the other hooks, so it runs before RaiseCreated.
    BindRoutes(window);
    window.RaiseCreated();
    window.show();
    const QByteArray shot = qgetenv("FILEFINDER_SCREENSHOT");
    const QByteArray pickerShot = qgetenv("FILEFINDER_PICKER_SCREENSHOT");
    if (!shot.isEmpty()) {
        // Picture mode, for a machine without a screen and for install checks:
        // save the window once it has settled (and, when asked, the folder
        // picker with the first drive open), then close it as a user would.
        QTimer::singleShot(1500, &window, [&window, &services, shot, pickerShot] {
            window.grab().save(QString::fromLocal8Bit(shot));
            if (!pickerShot.isEmpty()) {
                // This timer is started before BrowseForFolder, whose picker.exec blocks in a
                // nested loop; it fires inside that loop and finds the picker as the active modal
                // widget.
                QTimer::singleShot(800, [pickerShot] {
                    auto* picker = qobject_cast<FolderPicker*>(QApplication::activeModalWidget());
                    if (!picker)
                        return;
                    picker->Tree()->expandItem(picker->Tree()->topLevelItem(0));
                    QTimer::singleShot(300, picker, [picker, pickerShot] {
                        picker->grab().save(QString::fromLocal8Bit(pickerShot));
                        // reject makes exec return something other than Accepted, so
                        // BrowseForFolder returns empty text and the outer lambda goes on to close
                        // the window.
                        picker->reject();
                    });
                });
                services.BrowseForFolder(prim::U8("要把文件移动到"));
            }
            window.close();
        });
    }
    const int result = application.exec();
    app::ReleaseGlobalTexts(window.Window().state);
    prim::InstallServices(nullptr);
    return result;
}

}  // namespace ui
