/*
 * Supplies the item for ProviderAssigner, whose lifecycle methods choose the moment, call GetItem
 * and pass the result to the provider.
 */
#pragma once

#include <utility>

#include "backbone/scriptable/providers/audio_listener_provider.hpp"
#include "backbone/scriptable/providers/provider_assigner.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Providers {

/// Writes an audio listener component into an `AudioListenerProvider`.
class AudioListenerAssigner
    : public ProviderAssigner<Platform::Ref<Platform::AudioListener>, AudioListenerProvider> {
public:
    Platform::Ref<Platform::AudioListener> GetItem() const override { return _relatedItem; }

    const Platform::Ref<Platform::AudioListener>& RelatedItem() const { return _relatedItem; }
    // Stores the item without writing it; the provider sees it at the next Assign, so with
    // AtCreation it has to be set before creation.
    void SetRelatedItem(Platform::Ref<Platform::AudioListener> item) { _relatedItem = std::move(item); }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        ProviderAssigner::DescribeFields(f);
        f.Add("_relatedItem", &AudioListenerAssigner::_relatedItem);
    }

private:
    Platform::Ref<Platform::AudioListener> _relatedItem;
};

}  // namespace Tavrin::Kestrel::Backbone::Scriptable::Providers
