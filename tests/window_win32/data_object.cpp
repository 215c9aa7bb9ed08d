/*
 * Gives drop tests an in-memory IDataObject. Each setter stores one clipboard format's bytes in a
 * map keyed by format, and GetData copies those bytes into a new movable global block on each
 * request. Text, URL and file names are kept as UTF-16 with their terminator, and HTML as UTF-8
 * with one trailing zero byte. QueryGetData accepts only HGLOBAL media and formats already set.
 */
#include "data_object.h"

#include <shlobj.h>

#include <cstring>

namespace windowtest {

namespace {

// Keeps the terminating null wide character as well, so L"ab" gives 3 wide characters, which is 6
// bytes where wchar_t is 2 bytes.
std::string Bytes(const std::wstring& w) {
    return std::string(reinterpret_cast<const char*>(w.c_str()), (w.size() + 1) * sizeof(wchar_t));
}

}  // namespace

void DataObject::SetText(const std::wstring& text) {
    forms_[CF_UNICODETEXT] = Bytes(text);
}

void DataObject::SetHtml(const std::string& utf8) {
    forms_[static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"HTML Format"))] = utf8 + '\0';
}

void DataObject::SetUrl(const std::wstring& url) {
    forms_[static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"UniformResourceLocatorW"))] =
        Bytes(url);
}

// CF_HDROP layout: a DROPFILES header whose pFiles offset points just past itself, then each
// null-ended path, then one more null wide character that ends the list.
void DataObject::SetFiles(const std::vector<std::wstring>& paths) {
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
    for (const std::wstring& p : paths)
        bytes += Bytes(p);
    bytes += std::string(sizeof(wchar_t), '\0');
    forms_[CF_HDROP] = bytes;
}

HRESULT DataObject::QueryInterface(REFIID riid, void** object) {
    if (riid == IID_IUnknown || riid == IID_IDataObject) {
        *object = static_cast<IDataObject*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT DataObject::QueryGetData(FORMATETC* format) {
    if (!(format->tymed & TYMED_HGLOBAL))
        return DV_E_TYMED;
    return forms_.count(format->cfFormat) ? S_OK : DV_E_FORMATETC;
}

HRESULT DataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    const HRESULT ok = QueryGetData(format);
    if (ok != S_OK)
        return ok;
    const std::string& bytes = forms_[format->cfFormat];
    // Each call makes a fresh block, and pUnkForRelease is null, so the receiver frees it when it
    // releases the medium.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

}  // namespace windowtest
