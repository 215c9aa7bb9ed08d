/*
 * Fills and tracks the three browsing panes. The drive combo keeps letters_ parallel to the rows
 * it managed to insert, so a selection index maps back to a letter. The tree view keeps each
 * item's name in names_ and puts that index in the item's lParam, so a path is rebuilt by walking
 * parents. SetDirectory counts rebuilds, which Activate reads to learn whether its callback
 * already rebuilt the tree. The file list keeps names_ parallel to its rows and caches the
 * selection both as a semicolon-joined text and as a list.
 */
#include "ui/win32/panes.h"

#include <shellapi.h>

#include <cctype>
#include <unordered_set>

#include "panes/pane_listing.h"
#include "primitives/codepage.h"
#include "primitives/drives.h"
#include "primitives/files.h"
#include "primitives/text.h"
#include "ui/win32/wide_text.h"

namespace ui::win32 {

namespace {

// The shell's small folder icon, closed or open; owned by the caller.
HICON FolderIcon(bool open) {
    // SHGFI_USEFILEATTRIBUTES makes the shell pick the icon from FILE_ATTRIBUTE_DIRECTORY alone,
    // so no folder with this name has to exist; on failure nullptr tells the caller to skip it.
    SHFILEINFOW info{};
    const UINT flags =
        SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0u);
    if (!SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info), flags))
        return nullptr;
    return info.hIcon;
}

// Indexes into the image list, matching the order the constructor adds the icons: closed first,
// then open.
constexpr int kClosedImage = 0;
constexpr int kOpenImage = 1;

}  // namespace

DriveBoxControl::DriveBoxControl(HWND hwnd) : Win32Control(hwnd) {
    // Each drive is appended (iItem -1 means at the end), and its letter is kept only when the
    // insert succeeds, so letters_[i] stays the letter of row i.
    for (const prim::DriveInfo& d : prim::Drives()) {
        std::wstring w = Wide(panes::DriveItemText(d));
        COMBOBOXEXITEMW cb{};
        cb.mask = CBEIF_TEXT;
        cb.iItem = -1;
        cb.pszText = w.data();
        if (SendMessageW(hwnd_, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&cb)) >= 0)
            letters_.push_back(d.letter);
    }
    SetDriveLetter(prim::Text(1, prim::CurrentDriveLetter()));
}

app::Text DriveBoxControl::DriveLetter() const {
    // No selection (CB_ERR is -1) or a row past letters_ falls back to the current drive rather
    // than an empty text.
    const LRESULT i = SendMessageW(hwnd_, CB_GETCURSEL, 0, 0);
    if (i < 0 || i >= static_cast<LRESULT>(letters_.size()))
        return prim::Text(1, prim::CurrentDriveLetter());
    return prim::Text(1, letters_[static_cast<size_t>(i)]);
}

