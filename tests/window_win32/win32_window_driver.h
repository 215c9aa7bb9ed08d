#pragma once
// The Win32 window in this process, driven through its controls' own messages:
// BM_CLICK, mouse messages at an item's rectangle (with the pointer moved there
// where the control asks where it is), and a thread timer that answers a popup
// menu or a message box from inside its modal loop.
#include <windows.h>

#include <memory>
#include <string>

#include "ui/win32/main_window.h"
#include "ui/win32/services.h"
#include "window_driver.h"
#include "window_services.h"

namespace windowtest {

class Win32WindowDriver : public WindowDriver {
  public:
    // The window with every handler bound and *created* raised, on the screen.
    Win32WindowDriver();
    ~Win32WindowDriver() override;

    ui::win32::Win32MainWindow& Win() { return *window_; }
    HWND Handle(std::string_view name) const;

    app::MainWindow& Window() override { return window_->Window(); }
    bool Exists(std::string_view name) const override { return Handle(name) != nullptr; }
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
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Answer();
    POINT ItemCentre(HWND control, int index) const;  // client coordinates

    ui::win32::Win32Services services_;
    WindowServices scripted_{services_, [this](int answer) { AnswerNextBox(answer); }};
    std::unique_ptr<ui::win32::Win32MainWindow> window_;
    UINT_PTR timer_ = 0;
    bool menuPending_ = false, boxPending_ = false;
    Text menuAnswer_;
    int boxAnswer_ = 0;
    std::vector<Text> lastMenu_, lastBox_;
};

}  // namespace windowtest
