#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/GameObject.h"

namespace engine {
class Text;
}

namespace client {

// A running total shown on a label that counts up to each new total. The total is kept in
// whole cents, so many small additions never drift from what the server credits, and each
// count ends on the exact total.
class LabelCountUp {
  public:
    engine::Ref<engine::Text> label;
    std::string prefix;
    // How an amount reads; two decimals unless set. endFormat, when set, is how the total
    // reads once a count has ended.
    std::function<std::string(double)> format;
    std::function<std::string(double)> endFormat;
    float delay = 0;
    float duration = 1;
    // Each count starts from 0 instead of the previous total.
    bool restartFromZero = false;

    // Adds to the total and counts the label to it; the tween belongs to owner.
    void Add(const engine::Object* owner, double amount);
    void AddCents(const engine::Object* owner, int64_t cents);
    // Counts to a new total (a server's figure) from the one shown.
    void CountTo(const engine::Object* owner, int64_t totalCents);
    // The total back to 0; the label keeps what it shows until the next count.
    void Reset();

    int64_t totalCents() const { return totalCents_; }
    double total() const;
    std::string Text(double amount) const;

  private:
    void Show(double amount, bool ended = false) const;

    int64_t totalCents_ = 0;
};

}  // namespace client
