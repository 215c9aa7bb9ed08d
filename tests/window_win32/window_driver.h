#pragma once
// What a window test does to the real window, without naming a toolkit: find a
// control by its name, click, type, read, click list items, right-click, press
// a key, choose from the popup menu and answer a message box. One
// implementation per window (Win32 here); the tests are written against this.
//
//   driver.AnswerNextMenu("全部选择");
//   driver.RightClick("列表框1");
//   EXPECT_EQ(driver.LastMenu(), (std::vector<prim::Text>{...}));
#include <string_view>
#include <vector>

#include "app/main_window.h"

namespace windowtest {

using prim::Text;

class WindowDriver {
  public:
    virtual ~WindowDriver() = default;
    // The handlers' view of the same window, for reading properties back.
    virtual app::MainWindow& Window() = 0;
    virtual bool Exists(std::string_view name) const = 0;
    // A button's caption or an edit box's content, as shown.
    virtual Text Read(std::string_view name) const = 0;
    // A left click on a button, radio button or check box.
    virtual void Click(std::string_view name) = 0;
    // Replaces an edit box's text as typing would.
    virtual void Type(std::string_view name, const Text& text) = 0;
    // A click on a list item (with Ctrl: toggles it), a double click on one.
    virtual void ClickItem(std::string_view name, int index, bool ctrl = false) = 0;
    virtual void DoubleClickItem(std::string_view name, int index) = 0;
    // Right button pressed and released over the control.
    virtual void RightClick(std::string_view name) = 0;
    virtual void PressEnter(std::string_view name) = 0;
    // The next popup menu is answered by choosing the item with this text; an
    // empty text dismisses it. LastMenu() gives the items it showed.
    virtual void AnswerNextMenu(const Text& item) = 0;
    virtual std::vector<Text> LastMenu() const = 0;
    // The next message box is answered: 0 OK, 1 Cancel, -1 closed with Esc.
    // LastBox() gives its message and its button captions.
    virtual void AnswerNextBox(int answer) = 0;
    virtual std::vector<Text> LastBox() const = 0;
    // Drops data anywhere on the window; files are drive paths.
    struct DropData {
        Text text, html, url;
        std::vector<Text> files;
    };
    virtual void Drop(const DropData& data) = 0;
    // Lets pending window events run.
    virtual void Pump() = 0;
};

}  // namespace windowtest