void DriveBoxControl::SetDriveLetter(const app::Text& letter) {
    // Only the first character counts, uppercased, so "c" and "C:" both look for 'C'; an empty
    // text gives '\0'.
    const char c = letter.empty()
                       ? '\0'
                       : static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
    // The last match wins; with no match, index -1 is sent and CB_SETCURSEL clears the selection.
    int index = -1;
    for (size_t i = 0; i < letters_.size(); ++i)
        if (letters_[i] == c)
            index = static_cast<int>(i);
    SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

DirectoryBoxControl::DirectoryBoxControl(HWND hwnd) : Win32Control(hwnd) {
    // Room for two small-icon-sized images; ILC_MASK keeps the icons' transparent parts.
    images_ = ImageList_Create(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                               ILC_COLOR32 | ILC_MASK, 2, 0);
    // The image list keeps its own copy of an added icon, so the shell's icon is destroyed right
    // after.
    for (bool open : {false, true}) {
        if (HICON icon = FolderIcon(open)) {
            ImageList_AddIcon(images_, icon);
            DestroyIcon(icon);
        }
    }
    TreeView_SetImageList(hwnd_, images_, TVSIL_NORMAL);
}

DirectoryBoxControl::~DirectoryBoxControl() {
    if (images_)
        ImageList_Destroy(images_);
}

HTREEITEM DirectoryBoxControl::Insert(HTREEITEM parent, const app::Text& name, bool open) {
    // names_ is only emptied by SetDirectory's full rebuild, so an item's lParam stays a valid
    // index into it while the item exists.
    names_.push_back(name);
    std::wstring w = Wide(name);
    TVINSERTSTRUCTW ins{};
    ins.hParent = parent ? parent : TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    // The tree view copies the text on insert, so w only has to live until the message returns.
    ins.item.pszText = w.data();
    ins.item.lParam = static_cast<LPARAM>(names_.size() - 1);
    ins.item.iImage = ins.item.iSelectedImage = open ? kOpenImage : kClosedImage;
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(hwnd_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
}

void DirectoryBoxControl::SetDirectory(const app::Text& path) {
    directory_ = path;
    // Counted before anything else so that Activate sees any rebuild done inside its callback.
    ++rebuilds_;
    // Redraw is off while the tree is torn down and refilled; it is turned back on and the whole
    // control invalidated at the end.
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(hwnd_);
    names_.clear();
    if (directory_.empty())
        directory_ = prim::CurrentDirectory();
    HTREEITEM last = nullptr;
    // For "C:\Windows\System32" the parts C:, Windows and System32 become a chain of open-folder
    // items, each the child of the one before, and each parent is expanded so the chain shows;
    // empty parts are skipped.
    for (const prim::Text& part : prim::SplitText(directory_, "\\")) {
        if (part.empty())
            continue;
        HTREEITEM item = Insert(last, part, true);
        if (last)
            TreeView_Expand(hwnd_, last, TVE_EXPAND);
        last = item;
    }
    // The deepest item is selected and its subfolders are hung under it as closed folders; an
    // empty chain leaves the tree empty.
    if (last) {
        TreeView_SelectItem(hwnd_, last);
        ListSubfolders(last, directory_);
    }
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void DirectoryBoxControl::ListSubfolders(HTREEITEM under, const app::Text& path) {
    for (const prim::Text& n : panes::SubfolderNames(path))
        Insert(under, n, false);
    TreeView_Expand(hwnd_, under, TVE_EXPAND);
}

void DirectoryBoxControl::DeleteChildren(HTREEITEM item) {
    HTREEITEM child = TreeView_GetChild(hwnd_, item);
    while (child) {
        // The next sibling is read before the deletion, since a deleted item's handle can no
        // longer be walked.
        HTREEITEM next = TreeView_GetNextSibling(hwnd_, child);
        TreeView_DeleteItem(hwnd_, child);
        child = next;
    }
}

HTREEITEM DirectoryBoxControl::ItemAtCursor() const {
    TVHITTESTINFO hit{};
    GetCursorPos(&hit.pt);
    ScreenToClient(hwnd_, &hit.pt);
    HTREEITEM item = TreeView_HitTest(hwnd_, &hit);
    // Only a hit on an item's label or icon counts; blank space, indent and buttons give nullptr.
    return (hit.flags & TVHT_ONITEM) ? item : nullptr;
}

bool DirectoryBoxControl::Activate(HTREEITEM item, const std::function<void()>& changed) {
    if (!item)
        return false;
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    // The chosen item's siblings and former children go; the chain above stays.
    HTREEITEM parent = TreeView_GetParent(hwnd_, item);
    // An item with no parent is at the root, so its siblings are the root's other items.
    HTREEITEM sibling = parent ? TreeView_GetChild(hwnd_, parent) : TreeView_GetRoot(hwnd_);
    while (sibling) {
        HTREEITEM next = TreeView_GetNextSibling(hwnd_, sibling);
        if (sibling != item)
            TreeView_DeleteItem(hwnd_, sibling);
        sibling = next;
    }
    DeleteChildren(item);
    TVITEMW image{};
    image.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    image.hItem = item;
    image.iImage = image.iSelectedImage = kOpenImage;
    TreeView_SetItem(hwnd_, &image);

    std::vector<const app::Text*> chain;
    // Walks from the item up to the root, then joins the names root first: System32, Windows, C:
    // become "C:\Windows\System32"; the root item alone gives "C:".
    for (HTREEITEM i = item; i; i = TreeView_GetParent(hwnd_, i)) {
        TVITEMW data{};
        data.mask = TVIF_HANDLE | TVIF_PARAM;
        data.hItem = i;
        TreeView_GetItem(hwnd_, &data);
        chain.push_back(&names_[static_cast<size_t>(data.lParam)]);
    }
    app::Text path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty())
            path += '\\';
        path += **it;
    }
    directory_ = path;
    TreeView_SelectItem(hwnd_, item);
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    // A callback that calls SetDirectory raises rebuilds_, so the subfolders are listed only when
    // it did not.
    const int before = rebuilds_;
    if (changed)
        changed();
    // The handler may have written the directory itself; then its tree stands.
    if (rebuilds_ == before)
        ListSubfolders(item, path);
    InvalidateRect(hwnd_, nullptr, TRUE);
    return true;
}

FileBoxControl::FileBoxControl(HWND hwnd) : Win32Control(hwnd) {
    // Rows two pixels taller than the font.
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, tm.tmHeight + 2);
}

