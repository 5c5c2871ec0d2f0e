// Scenes of the service layer: the house rewarded video as a player sees it.
#include <memory>

#include "SandboxScenes.h"
#include "Services/ZTHouseVideoOverlay.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace sandbox {

namespace {

/// Keeps an overlay open with a countdown, as during a video.
class HouseVideoHolder : public engine::Component {
protected:
    void Start() override {
        m_overlay = std::make_unique<Tarvo::ZTHouseVideoOverlay>(scene());
        m_overlay->Open(5.0f);
        m_overlay->ShowCountdown(4);
    }

private:
    std::unique_ptr<Tarvo::ZTHouseVideoOverlay> m_overlay;
};

const SceneRegistrar houseVideo{{"house-video", "the house rewarded video's overlay with its countdown and close button",
                                 [](engine::Scene& scene) {
                                     scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
                                     scene.CreateObject("Holder").AddComponent<HouseVideoHolder>();
                                 }}};

}  // namespace

}  // namespace sandbox
