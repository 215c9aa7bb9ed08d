#pragma once
// What a window test does to the real window, without naming a toolkit: find a
// control by its name, click, type, read, click list items, right-click, press
// a key, choose from the popup menu and answer a message box. One
// implementation per window (Qt and Win32); the shared tests are written
// against this and run on both.
//
//   driver.AnswerNextMenu("全部选择");
//   driver.RightClick("列表框1");
//   EXPECT_EQ(driver.LastMenu(), (std::vector<prim::Text>{...}));
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "support/scripted_services.h"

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
    // The items a list, the file box or a combo box shows; for the folder tree
    // its visible items from the top, as ClickItem counts them.
    virtual std::vector<Text> Items(std::string_view name) const = 0;
    // The items the control shows selected (the tree: its current item).
    virtual std::vector<int> SelectedItems(std::string_view name) const = 0;
    // A left click on a button, radio button or check box.
    virtual void Click(std::string_view name) = 0;
    // The same click, run when the window next lets events through (from
    // inside a search's walk, say).
    virtual void ClickLater(std::string_view name) = 0;
    // A close of the window, asked for the same way.
    virtual void CloseLater() = 0;
    // True once the window is gone.
    virtual bool Closed() const = 0;
    // Replaces an edit box's text as typing would.
    virtual void Type(std::string_view name, const Text& text) = 0;
    // A click on a list item (with Ctrl: toggles it), a double click on one.
    virtual void ClickItem(std::string_view name, int index, bool ctrl = false) = 0;
    virtual void DoubleClickItem(std::string_view name, int index) = 0;
    // Right button pressed and released over the control.
    virtual void RightClick(std::string_view name) = 0;
    virtual void PressEnter(std::string_view name) = 0;
    // Opens a combo box's list and closes it again.
    virtual void DropDown(std::string_view name) = 0;
    // The next popup menu is answered by choosing the item with this text; an
    // empty text dismisses it. LastMenu() gives the items it showed.
    virtual void AnswerNextMenu(const Text& item) = 0;
    virtual std::vector<Text> LastMenu() const = 0;
    // Chooses `item` from the popup menu that a right click on `name` opens.
    void Choose(std::string_view name, const Text& item) {
        AnswerNextMenu(item);
        RightClick(name);
    }
    // The next message box is answered: 0 OK, 1 Cancel, -1 closed with Esc.
    // LastBox() gives its message and its button captions. Boxes the handlers
    // raise are answered from Services().messageAnswers (OK when it is empty).
    virtual void AnswerNextBox(int answer) = 0;
    virtual std::vector<Text> LastBox() const = 0;
    // The real window's message boxes, recorded; the folder picker's answers
    // and the shell calls scripted, since they would start other programs.
    virtual testsupport::ScriptedServices& Services() = 0;
    // Drops data anywhere on the window; files are drive paths.
    struct DropData {
        Text text, html, url;
        std::vector<Text> files;
    };
    virtual void Drop(const DropData& data) = 0;
    // Drops from now on go to `seen` instead of the handlers.
    virtual void ReplaceDropHandler(std::function<void(const Text&)> seen) = 0;
    // Lets pending window events run.
    virtual void Pump() = 0;
};

// The window started as the program starts it, on the temporary drives that
// are installed now; one per backend.
std::unique_ptr<WindowDriver> StartWindow();

}  // namespace windowtest
