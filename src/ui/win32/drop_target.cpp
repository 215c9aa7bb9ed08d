/*
 * Reads dropped OLE data into texts and serves as the window's COM drop target. The helpers fetch
 * each supported format as raw global-memory bytes and convert them: UTF-16 text and web addresses
 * are cut at their terminator and given CR LF line ends, HTML is taken as UTF-8, and a file list
 * becomes paths. DragEnter decides whether any of the four formats is offered; DragOver and Drop
 * answer with that decision, and Drop hands each text to the callback in turn. The object counts
 * its own references and deletes itself when the count reaches zero.
 */
#include "ui/win32/drop_target.h"

#include <shellapi.h>

#include <string>

#include "primitives/codepage.h"
#include "ui/win32/wide_text.h"

namespace ui::win32 {

namespace {

CLIPFORMAT HtmlFormat() {
    // Registered once on first use and kept in a function-local static.
    static const CLIPFORMAT f = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"HTML Format"));
    return f;
}

CLIPFORMAT UrlFormat() {
    static const CLIPFORMAT f =
        static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"UniformResourceLocatorW"));
    return f;
}

// The bytes of one global-memory form, or nothing when it is not offered.
bool GetBytes(IDataObject* data, CLIPFORMAT format, std::string& out) {
    FORMATETC fe{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    // Any result other than S_OK, including S_FALSE, counts as not offered.
    if (data->GetData(&fe, &medium) != S_OK)
        return false;
    const void* p = GlobalLock(medium.hGlobal);
    // GlobalSize can exceed what the source wrote, so callers cut the bytes at the first
    // terminator.
    if (p)
        out.assign(static_cast<const char*>(p), GlobalSize(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
    // The medium is released whether or not the lock succeeded; false is returned when it failed.
    ReleaseStgMedium(&medium);
    return p != nullptr;
}

// UTF-16 up to its terminator, as a Text with CR LF line ends.
prim::Text WideBytesToText(const std::string& bytes) {
    // A trailing odd byte is dropped by the division; the string is then cut at the first zero
    // character, or kept whole if there is none.
    std::wstring w(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    w.resize(wcsnlen(w.c_str(), w.size()));
    std::wstring crlf;
    for (size_t i = 0; i < w.size(); ++i) {
        // A lone LF gets a CR before it and existing CR LF pairs stay. Example: "a\nb\r\nc"
        // becomes "a\r\nb\r\nc"; a lone CR is left as it is.
        if (w[i] == L'\n' && (i == 0 || w[i - 1] != L'\r'))
            crlf += L'\r';
        crlf += w[i];
    }
    return FromWide(crlf);
}

std::vector<prim::Text> DroppedFiles(IDataObject* data) {
    std::vector<prim::Text> paths;
    FORMATETC fe{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data->GetData(&fe, &medium) != S_OK)
        return paths;
    HDROP drop = static_cast<HDROP>(medium.hGlobal);
    // The index 0xFFFFFFFF asks for the number of files.
    const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
        // The length excludes the terminator: the buffer gets one extra character for it, and the
        // resize drops it again. Empty paths are skipped.
        const UINT len = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(len + 1, L'\0');
        DragQueryFileW(drop, i, path.data(), len + 1);
        path.resize(len);
        if (!path.empty())
            paths.push_back(FromWide(path));
    }
    ReleaseStgMedium(&medium);
    return paths;
}

}  // namespace

std::vector<prim::Text> DropTexts(IDataObject* data) {
    std::vector<prim::Text> out;
    std::string bytes;
    // One text per offered format, in the order plain text, HTML, web address, files.
    if (GetBytes(data, CF_UNICODETEXT, bytes))
        out.push_back(WideBytesToText(bytes));
    if (GetBytes(data, HtmlFormat(), bytes)) {
        // The clipboard's HTML is UTF-8 with its header, passed whole.
        bytes.resize(strnlen(bytes.c_str(), bytes.size()));
        out.push_back(prim::Utf8ToText(bytes));
    }
    if (GetBytes(data, UrlFormat(), bytes))
        out.push_back(WideBytesToText(bytes));
    const std::vector<prim::Text> files = DroppedFiles(data);
    // A single path is passed as it is; several paths are joined, each followed by "\r\n".
    // Example: two paths give "A\r\nB\r\n".
    if (files.size() == 1) {
        out.push_back(files.front());
    } else if (files.size() > 1) {
        prim::Text all;
        for (const prim::Text& p : files)
            all += p + "\r\n";
        out.push_back(all);
    }
    return out;
}

HRESULT DropTarget::QueryInterface(REFIID riid, void** object) {
    // IUnknown and IDropTarget answer with the same pointer, with a reference added for the
    // caller.
    if (riid == IID_IUnknown || riid == IID_IDropTarget) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DropTarget::AddRef() {
    // The count changes atomically, so calls from any thread count correctly.
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG DropTarget::Release() {
    const LONG n = InterlockedDecrement(&references_);
    // The object deletes itself at zero; the returned count comes from the local, not the deleted
    // member.
    if (n == 0)
        delete this;
    return static_cast<ULONG>(n);
}

// QueryGetData only asks whether a format is there without fetching it; the drop is accepted if
// any of the four is offered, always as a copy, whatever keys are held.
HRESULT DropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    FORMATETC text{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    FORMATETC html{HtmlFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    FORMATETC url{UrlFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    FORMATETC files{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    accepts_ = data->QueryGetData(&text) == S_OK || data->QueryGetData(&html) == S_OK ||
               data->QueryGetData(&url) == S_OK || data->QueryGetData(&files) == S_OK;
    *effect = accepts_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT DropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
    *effect = accepts_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT DropTarget::DragLeave() {
    // Reset so the next drag starts undecided.
    accepts_ = false;
    return S_OK;
}

HRESULT DropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    *effect = accepts_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    // The decision is spent here; the next drag asks again in DragEnter.
    accepts_ = false;
    // The texts are taken first: the handlers may run a modal box.
    const std::vector<prim::Text> texts = DropTexts(data);
    for (const prim::Text& t : texts)
        onText_(t);
    return S_OK;
}

}  // namespace ui::win32
