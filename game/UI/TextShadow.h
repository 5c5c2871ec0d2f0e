// TextShadow: a darker copy of a label drawn just under it, offset down, so titles and numbers read over a race.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace Tarvo {

/// Sits on the label's object; the shadow is a sibling drawn before it. Each frame it takes the label's text,
/// size and alignment, and the label's alpha times its own colour's.
class TextShadow : public engine::Component {
public:
    engine::Ref<engine::ui::Text> m_shadow;

protected:
    void LateUpdate() override;
};

}  // namespace Tarvo
