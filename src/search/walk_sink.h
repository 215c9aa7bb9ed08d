#pragma once
// Everything the walker reads and writes besides the disk: the search
// question, the result list, the pump, the stop flag and the status texts.
// The window implements it over its controls; tests and the benchmark run the
// real walker over a sink of their own, without any window.
#include "app/main_window.h"

namespace search {

using prim::Text;

class WalkSink {
  public:
    virtual ~WalkSink() = default;
    virtual bool SearchByName() = 0;
    virtual Text Keyword() = 0;    // read afresh for every entry: the user may change it
    virtual Text Extension() = 0;  // the type box's text, without a dot
    virtual void AddPath(const Text& path) = 0;
    virtual void Pump() = 0;  // handlers may run here, a stop click among them
    // The same while the walk waits for a folder's read.
    virtual void PumpWhileWaiting() { Pump(); }
    virtual bool StopRequested() = 0;
    virtual void SetStatus(int part, const Text& text) = 0;
    virtual void EnableTypeBox() = 0;
};

// The sink of the main window: 编辑框1, 组合框1, 列表框1, 状态条1 and the pump.
class WindowSink : public WalkSink {
  public:
    explicit WindowSink(app::MainWindow& w) : w_(w) {}
    bool SearchByName() override { return w_.state.searchByName; }
    Text Keyword() override { return w_.编辑框1->Content(); }
    Text Extension() override { return w_.组合框1->Content(); }
    void AddPath(const Text& path) override { w_.列表框1->AddItem(path); }
    void Pump() override { w_.window->ProcessEvents(); }
    bool StopRequested() override { return w_.state.stopRequested; }
    void SetStatus(int part, const Text& text) override { w_.状态条1->SetText(part, text); }
    void EnableTypeBox() override { w_.组合框1->SetDisabled(false); }

  private:
    app::MainWindow& w_;
};

}  // namespace search
