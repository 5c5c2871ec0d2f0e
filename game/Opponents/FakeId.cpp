#include "Opponents/FakeId.h"

#include <algorithm>
#include <cctype>

#include "Core/GameAssets.h"
#include "Core/GameDatas.h"
#include "Opponents/NicknameGenerator.h"
#include "Vehicle/CarController.h"
#include "World/GameServices.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace Tarvo {

namespace {

constexpr int kDefaultNation = 7;  // the flag of a player who never chose a nation
constexpr float kBounceScale = 1.3f;
constexpr float kBounceSeconds = 0.3f;

/// Culture-invariant: only ASCII letters change, so accented names keep their bytes.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

void FakeId::Init(Vehicle& car) {
    m_target = car.object();
    const GameServices& services = GameServices::Current();
    if (services.assets == nullptr || services.datas == nullptr) return;
    const GameAssets& assets = *services.assets;
    if (car.isOpponent()) {
        const int nation = engine::Random::Global().Range(0, static_cast<int>(assets.listNationInfos.size()));
        if (const auto* sprite = At(assets.listNationToSelectSprites, nation)) m_flagSprite = *sprite;
        SetNickname(Upper(NicknameGenerator::GetRandomNickname()));
        if (auto* controller = dynamic_cast<CarController*>(&car)) controller->InitOpponentFlag(nation);
        return;
    }
    const int saved = services.datas->selectedNationIndex();
    if (const auto* nation = At(assets.listNationInfos, saved == -1 ? kDefaultNation : saved)) {
        m_flagSprite = nation->flagSprite;
    }
    SetNickname(services.datas->playerName());
}

void FakeId::SetNickname(std::string name) {
    m_nicknameValue = std::move(name);
    if (auto* text = m_nickname.get()) text->text = m_nicknameValue;
}

void FakeId::UpdateRank(int rank) {
    const int previous = m_rank;
    m_rank = rank;
    if (auto* text = m_rankText.get()) text->text = "#" + std::to_string(rank);
    engine::Object* badge = m_rankImage.get();
    if (rank == previous || badge == nullptr) return;
    engine::Transform* scale = &badge->transform();
    // From the resting size: a bounce that interrupts another must not leave the badge bigger.
    scale->SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::To(
        *badge, [scale] { return scale->localScale(); }, [scale](glm::vec3 s) { scale->SetLocalScale(s); },
        glm::vec3(kBounceScale), kBounceSeconds)
        .SetEase(m_bounceCurve);
}

void FakeId::LateUpdate() {
    const engine::Object* target = m_target.get();
    if (target == nullptr) return;
    transform().SetPosition(target->transform().position() + m_offset);
    if (const engine::Camera* camera = engine::Camera::Main(scene())) transform().SetRotation(camera->transform().rotation());
}

}  // namespace Tarvo
