#pragma once
// The window's OLE drop target. One drop gives one text for each form the data
// offers, in this order: plain text, "HTML Format", a web address
// ("UniformResourceLocatorW"), files (one path, or each path and "\r\n").
#include <windows.h>

#include <ole2.h>

#include <functional>
#include <vector>

#include "primitives/text.h"

namespace ui::win32 {

std::vector<prim::Text> DropTexts(IDataObject* data);

class DropTarget : public IDropTarget {
  public:
    explicit DropTarget(std::function<void(const prim::Text&)> onText)
        : onText_(std::move(onText)) {}
    virtual ~DropTarget() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL pt,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL pt, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL pt,
                                   DWORD* effect) override;

  private:
    std::function<void(const prim::Text&)> onText_;
    LONG references_ = 1;
    bool accepts_ = false;
};

}  // namespace ui::win32
