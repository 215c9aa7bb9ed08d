/*
 * Implements the fake controls' behaviour and builds the fake window. Lists keep item and
 * selection vectors in step. The status bar has two parts, and the directory and file boxes list
 * real folders. The pump runs `everyPump` and then at most one queued action. Build walks the
 * control and menu tables, creates one fake per bound control and one item per menu entry, stores
 * them through the binders and member pointers into `w`, and links `w` and `ops` to each other.
 * Build runs as the `build_` member initializer, before the named reference members that cast
 * `w`'s fields.
 */
#include "support/fake_window.h"

#include <string_view>

#include "app/window_description.h"
#include "panes/pane_listing.h"
#include "primitives/codepage.h"
#include "primitives/drives.h"

namespace testsupport {

// Pushes a false selection flag alongside each item so the two vectors stay the same length.
// Returns the new last index.
int FakeList::AddItem(const Text& t) {
    items.push_back(t);
    selected.push_back(false);
    return ItemCount() - 1;
}

// An out-of-range index returns false and changes neither vector.
bool FakeList::DeleteItem(int i) {
    if (!Valid(i))
        return false;
    items.erase(items.begin() + i);
    selected.erase(selected.begin() + i);
    return true;
}

void FakeList::Clear() {
    items.clear();
    selected.clear();
}

bool FakeList::SelectItem(int i, bool s) {
    if (!Valid(i))
        return false;
    selected[static_cast<size_t>(i)] = s;
    return true;
}

// Returns indexes in ascending order; an empty list gives an empty vector.
std::vector<int> FakeList::SelectedIndexes() const {
    std::vector<int> out;
    for (int i = 0; i < ItemCount(); ++i)
        if (selected[static_cast<size_t>(i)])
            out.push_back(i);
    return out;
}

// Only parts 0 and 1 exist. Writes to other parts are ignored, and reads from them give an empty
// text or a width of -1.
void FakeStatus::SetText(int part, const Text& t) {
    if (part == 0 || part == 1)
        parts[part] = t;
}

Text FakeStatus::PartText(int part) const {
    return part == 0 || part == 1 ? parts[part] : Text();
}

int FakeStatus::PartWidth(int part) const {
    return part == 0 || part == 1 ? widths[part] : -1;
}

void FakeStatus::SetPartWidth(int part, int width) {
    if (part == 0 || part == 1)
        widths[part] = width;
}

// An empty path is replaced by the current folder.
void FakeDirectoryBox::SetDirectory(const Text& path) {
    directory = path.empty() ? prim::CurrentDirectory() : path;
}

// Relists the folder and then reselects the earlier selection. Swapping it out first lets Select
// rebuild it, dropping names that are no longer listed.
void FakeFileBox::SetDirectory(const Text& path) {
    directory = path.empty() ? prim::CurrentDirectory() : path;
    names = panes::FileNames(directory);
    std::vector<Text> was;
    was.swap(selected);
    Select(was);
}

// Joins names with ';' and no trailing separator; no selection gives an empty text.
Text FakeFileBox::SelectedNames() const {
    Text out;
    for (const Text& n : selected) {
        if (!out.empty())
            out += ';';
        out += n;
    }
    return out;
}

// Keeps listing order, and the break adds each listed name at most once, however often it appears
// in `chosen`.
void FakeFileBox::Select(const std::vector<Text>& chosen) {
    selected.clear();
    for (const Text& n : names)
        for (const Text& c : chosen)
            if (n == c) {
                selected.push_back(n);
                break;
            }
}

bool FakeOps::AttachTip(app::Control&, const Text& t, int) {
    tips.push_back(t);
    return true;
}

// Reads visibility through the menu table's member pointers on `window`, which Build sets.
void FakeOps::PopupMenu() {
    std::vector<Text> shown;
    for (const app::MenuItemSpec& m : app::MenuTable())
        if ((window->*m.field)->Visible())
            shown.push_back(prim::U8(m.text));
    popups.push_back(shown);
    if (menuChoice) {
        // The choice is cleared before it runs, so it runs once even if it opens another popup.
        auto choice = std::move(menuChoice);
        menuChoice = nullptr;
        choice();
    }
}

// `everyPump` runs on every pump, while queued actions run one per pump.
void FakeOps::ProcessEvents() {
    ++pumps;
    if (everyPump)
        everyPump();
    if (queued.empty())
        return;
    auto next = std::move(queued.front());
    // The action is popped before it runs, so an action that pumps again sees the next one.
    queued.pop_front();
    next();
}

namespace {

std::unique_ptr<FakeControl> MakeFake(app::ControlKind kind) {
    using K = app::ControlKind;
    switch (kind) {
        // Radio buttons and check boxes share FakeCheck. Kinds not listed get a plain FakeControl.
        case K::RadioButton:
        case K::CheckBox:
            return std::make_unique<FakeCheck>();
        case K::LineEdit:
        case K::MultiLineEdit:
            return std::make_unique<FakeEdit>();
        case K::StatusBar:
            return std::make_unique<FakeStatus>();
        case K::FileBox:
            return std::make_unique<FakeFileBox>();
        case K::DirectoryBox:
            return std::make_unique<FakeDirectoryBox>();
        case K::DriveBox:
            return std::make_unique<FakeDriveBox>();
        case K::ListBox:
            return std::make_unique<FakeList>();
        case K::ComboBox:
            return std::make_unique<FakeCombo>();
        default:
            return std::make_unique<FakeControl>();
    }
}

}  // namespace

FakeWindow::Build::Build(FakeWindow& f) {
    for (const app::ControlSpec& s : app::ControlTable()) {
        // Entries without a binder get no fake.
        if (!s.bind)
            continue;
        std::unique_ptr<FakeControl> c = MakeFake(s.kind);
        c->visible = s.initial.visible;
        c->disabled = s.initial.disabled;
        if (auto* check = dynamic_cast<FakeCheck*>(c.get()))
            check->checked = s.initial.checked;
        if (auto* edit = dynamic_cast<FakeEdit*>(c.get()))
            edit->content = prim::U8(s.text);
        if (auto* combo = dynamic_cast<FakeCombo*>(c.get()))
            combo->content = prim::U8(s.text);
        // The binder stores a raw pointer in `w`, while `controls_` keeps ownership.
        s.bind(f.w, c.get());
        f.controls_.push_back(std::move(c));
    }
    for (const app::MenuItemSpec& m : app::MenuTable()) {
        f.menu_.push_back(std::make_unique<FakeMenuItem>());
        f.menu_.back()->visible = m.visible;
        f.w.*m.field = f.menu_.back().get();
    }
    f.w.window = &f.ops;
    f.ops.window = &f.w;
}

FakeWindow::FakeWindow() = default;

}  // namespace testsupport
