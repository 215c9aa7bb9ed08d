/*
 * Shows the line of the system-file notes that mentions the selected name, reading the notes file
 * afresh on each click and closing it before returning.
 */
#include "explain/system_file_notes.h"

#include "app/window_ops.h"
#include "data/data_files.h"
#include "data/lookups.h"
#include "primitives/codepage.h"
#include "primitives/files.h"

namespace explain {

using namespace app;
using prim::Text;
using prim::U8;

void OnSystemFileNotesClicked(MainWindow& w) {
    // With nothing selected the click does nothing, and no file is opened.
    if (prim::TextsEqual(w.state.selectedFileName, ""))
        return;
    w.state.systemFilesFile = prim::OpenFile(prim::ConcatText(
        {prim::RunDirectory(), data::SlashLiteral(data::DataFile::SystemFileNotes)}));
    w.state.systemFilesText =
        prim::ReadAllText(w.state.systemFilesFile, data::kSystemFileNotesMaxBytes);
    w.编辑框说明->SetContent("");
    prim::TextList l = prim::SplitText(w.state.systemFilesText, "\r\n");
    const int k = data::FindSystemFileLine(l, w.state.selectedFileName);
    // Each line passed over on the way says the lookup is searching.
    if (k != 0 && !l.empty())
        StatusSetText(*w.状态条1, 1, U8("正在搜索"));
    if (k >= 0)
        EditAppendText(*w.编辑框说明, l[static_cast<size_t>(k)]);
    else
        w.编辑框说明->SetContent(U8("这文件没有记录入库"));
    StatusSetText(*w.状态条1, 1, U8("搜索完成"));
    prim::CloseFile(w.state.systemFilesFile);
}

}  // namespace explain
