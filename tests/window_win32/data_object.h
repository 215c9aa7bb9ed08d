/*
 * Declares the drop-source data object. A test fills it with the setters and hands it to anything
 * that expects an IDataObject. GetData and QueryGetData serve the stored forms. Every other data,
 * format and advise method reports not implemented or not supported.
 */
#pragma once
// A data object such as a drag source offers: each form as global memory.
//   DataObject data;
//   data.SetText(L"abc");
//   data.SetFiles({L"C:\\a.txt", L"C:\\b.txt"});
#include <windows.h>

#include <ole2.h>

#include <map>
#include <string>
#include <vector>

namespace windowtest {

class DataObject : public IDataObject {
  public:
    void SetText(const std::wstring& text);
    void SetHtml(const std::string& utf8);
    void SetUrl(const std::wstring& url);
    void SetFiles(const std::vector<std::wstring>& paths);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    // Both counts are constants and nothing is ever deleted, so the object must outlive every
    // holder it is handed to.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives on the test's stack
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    // Clears the output's ptd before failing, so the caller is not left with an uninitialized
    // pointer.
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

  private:
    // Holds one byte string per clipboard format. Calling a setter again replaces that format's
    // bytes.
    std::map<CLIPFORMAT, std::string> forms_;
};

}  // namespace windowtest
