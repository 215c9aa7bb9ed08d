#include "ui/qt/main_window_qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include "app/window_description.h"
#include "ui/qt/accessibility.h"
#include "ui/qt/drop_forms.h"
#include "ui/qt/edit_boxes.h"
#include "ui/qt/icon.h"
#include "ui/qt/panes_widgets.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/result_list_view.h"
#include "ui/qt/small_widgets.h"

namespace ui {

namespace {

QString Utf8(std::string_view s) {
    return FromUtf8(s);
}

}  // namespace

QtMainWindow::QtMainWindow() {
    setWindowTitle(Utf8(app::kWindowTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(app::kOuterWidth - 2 * app::kFrameWidth,
                 app::kOuterHeight - app::kCaptionHeight - 2 * app::kFrameWidth);
    setWindowIcon(ProgramIcon());
    BuildControls();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - QPoint(app::kOuterWidth / 2, app::kOuterHeight / 2));
    }
    qApp->installEventFilter(this);
}

QtMainWindow::~QtMainWindow() {
    qApp->removeEventFilter(this);
}

template <class T>
T* QtMainWindow::Get(std::string_view name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : dynamic_cast<T*>(it->second);
}

QWidget* QtMainWindow::Control(std::string_view name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

namespace {

// A radio button or check box with its caption and initial state.
QAbstractButton* CheckControl(QAbstractButton* b, const QString& text, bool checked) {
    b->setText(text);
    b->setChecked(checked);
    return b;
}

}  // namespace

void QtMainWindow::BuildControls() {
    using K = app::ControlKind;
    for (const app::ControlSpec& c : app::ControlTable()) {
        QWidget* widget = nullptr;
        const QString text = Utf8(c.text);
        switch (c.kind) {
            case K::Label: {
                auto* l = new Plain<QLabel>(this);
                l->setText(text);
                l->setWordWrap(c.height > 20);
                widget = l;
                break;
            }
            case K::PictureBox: {
                auto* l = new Plain<QLabel>(this);
                l->setAlignment(Qt::AlignCenter);
                widget = l;
                break;
            }
            case K::PushButton: {
                auto* b = new Plain<QPushButton>(this);
                b->setText(text);
                b->setAutoDefault(true);
                widget = b;
                break;
            }
            case K::RadioButton:
                widget = CheckControl(new RadioButton(this), text, c.initial.checked);
                break;
            case K::CheckBox:
                widget = CheckControl(new CheckButton<QCheckBox>(this), text, c.initial.checked);
                break;
            case K::LineEdit: {
                auto* e = new LineEditBox(this);
                e->SetContent(prim::U8(c.text));
                e->home(false);
                widget = e;
                break;
            }
            case K::MultiLineEdit: {
                auto* e = new MultiLineEditBox(this);
                e->SetContent(prim::U8(app::WelcomeNote()));
                widget = e;
                break;
            }
            case K::StatusBar: {
                auto* s = new StatusBarWidget(this);
                widget = s;
                break;
            }
            case K::FileBox:
                widget = new FileBoxWidget(this);
                break;
            case K::DirectoryBox:
                widget = new DirectoryBoxWidget(this);
                break;
            case K::DriveBox:
                widget = new DriveBoxWidget(this);
                break;
            case K::ListBox:
                widget = resultList_ = new ResultListView(this);
                break;
            case K::ComboBox: {
                auto* cb = new TypeComboBox(this);
                cb->setEditText(text);
                widget = cb;
                break;
            }
            case K::DropTarget:
            case K::TipBox:
                break;  // not shown: the window itself does their work
        }
        if (!widget)
            continue;
        widget->setObjectName(Utf8(c.name));
        if (c.kind == K::StatusBar)  // aligned to the bottom across the whole client area
            widget->setGeometry(0, height() - c.height, width(), c.height);
        else
            widget->setGeometry(c.left, c.top, c.width, c.height);
        widget->setFocusPolicy(c.initial.tabStop ? Qt::StrongFocus : Qt::NoFocus);
        widget->setEnabled(!c.initial.disabled);
        widget->setVisible(c.initial.visible);
        controls_.emplace(std::string(c.name), widget);
    }
    NameControls(*this);
    OrderTabsByPosition(*this);
    DrawPictures();
    // Labels and edit boxes overlap their neighbours by a few pixels as laid
    // out (标签4 the notes' scroll bar, 编辑框3 the drive box): they go on top so
    // no text is cut.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (dynamic_cast<app::EditBox*>(w))
            w->raise();
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull())
            l->raise();

    // Every control goes into its field of the main window as the table says.
    for (const app::ControlSpec& c : app::ControlTable())
        if (c.bind)
            c.bind(w_, dynamic_cast<app::Control*>(Control(c.name)));
    for (const app::MenuItemSpec& m : app::MenuTable()) {
        menuItems_.push_back(std::make_unique<MenuItemAdapter>(Utf8(m.text), m.visible));
        w_.*m.field = menuItems_.back().get();
    }
    w_.window = this;
}

void QtMainWindow::Run(const std::function<void(app::MainWindow&)>& handler) {
    if (destroyed_)
        return;
    ++handlerDepth_;
    handler(w_);
    --handlerDepth_;
    if (handlerDepth_ == 0 && closePending_) {
        closePending_ = false;
        close();
    }
}

void QtMainWindow::RaiseCreated() {
    if (onCreated)
        Run(onCreated);
}

void QtMainWindow::closeEvent(QCloseEvent* e) {
    if (handlerDepth_ > 0) {
        // A handler is on the stack (a search, a message box): stop the search and
        // close once it has returned, so nothing runs on destroyed controls.
        w_.state.stopRequested = true;
        closePending_ = true;
        e->ignore();
        return;
    }
    if (!destroyed_ && onWillBeDestroyed)
        Run(onWillBeDestroyed);
    destroyed_ = true;
    e->accept();
}

void QtMainWindow::DrawPictures() {
    const qreal ratio = devicePixelRatioF();
    if (auto* side = Get<QLabel>("图片框2"))
        side->setPixmap(DrawSidePicture(side->width(), side->height(), ratio));
    if (auto* icon = Get<QLabel>("图片框1"))
        icon->setPixmap(DrawIcon(32, ratio));
}

void QtMainWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    DrawPictures();  // for the pixel ratio of the screen the window is on
    if (shown_)
        return;
    shown_ = true;
    // A person starts by typing what to find: the keyword box takes the keys at
    // once, not the drive box, where a letter would switch the drive.
    if (auto* keyword = Get<LineEditBox>("编辑框1"); keyword && keyword->isVisible()) {
        keyword->setFocus(Qt::OtherFocusReason);
        keyword->selectAll();  // the first keys replace the sample keyword
    }
}

