// The real filefinder.exe, started in a folder of its own and driven from this
// process as a person's tools would see it: the window and its controls found
// by class and ID, a search run with the 开 始 button, the results and the
// status bar read back, the data files checked beside the program, the window
// closed with WM_CLOSE.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "remote_window.h"
#include "ui/win32/control_ids.h"

namespace {

namespace fs = std::filesystem;
using windowtest::RemoteWindow;
using windowtest::WaitFor;

std::wstring W(const char8_t* utf8) {
    const std::string s(reinterpret_cast<const char*>(utf8));
    std::wstring out(s.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(),
                                      static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

fs::path ProgramFile() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The test sits in tests/window_win32/ of the build, the program in bin/.
    return fs::path(self).parent_path().parent_path().parent_path() / L"bin" / L"filefinder.exe";
}

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

class ProgramSmokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // No dot in the folder names: 转到 reads a dot as the start of a file name.
        root_ = fs::path(temp) / (L"ffsmoke" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(root_);
        home_ = root_ / W(u8"程序");
        data_ = root_ / W(u8"资料");
        fs::create_directories(home_);
        ASSERT_TRUE(fs::exists(ProgramFile())) << ProgramFile();
        fs::copy_file(ProgramFile(), home_ / L"filefinder.exe");
        Touch(data_ / W(u8"砚舟笔记.txt"));
        Touch(data_ / W(u8"甲乙.txt"));
        Touch(data_ / L"other.dat");
        Touch(data_ / W(u8"子目录") / W(u8"砚舟二.txt"));
    }

    void TearDown() override {
        if (process_.hProcess) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Started from another folder: the program makes its own folder current.
    void Start() {
        std::wstring command = L"\"" + (home_ / L"filefinder.exe").wstring() + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        const std::wstring cwd = root_.wstring();
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   cwd.c_str(), &si, &process_));
    }

    fs::path root_, home_, data_;
    PROCESS_INFORMATION process_{};
};

TEST_F(ProgramSmokeTest, StartsSearchesAndCloses) {
    Start();
    RemoteWindow win = RemoteWindow::Find(process_.hProcess, ui::win32::kMainWindowClass, 30000);
    ASSERT_NE(win.Window(), nullptr) << "no window appeared";

    // The start: title, the initial controls, the data files beside the program.
    EXPECT_EQ(win.Text(win.Window()), W(u8"砚舟工作室－－－文件查找管理工具－－晨曦纪念版！！"));
    EXPECT_EQ(win.Text(win.Child("编辑框1")), W(u8"砚舟"));
    EXPECT_EQ(win.Text(win.Child("按钮搜索文件")), W(u8"开 始"));
    EXPECT_TRUE(IsWindowVisible(win.Child("编辑框1")));
    EXPECT_FALSE(IsWindowVisible(win.Child("组合框1")));
    EXPECT_FALSE(IsWindowEnabled(win.Child("按钮加入后缀")));
    EXPECT_EQ(SendMessageW(win.Child("单选框搜文件"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(win.Child("选择框2"), BM_GETCHECK, 0, 0), BST_CHECKED);
    for (const char8_t* name : {u8"WINDOWS系统文件详解.txt", u8"后缀名列表.txt", u8"后缀解说.txt"})
        EXPECT_GT(fs::file_size(home_ / W(name)), 0u) << reinterpret_cast<const char*>(name);
    EXPECT_TRUE(fs::exists(home_ / L"filefinder.exe"));
    EXPECT_FALSE(fs::exists(root_ / W(u8"后缀解说.txt")));

    // The status bar's second part reaches the window's outer width.
    RECT outer{};
    GetWindowRect(win.Window(), &outer);
    const std::vector<int> edges = win.StatusEdges(win.Child("状态条1"));
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges[0], 400);
    EXPECT_EQ(edges[1], outer.right - outer.left);

    // The panes open at D:, or at the program's own drive without one.
    const wchar_t drive = (GetLogicalDrives() & (1u << 3)) ? L'D' : home_.wstring()[0];
    EXPECT_EQ(towupper(win.Text(win.Child("编辑框3"))[0]), towupper(drive));

    // 转到 points the panes at the data folder; the file box lists its files.
    win.SetText(win.Child("编辑框3"), data_.wstring());
    win.Click(win.Child("按钮转到"));
    EXPECT_EQ(win.Text(win.Child("编辑框3")), data_.wstring() + L"\\");
    const std::vector<std::wstring> files = win.ListTexts(win.Child("文件框1"));
    EXPECT_EQ(std::set<std::wstring>(files.begin(), files.end()),
              (std::set<std::wstring>{W(u8"砚舟笔记.txt"), W(u8"甲乙.txt"), L"other.dat"}));

    // A search by name in the chosen folder, started with 开 始.
    win.Click(win.Child("选择框指定位置"));
    ASSERT_EQ(SendMessageW(win.Child("选择框指定位置"), BM_GETCHECK, 0, 0), BST_CHECKED);
    win.SetText(win.Child("编辑框1"), W(u8"砚舟"));
    win.PostClick(win.Child("按钮搜索文件"));
    HWND bar = win.Child("状态条1");
    ASSERT_TRUE(WaitFor([&] { return win.StatusText(bar, 1) == W(u8"搜索完毕"); }, 30000))
        << "status: " << win.StatusText(bar, 1).size();
    EXPECT_EQ(win.StatusText(bar, 0), W(u8"完成"));
    HWND results = win.Child("列表框1");
    ASSERT_EQ(SendMessageW(results, LB_GETCOUNT, 0, 0), 2);

    // Each result, clicked, shows its path in 编辑框3.
    std::set<std::wstring> shown;
    std::wstring last = win.Text(win.Child("编辑框3"));
    for (int i = 0; i < 2; ++i) {
        win.ClickListItem(results, i);
        WaitFor([&] { return win.Text(win.Child("编辑框3")) != last; }, 5000);
        last = win.Text(win.Child("编辑框3"));
        shown.insert(last);
    }
    const std::wstring dir = data_.wstring();
    EXPECT_EQ(shown,
              (std::set<std::wstring>{dir + L"\\" + W(u8"砚舟笔记.txt"),
                                      dir + L"\\" + W(u8"子目录") + L"\\" + W(u8"砚舟二.txt")}));

    // WM_CLOSE ends the program, which then holds no file open.
    PostMessageW(win.Window(), WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(process_.hProcess, 15000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process_.hProcess, &code);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(fs::remove(home_ / W(u8"后缀解说.txt")));
}

}  // namespace
