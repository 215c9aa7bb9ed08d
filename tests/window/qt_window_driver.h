#pragma once
// The Qt window in this process, driven as a person would on the offscreen
// platform: QTest mouse and key events on the widgets found by their object
// names, and a zero timer that answers a popup menu or a message box from
// inside its own event loop.
#include <QWidget>

#include <memory>

#include "ui/qt/main_window_qt.h"
#include "ui/qt/qt_services.h"
#include "window_driver.h"
#include "window_services.h"

namespace windowtest {

class QtWindowDriver : public WindowDriver {
  public:
    // The window with every handler bound and *created* raised, shown.
    QtWindowDriver();
    ~QtWindowDriver() override;

    ui::QtMainWindow& Win() { return *window_; }
    QWidget* Widget(std::string_view name) const;

    app::MainWindow& Window() override { return window_->Window(); }
    bool Exists(std::string_view name) const override { return Widget(name) != nullptr; }
    Text Read(std::string_view name) const override;
    std::vector<Text> Items(std::string_view name) const override;
    std::vector<int> SelectedItems(std::string_view name) const override;
    void Click(std::string_view name) override;
    void ClickLater(std::string_view name) override;
    void CloseLater() override;
    bool Closed() const override;
    void Type(std::string_view name, const Text& text) override;
    void ClickItem(std::string_view name, int index, bool ctrl = false) override;
    void DoubleClickItem(std::string_view name, int index) override;
    void RightClick(std::string_view name) override;
    void PressEnter(std::string_view name) override;
    void DropDown(std::string_view name) override;
    void AnswerNextMenu(const Text& item) override;
    std::vector<Text> LastMenu() const override { return lastMenu_; }
    void AnswerNextBox(int answer) override;
    std::vector<Text> LastBox() const override { return lastBox_; }
    testsupport::ScriptedServices& Services() override { return scripted_; }
    void Drop(const DropData& data) override;
    void ReplaceDropHandler(std::function<void(const Text&)> seen) override {
        window_->onDrop = [seen](app::MainWindow&, const Text& t) { seen(t); };
    }
    void Pump() override;

  private:
    // The item's centre in the viewport, scrolled into view.
    QPoint ItemCentre(std::string_view name, int index) const;

    ui::QtServices services_;
    WindowServices scripted_{services_, [this](int answer) { AnswerNextBox(answer); }};
    std::unique_ptr<ui::QtMainWindow> window_;
    std::vector<Text> lastMenu_, lastBox_;
};

}  // namespace windowtest
