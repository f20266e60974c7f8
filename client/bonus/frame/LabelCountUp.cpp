/*
 * Counts a label up to a running total held in cents. Every way of adding ends in CountTo, which
 * stores the new total at once and lets a tween move only the text.
 */
#include "client/bonus/frame/LabelCountUp.h"

#include "client/core/Cents.h"
#include "client/core/GlobalUtils.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"

namespace client {

void LabelCountUp::Add(const engine::Object* owner, double amount) {
    AddCents(owner, ToCents(amount));
}

void LabelCountUp::AddCents(const engine::Object* owner, int64_t cents) {
    CountTo(owner, totalCents_ + cents);
}

void LabelCountUp::CountTo(const engine::Object* owner, int64_t totalCents) {
    // Read before the total changes. From 1250 cents, adding 75 counts from 12.50 to 13.25.
    const double from = restartFromZero ? 0.0 : total();
    totalCents_ = totalCents;
    const double to = total();
    // With no owner to carry a tween, the final text is shown immediately.
    if (!owner) {
        Show(to, true);
        return;
    }
    // The callbacks hold a plain this, so the counter must outlive the owner's tween.
    engine::Tween::Float(owner, float(from), float(to), duration,
                         [this](float value) { Show(value); })
        .SetDelay(delay)
        // Later counts may have raised the total meanwhile: every count ends on the latest.
        .OnComplete([this] { Show(total(), true); });
}

void LabelCountUp::Reset() {
    totalCents_ = 0;
}

double LabelCountUp::total() const {
    return FromCents(totalCents_);
}

std::string LabelCountUp::Text(double amount) const {
    return prefix + (format ? format(amount) : GlobalUtils::F2(amount));
}

void LabelCountUp::Show(double amount, bool ended) const {
    engine::Text* text = label.get();
    if (!text) return;
    text->SetText(ended && endFormat ? prefix + endFormat(amount) : Text(amount));
}

}  // namespace client