int QtMainWindow::Width() const {
    // The outer width with the designed frame: window managers draw frames of
    // their own sizes, and handlers lay out against the designed one.
    return width() + 2 * app::kFrameWidth;
}

long long QtMainWindow::WindowHandle() const {
    return static_cast<long long>(winId());
}

bool QtMainWindow::RegisterDropTarget(long long windowHandle) {
    if (dropRegistered_ || windowHandle != WindowHandle())
        return false;
    dropRegistered_ = true;
    setAcceptDrops(true);
    return true;
}

bool QtMainWindow::AttachTip(app::Control& control, const app::Text& text, int) {
    auto* widget = dynamic_cast<QWidget*>(&control);
    if (!widget)
        return false;
    widget->setToolTip(LinesToQ(text));
    return true;
}

void QtMainWindow::PopupMenu() {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ContextMenu"));
    std::map<QAction*, MenuItemAdapter*> items;
    for (const auto& m : menuItems_)
        if (m->Visible())
            items[menu.addAction(m->Text())] = m.get();
    QAction* chosen = menu.exec(QCursor::pos() + QPoint(3, 3));
    if (!chosen)
        return;
    MenuItemAdapter* item = items[chosen];
    if (item->onSelected)
        item->onSelected();
}

void QtMainWindow::ProcessEvents() {
    // The walker calls this once per entry: dispatch only every few milliseconds.
    auto now = std::chrono::steady_clock::now();
    if (now - lastPump_ < pumpInterval_)
        return;
    lastPump_ = now;
    if (resultList_)
        resultList_->FlushWhenDue();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    lastPump_ = std::chrono::steady_clock::now();
}

bool QtMainWindow::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type t = e->type();
    if (watched == this && t == QEvent::ScreenChangeInternal)
        DrawPictures();  // moved to a screen of another pixel ratio
    if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!dropRegistered_ || !widget || widget->window() != this)
        return false;
    // Drops anywhere on the window, edit boxes and lists included, come here.
    // A drag that offers none of the accepted forms is refused everywhere.
    auto* de = static_cast<QDropEvent*>(e);
    const std::vector<DroppedText> forms = DropForms(*de->mimeData());
    if (forms.empty()) {
        de->ignore();
        return true;
    }
    de->setDropAction(Qt::CopyAction);
    de->accept();
    if (t == QEvent::Drop && onDrop) {
        for (const DroppedText& d : forms)
            Run([&](app::MainWindow& w) { onDrop(w, d.text); });
    }
    return true;
}

}  // namespace ui
