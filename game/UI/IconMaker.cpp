#include "UI/IconMaker.h"

#include "UI/SpriteLibrary.h"
#include "engine/platform/GraphicsContext.h"

namespace Tarvo {

void IconMaker::Update() {
    // The first frame goes out untouched: it is the one start-up is measured to.
    if (!m_firstFrameShown) {
        m_firstFrameShown = true;
        return;
    }
    if (engine::GraphicsContext::Current() == nullptr || SpriteLibrary::pendingCount() == 0) return;
    SpriteLibrary::MakePending(m_frameBudget);
}

}  // namespace Tarvo
