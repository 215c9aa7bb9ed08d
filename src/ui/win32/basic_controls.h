#pragma once
// The handlers' control interfaces over native controls: every control is a
// child window; edit boxes, check and radio buttons, the type combo box and
// the two-part status bar. The window that creates them owns them.
#include <windows.h>

#include <vector>

#include "app/controls.h"

namespace ui::win32 {

class Win32Control : public virtual app::Control {
  public:
    explicit Win32Control(HWND hwnd) : hwnd_(hwnd) {}
    HWND Handle() const { return hwnd_; }
    bool Visible() const override;
    void SetVisible(bool visible) override;
    bool Disabled() const override;
    void SetDisabled(bool disabled) override;
    void SetFocus() override;

  protected:
    HWND hwnd_;
};

class EditBoxControl : public Win32Control, public app::EditBox {
  public:
    explicit EditBoxControl(HWND hwnd);
    app::Text Content() const override;
    void SetContent(const app::Text& text) override;
    void SetSelectionStart(int start) override;
    void AppendText(const app::Text& text) override;
};

class CheckControl : public Win32Control, public app::CheckBox {
  public:
    using Win32Control::Win32Control;
    bool Checked() const override;
};

class TypeComboControl : public Win32Control, public app::ComboBox {
  public:
    using Win32Control::Win32Control;
    app::Text Content() const override;
    void Clear() override;
    int AddItem(const app::Text& text, int value) override;
    int ItemCount() const override;
    app::Text ItemText(int index) const override;
};

class StatusBarControl : public Win32Control, public app::StatusBar {
  public:
    explicit StatusBarControl(HWND hwnd);
    void SetText(int part, const app::Text& text) override;
    app::Text PartText(int part) const override;
    int PartWidth(int part) const override;
    void SetPartWidth(int part, int width) override;

  private:
    void LayOutParts();
    std::vector<int> widths_{400, 100};
    std::vector<app::Text> texts_{app::Text(), app::Text()};
};

}  // namespace ui::win32
