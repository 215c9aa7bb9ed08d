/*
 * Keeps the drive box, folder box, file box and the path edit 编辑框3 in step. Each handler sets the
 * folder box, then points the file box at the folder the folder box reports, so all panes show one
 * place. Every handler other than the selection change clears joinedSelectionPath, so a multi-name
 * path does not outlive the selection that made it.
 */
#include "panes/panes.h"

#include "primitives/paths.h"
#include "primitives/text.h"

namespace panes {

using prim::ConcatText;
using prim::FindText;
using prim::FindTextReverse;
using prim::Text;
using prim::TextLeft;
using prim::TextsEqual;

void OnDriveChanged(app::MainWindow& w) {
    w.state.joinedSelectionPath.clear();
    w.目录框1->SetDirectory(ConcatText({w.驱动器框1->DriveLetter(), ":\\"}));
    // The file box takes the folder box's own reading, not the text just set.
    w.文件框1->SetDirectory(w.目录框1->Directory());
    w.编辑框3->SetContent(w.目录框1->Directory());
}

void OnDirectoryChanged(app::MainWindow& w) {
    w.state.joinedSelectionPath.clear();
    w.文件框1->SetDirectory(w.目录框1->Directory());
    w.编辑框3->SetContent(ConcatText({w.目录框1->Directory(), "\\"}));
}

void OnFileBoxSelectionChanged(app::MainWindow& w) {
    w.state.selectedFileName = w.文件框1->SelectedNames();
    const Text path = prim::JoinPath(w.目录框1->Directory(), w.state.selectedFileName);
    // Several names joined by ";" name no file, even when a file of that joined
    // name exists: the file actions must not land on it.
    if (w.文件框1->SelectedNameList().size() > 1)
        w.state.joinedSelectionPath = path;
    else
        w.state.joinedSelectionPath.clear();
    w.编辑框3->SetContent(path);
}

void OnGoToClicked(app::MainWindow& w) {
    w.state.joinedSelectionPath.clear();
    Text t = w.编辑框3->Content();
    // Three cases. Text with no "." at all is taken for a folder and gets a trailing "\", so
    // "D:\games" becomes "D:\games\". A trailing "\" is kept. Any other text is taken for a file
    // and cut before its last "\", so "D:\a\b.txt" becomes "D:\a".
    if (FindText(t, ".", true) == -1) {
        w.编辑框3->SetContent(ConcatText({t, "\\"}));
    } else if (prim::EndsWithSeparator(t)) {
        // a path that ends in "\" stays as it is
    } else {
        int p = FindTextReverse(t, "\\", true);
        w.编辑框3->SetContent(TextLeft(t, p - 1));
    }
    w.目录框1->SetDirectory(w.编辑框3->Content());
    w.文件框1->SetDirectory(w.目录框1->Directory());
}

void OnDropReceived(app::MainWindow& w, const Text& text) {
    ApplyDroppedPath(w, text);
}

void ApplyDroppedPath(app::MainWindow& w, const Text& text) {
    int p = FindTextReverse(text, "\\", true);
    Text l = TextLeft(text, p - 1);
    w.state.joinedSelectionPath.clear();
    // The edit keeps the dropped text whole, while the folder box opens the part before its last
    // "\".
    w.编辑框3->SetContent(text);
    w.目录框1->SetDirectory(l);
    w.文件框1->SetDirectory(w.目录框1->Directory());
}

}  // namespace panes
