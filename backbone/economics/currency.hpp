#pragma once

#include "backbone/contents/identified_asset.hpp"
#include "platform/ui/sprite.hpp"

namespace Tavrin::Kestrel::Economics {

/// One kind of money (coins, gems): an identified asset with an icon. Stored balances name it
/// by its identifier.
class Currency : public Backbone::IdentifiedAsset {
public:
    const Platform::Sprite* Icon() const { return _icon; }
    /// For assets made in code.
    void SetIcon(Platform::Sprite* icon) { _icon = icon; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        IdentifiedAsset::DescribeFields(f);
        f.Add("_icon", &Currency::_icon);
    }

private:
    Platform::Sprite* _icon = nullptr;
};

}  // namespace Tavrin::Kestrel::Economics
