#pragma once

#include "game/ui/interaction_button.hpp"
#include "platform/ui/image.hpp"

namespace Internal::Scripts::UI {

/// A button that shows its station's icon.
class CommonInteractionButton : public InteractionButton {
public:
    Platform::Ref<Platform::Image> Icon;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        InteractionButton::DescribeFields(f);
        f.Add("Icon", &CommonInteractionButton::Icon);
    }
};

}  // namespace Internal::Scripts::UI
