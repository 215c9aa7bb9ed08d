/*
 * Runs the context menu's commands on files and folders, and formats file sizes for them. Open
 * folder, properties, delete and run all start from CurrentPath, which reads 编辑框3 and gives an
 * empty path when it holds the joined multi-selection; each command then goes on only for a path
 * that exists. Delete asks through message boxes, deletes, then refreshes 文件框1 from 目录框1 and drops
 * the path from 列表框1. Move takes its sources from 列表框1's selection or from 文件框1's names, logs each
 * step in 编辑框说明 and refreshes the same panes afterwards.
 */
#include "actions/file_actions.h"

#include "actions/result_list_commands.h"
#include "app/window_ops.h"
#include "primitives/codepage.h"
#include "primitives/files.h"
#include "primitives/paths.h"
#include "primitives/services.h"

namespace actions {

using namespace app;
using prim::ConcatText;
using prim::IntToText;
using prim::RealToInt;
using prim::Text;
using prim::TextsEqual;
using prim::U8;

Text FormatFileSize(std::string_view path) {
    // The whole size: this text is the user's only view of it, also past 2 GiB.
    const std::int64_t s = prim::GetFileSize64(path);
    if (s < 1024)
        return ConcatText({IntToText(static_cast<std::int32_t>(s)), " B"});
    // Each unit is tried in turn, largest last: 5,000,000 bytes gives q = 4882.8, which is not
    // under 1024, so it falls through to MB as 4.77.
    double q = s / 1024.0;
    // The tolerance keeps a quotient that only rounding pushed just under 1024 from counting as
    // under it.
    if (q - 1024 < -0.0000001)
        return ConcatText({IntToText(RealToInt(q)), " KB"});
    q = s / 1048576.0;
    if (q - 1024 < -0.0000001)
        return ConcatText({IntToText(RealToInt(q)), " MB"});
    return ConcatText({IntToText(RealToInt(s / 1073741824.0)), " GB"});
}

namespace {

// The current path the file actions work on; a path made of several selected
// names joined together names no file.
Text CurrentPath(const MainWindow& w) {
    Text p = w.编辑框3->Content();
    // The path is matched only when a joined selection was recorded, so an empty
    // joinedSelectionPath never blanks an ordinary path.
    if (!w.state.joinedSelectionPath.empty() && TextsEqual(p, w.state.joinedSelectionPath))
        return Text();
    return p;
}

}  // namespace

void OnMenuOpenFolder(MainWindow& w) {
    Text p = CurrentPath(w);
    if (!prim::FileExists(p))
        return;
    prim::TextList parts = prim::SplitText(p, "\\");
    Text f;
    // Every part but the last is kept, each followed by a backslash: "D:\a\b.txt" gives "D:\a\".
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        f = ConcatText({f, parts[i], "\\"});
    prim::OpenInShell(f);
}

void OnMenuShowProperties(MainWindow& w) {
    Text p = CurrentPath(w);
    if (!prim::FileExists(p))
        return;
    static const struct {
        int bit;
        const char* word;
    } kWords[] = {{prim::kAttrReadOnly, "  只读"},
                  {prim::kAttrHidden, "  隐藏"},
                  {prim::kAttrSystem, "  系统文件"},
                  {prim::kAttrDirectory, "  目录"},
                  {prim::kAttrArchive, "  存档文件"}};
    Text a = U8("文件属性为：");
    // A word is added only when all bits of its mask are set.
    for (const auto& row : kWords)
        if ((prim::GetFileAttributes(p) & row.bit) == row.bit)
            a = ConcatText({a, U8(row.word)});
    Text s = FormatFileSize(p);
    // The name is taken as the text to the right of the last backslash.
    Text n = prim::TextRight(p, prim::TextLength(p) - prim::FindTextReverse(p, "\\", false));
    Text d = prim::TimeToText(prim::GetFileTime(p), 2);
    prim::MessageBox(ConcatText({U8("文件: "), n, U8("  的属性如下\r\n"), a, U8("\r\n大小为： "), s,
                                 U8("\r\n创建于"), d}),
                     0);
}

namespace {

// The panes and the result list after a successful delete.
void TidyUpAfterDelete(MainWindow& w, const Text& p) {
    // Setting the directory again relists 文件框1, so the deleted entry disappears from it.
    w.文件框1->SetDirectory(w.目录框1->Directory());
    if (w.state.menuFromResultList) {
        for (int i = 0; i < ListItemCount(*w.列表框1); ++i) {
            // Only the first item equal to the path is removed.
            if (TextsEqual(ListItemText(*w.列表框1, i), p)) {
                ListDeleteItem(*w.列表框1, i);
                break;
            }
        }
    }
    // Cleared so that the next command does not act on the deleted path.
    w.编辑框3->SetContent("");
}

}  // namespace

void OnMenuDeleteFile(MainWindow& w) {
    Text p = CurrentPath(w);
    if (!prim::FileExists(p))
        return;
    prim::MessageBox(U8("本程序删除的文件不能在回收站找到，删除前请确认！"), 0);
    const Text title = U8("删除文件");
    // The checks form an else-if chain: a system file is never asked about as read-only or as a
    // folder, and a read-only one never as a folder.
    if ((prim::GetFileAttributes(p) & prim::kAttrSystem) == prim::kAttrSystem) {
        if (prim::MessageBox(ConcatText({U8("这是一个系统文件，真的要删除吗？\r\n"), p}), 1,
                             title) == 1)
            return;
    } else if ((prim::GetFileAttributes(p) & prim::kAttrReadOnly) == prim::kAttrReadOnly) {
        if (prim::MessageBox(ConcatText({U8("这是一个只读文件，真的要删除吗？\r\n"), p}), 1,
                             title) == 1)
            return;
        // The read-only attribute is replaced by archive alone, so that the DeleteFile below is
        // not refused.
        prim::SetFileAttributes(p, prim::kAttrArchive);
    } else if ((prim::GetFileAttributes(p) & prim::kAttrDirectory) == prim::kAttrDirectory) {
        if (prim::MessageBox(U8("这是一个文件夹，删除的话会把文件夹里所有文件全部删除！确认吗？"),
                             1) == 1)
            return;
        // If the folder delete fails, control falls through to the general confirmation and
        // DeleteFile.
        if (prim::DeleteDirectory(p)) {
            prim::MessageBox(U8("已删除"), 0);
            TidyUpAfterDelete(w, p);
            return;
        }
    }
    // A system or read-only file is confirmed a second time here; a reply of 1 backs out.
    if (prim::MessageBox(ConcatText({U8("真的要删除吗？\r\n"), p}), 1, title) == 1)
        return;
    // Open files are closed first, so that the delete does not find this file held open.
    prim::CloseAllFiles();
    if (!prim::DeleteFile(p))
        return;
    TidyUpAfterDelete(w, p);
    prim::MessageBox(U8("已删除"), 0);
}

void OnMenuRunFile(MainWindow& w) {
    Text p = CurrentPath(w);
    if (!TextsEqual(p, "") && prim::FileExists(p))
        prim::ShellExecuteFile(4, p);
    w.编辑框说明->SetContent(U8(
        "运行文件只是调用该文件，与本程序无关，该文件必须已经在注册表中注册了打开方式，才能正常调"
        "用!\r\n如果点击后没有反应，那么可能是该类型文件并没有在注册表中注册！\r\n你可以双击该文"
        "件，在本窗口可以看到该类型文件的说明.\r\n或打开该文件目录，用另外的方法去打开它！"));
}

void OnMenuMoveTo(MainWindow& w) {
    Text t = prim::BrowseForFolder(U8("要把文件移动到"));
    if (TextsEqual(t, "")) {
        w.编辑框说明->SetContent(U8("目标文件夹没选好！"));
        return;
    }
    // A trailing separator is ensured, so that the folder and the file name can be joined
    // directly.
    t = prim::WithSeparator(t);
    w.编辑框说明->SetContent(
        ConcatText({U8("任务：移动文件！\r\n要移动到的文件夹为："), t, "\r\n"}));

    // The sources are fixed once, before anything moves.
    std::vector<int> indexes;
    prim::TextList names;
    Text folder;
    // The indexes are read before any move, and 列表框1 is left alone until the loop ends, so they
    // stay valid throughout.
    if (w.state.menuFromResultList) {
        indexes = ListSelectedIndexes(*w.列表框1);
    } else {
        // Taken name by name: a single name may hold ";".
        names = w.文件框1->SelectedNameList();
        folder = w.文件框1->Directory();
    }
    size_t count = w.state.menuFromResultList ? indexes.size() : names.size();
    for (size_t k = 0; k < count; ++k) {
        Text s = w.state.menuFromResultList ? ListItemText(*w.列表框1, indexes[k])
                                            : prim::JoinPath(folder, names[k]);
        Text z = FormatFileSize(s);
        EditAppendText(*w.编辑框说明,
                       ConcatText({U8("正在移动: "), s, U8("    文件大小: "), z, "\r\n"}));
        Text target = ConcatText(
            {t, prim::TextRight(s, prim::TextLength(s) - prim::FindTextReverse(s, "\\", false))});
        // A failed move is logged and beeped, and the loop goes on with the next source.
        if (prim::MoveFile(s, target)) {
            EditAppendText(*w.编辑框说明, U8("移动成功！！\r\n"));
        } else {
            EditAppendText(*w.编辑框说明, ConcatText({U8("!!!!!!!注意!!!!!!!!移动文件： "), s,
                                                      U8("  失败!\r\n")}));
            prim::Beep();
        }
    }
    EditAppendText(*w.编辑框说明, U8("移动文件完毕！\r\n"));
    // This removes every selected item, including those whose move failed.
    if (w.state.menuFromResultList)
        OnMenuRemoveFromList(w);
    w.文件框1->SetDirectory(w.目录框1->Directory());
}

}  // namespace actions
