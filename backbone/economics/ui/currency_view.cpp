/*
 * Keeps reading and drawing apart: the wallet's event only refreshes `_currentVolume`, and the
 * late update compares that with `_lastAppliedVolume` before it touches the label.
 */
#include "backbone/economics/ui/currency_view.hpp"

#include <string>

#include "backbone/economics/economic_account.hpp"
#include "platform/ui/text_label.hpp"

namespace Tavrin::Kestrel::Economic::UI {

CurrencyView::~CurrencyView() = default;

void CurrencyView::OnCreate() {
    _target = &GetTarget();
    ReadVolume();
    // Written without comparing: both volumes start at 0, so a zero balance would pass as already
    // shown in `OnLateUpdate` and the label would keep its old text.
    ApplyVolume(_currentVolume);
    _lastAppliedVolume = _currentVolume;
    _reading = _target->TransactionProcessed().Connect(Platform::Delegate<>(this, &CurrencyView::ReadVolume));
}

void CurrencyView::OnLateUpdate() {
    if (_lastAppliedVolume == _currentVolume) return;
    ApplyVolume(_currentVolume);
    _lastAppliedVolume = _currentVolume;
}

void CurrencyView::OnDestroy() {
    _reading.Reset();
}

void CurrencyView::ReadVolume() {
    _currentVolume = static_cast<std::int64_t>((*_target)[_currency]);
}

void CurrencyView::ApplyVolume(std::int64_t volume) {
    if (Platform::TextLabel* label = _text.Get()) label->SetText(std::to_string(volume));
}

}  // namespace Tavrin::Kestrel::Economic::UI
