#include "support/fake_window.h"

#include <map>
#include <string_view>

#include "app/window_description.h"
#include "panes/pane_listing.h"
#include "primitives/codepage.h"
#include "primitives/drives.h"

namespace testsupport {

int FakeList::AddItem(const Text& t) {
    items.push_back(t);
    selected.push_back(false);
    return ItemCount() - 1;
}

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

std::vector<int> FakeList::SelectedIndexes() const {
    std::vector<int> out;
    for (int i = 0; i < ItemCount(); ++i)
        if (selected[static_cast<size_t>(i)])
            out.push_back(i);
    return out;
}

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

void FakeDirectoryBox::SetDirectory(const Text& path) {
    directory = path.empty() ? prim::CurrentDirectory() : path;
}

void FakeFileBox::SetDirectory(const Text& path) {
    directory = path.empty() ? prim::CurrentDirectory() : path;
    names = panes::FileNames(directory);
    std::vector<Text> was;
    was.swap(selected);
    Select(was);
}

Text FakeFileBox::SelectedNames() const {
    Text out;
    for (const Text& n : selected) {
        if (!out.empty())
            out += ';';
        out += n;
    }
    return out;
}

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

void FakeOps::PopupMenu() {
    std::vector<Text> shown;
    const auto& table = app::MenuTable();
    const app::MenuItem* items[] = {window->打开目录,   window->查看属性, window->从列表中删除,
                                    window->删除文件,   window->移动到,   window->全部选择,
                                    window->运行该文件, window->播放音乐};
    for (size_t i = 0; i < table.size(); ++i)
        if (items[i]->Visible())
            shown.push_back(prim::U8(table[i].text));
    popups.push_back(shown);
    if (menuChoice) {
        auto choice = std::move(menuChoice);
        menuChoice = nullptr;
        choice();
    }
}

void FakeOps::ProcessEvents() {
    ++pumps;
    if (queued.empty())
        return;
    auto next = std::move(queued.front());
    queued.pop_front();
    next();
}

FakeWindow::FakeWindow() {
    const std::map<std::string_view, FakeControl*> controls = {
        {"标签4", &标签4},
        {"标签3", &标签3},
        {"标签1", &标签1},
        {"图片框2", &图片框2},
        {"图片框1", &图片框1},
        {"按钮加入后缀", &按钮加入后缀},
        {"单选框搜文件", &单选框搜文件},
        {"单选框搜后缀", &单选框搜后缀},
        {"按钮转到", &按钮转到},
        {"选择框2", &选择框2},
        {"按钮停止", &按钮停止},
        {"标签2", &标签2},
        {"编辑框3", &编辑框3},
        {"状态条1", &状态条1},
        {"按钮查看文件解说", &按钮查看文件解说},
        {"编辑框说明", &编辑框说明},
        {"文件框1", &文件框1},
        {"目录框1", &目录框1},
        {"驱动器框1", &驱动器框1},
        {"选择框指定位置", &选择框指定位置},
        {"列表框1", &列表框1},
        {"按钮搜索文件", &按钮搜索文件},
        {"组合框1", &组合框1},
        {"编辑框1", &编辑框1},
    };
    // The initial states come from the window's own description.
    for (const app::ControlSpec& s : app::ControlTable()) {
        auto it = controls.find(s.name);
        if (it == controls.end())
            continue;
        it->second->visible = s.visible;
        it->second->disabled = s.disabled;
        if (auto* c = dynamic_cast<FakeCheck*>(it->second))
            c->checked = s.checked;
        if (auto* e = dynamic_cast<FakeEdit*>(it->second))
            e->content = prim::U8(s.text);
        if (auto* c = dynamic_cast<FakeCombo*>(it->second))
            c->content = prim::U8(s.text);
    }
    const auto& menuTable = app::MenuTable();
    for (size_t i = 0; i < menuTable.size() && i < 8; ++i)
        menu[i].visible = menuTable[i].visible;

    w.标签4 = &标签4;
    w.标签3 = &标签3;
    w.标签1 = &标签1;
    w.图片框2 = &图片框2;
    w.图片框1 = &图片框1;
    w.按钮加入后缀 = &按钮加入后缀;
    w.单选框搜文件 = &单选框搜文件;
    w.单选框搜后缀 = &单选框搜后缀;
    w.按钮转到 = &按钮转到;
    w.选择框2 = &选择框2;
    w.按钮停止 = &按钮停止;
    w.标签2 = &标签2;
    w.编辑框3 = &编辑框3;
    w.状态条1 = &状态条1;
    w.按钮查看文件解说 = &按钮查看文件解说;
    w.编辑框说明 = &编辑框说明;
    w.文件框1 = &文件框1;
    w.目录框1 = &目录框1;
    w.驱动器框1 = &驱动器框1;
    w.选择框指定位置 = &选择框指定位置;
    w.列表框1 = &列表框1;
    w.按钮搜索文件 = &按钮搜索文件;
    w.组合框1 = &组合框1;
    w.编辑框1 = &编辑框1;
    w.打开目录 = &menu[0];
    w.查看属性 = &menu[1];
    w.从列表中删除 = &menu[2];
    w.删除文件 = &menu[3];
    w.移动到 = &menu[4];
    w.全部选择 = &menu[5];
    w.运行该文件 = &menu[6];
    w.播放音乐 = &menu[7];
    w.window = &ops;
    ops.window = &w;
}

}  // namespace testsupport
