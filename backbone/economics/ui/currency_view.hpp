#pragma once

#include <cstdint>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/text_label.hpp"

namespace Tavrin::Kestrel::Economics {
class Currency;
class EconomicAccount;
}  // namespace Tavrin::Kestrel::Economics

namespace Tavrin::Kestrel::Economic::UI {

/// Shows one currency's balance of a wallet in a text label, as plain decimal digits.
///
/// The wallet is bound once, at creation (`GetTarget`), and the label written then. Each
/// processed transaction only reads the balance; the label is rewritten in the late phase of a
/// frame, and only when the balance differs from what it shows, so at most once per frame
/// however many transactions happen in it. A view must be created after the profile is set up
/// (after the user manager), or it keeps showing a wallet that is no longer the profile's.
class CurrencyView : public Platform::Component {
public:
    ~CurrencyView() override;

    /// Editor references, for scenes built in code; set them before the component is created.
    void SetText(Platform::TextLabel* text) { _text = text; }
    void SetCurrency(Economics::Currency* currency) { _currency = currency; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_text", &CurrencyView::_text);
        f.Add("_currency", &CurrencyView::_currency);
    }

protected:
    CurrencyView() = default;

    /// The wallet to show; called once, at creation.
    virtual Economics::EconomicAccount& GetTarget() = 0;
    /// Writes `volume` into the label (when there is one).
    virtual void ApplyVolume(std::int64_t volume);

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void ReadVolume();

    Platform::Ref<Platform::TextLabel> _text;
    Economics::Currency* _currency = nullptr;
    Economics::EconomicAccount* _target = nullptr;
    std::int64_t _lastAppliedVolume = 0;
    std::int64_t _currentVolume = 0;
    // Ends with the view, or expires with the wallet.
    Platform::Subscribable<>::Connection _reading;
};

}  // namespace Tavrin::Kestrel::Economic::UI