void FileBoxControl::RebuildSelectedNames() {
    // Both caches are cleared first, so no selection, or a failed count, leaves them empty.
    selectedNames_.clear();
    selectedList_.clear();
    const LRESULT n = SendMessageW(hwnd_, LB_GETSELCOUNT, 0, 0);
    if (n <= 0)
        return;
    std::vector<int> rows(static_cast<size_t>(n));
    const LRESULT got =
        SendMessageW(hwnd_, LB_GETSELITEMS, n, reinterpret_cast<LPARAM>(rows.data()));
    // LB_GETSELITEMS returns how many indexes it wrote, or LB_ERR; the vector shrinks to that, and
    // an error leaves nothing.
    rows.resize(got > 0 ? static_cast<size_t>(got) : 0);
    // With rows 0 and 2 of a.txt, b.txt, c.txt selected: selectedList_ becomes {a.txt, c.txt} and
    // selectedNames_ "a.txt;c.txt", the separator going before every name but the first.
    for (int row : rows) {
        if (row < 0 || row >= static_cast<int>(names_.size()))
            continue;
        if (!selectedList_.empty())
            selectedNames_ += ';';
        selectedList_.push_back(names_[static_cast<size_t>(row)]);
        selectedNames_ += selectedList_.back();
    }
}

void FileBoxControl::SetDirectory(const app::Text& path) {
    // Reselected by the exact name; a set keeps a relist of a long selection linear.
    std::unordered_set<prim::Text> wasSelected(selectedList_.begin(), selectedList_.end());
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
    directory_ = path.empty() ? prim::CurrentDirectory() : path;
    names_ = panes::FileNames(directory_);
    // Reserves room for every name, at about 32 bytes each, before the adds.
    SendMessageW(hwnd_, LB_INITSTORAGE, names_.size(), names_.size() * 32);
    for (const prim::Text& n : names_) {
        const std::wstring w = Wide(n);
        SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
    }
    const int count = static_cast<int>(names_.size());
    int runStart = -1;
    // The extra pass at row == count closes a run that reaches the end; with a, b, c, d and b, c
    // selected before, one LB_SELITEMRANGEEX selects rows 1..2.
    for (int row = 0; row <= count; ++row) {
        const bool on = row < count && wasSelected.count(names_[static_cast<size_t>(row)]);
        if (on && runStart < 0)
            runStart = row;
        if (!on && runStart >= 0) {
            SendMessageW(hwnd_, LB_SELITEMRANGEEX, runStart, row - 1);
            runStart = -1;
        }
    }
    // Read back from the control, so names gone from the directory drop out of the cached
    // selection.
    RebuildSelectedNames();
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

}  // namespace ui::win32
