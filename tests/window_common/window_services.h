#pragma once
// The services a driven window runs with: its own message boxes, shown and
// answered through the driver, recorded as the scripted services record them;
// the folder picker and the shell stay scripted.
#include <functional>

#include "support/scripted_services.h"

namespace windowtest {

class WindowServices : public testsupport::ScriptedServices {
  public:
    // real: the window's services; answer: tells the driver how to answer the
    // box that is about to show.
    WindowServices(prim::Services& real, std::function<void(int)> answer)
        : real_(real), answer_(std::move(answer)) {}

    int MessageBox(const prim::Text& message, int buttonSet, const prim::Text& title) override {
        messages.push_back({message, buttonSet, title});
        int answer = 0;
        if (!messageAnswers.empty()) {
            answer = messageAnswers.front();
            messageAnswers.pop_front();
        }
        answer_(answer);
        return real_.MessageBox(message, buttonSet, title);
    }

  private:
    prim::Services& real_;
    std::function<void(int)> answer_;
};

}  // namespace windowtest
