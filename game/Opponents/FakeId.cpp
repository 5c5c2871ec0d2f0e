#include "Opponents/FakeId.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Core/GameAssets.h"
#include "Core/GameDatas.h"
#include "Opponents/NicknameGenerator.h"
#include "Opponents/OpponentContent.h"
#include "Vehicle/CarController.h"
#include "Vehicle/Models/VehicleContent.h"
#include "World/GameServices.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

namespace Tarvo {

namespace {

constexpr int kDefaultNation = 7;  // the flag of a player who never chose a nation
constexpr float kBounceScale = 1.3f;
constexpr float kBounceSeconds = 0.3f;
// The flag models' cloth spans x 0 to 0.9 m from the pole and y 0.9 to 1.5 m up it: this brings its middle to
// the holder.
constexpr glm::vec3 kClothCentre{0.45f, 1.2f, 0.0f};
// One block: the name's baseline at the origin (its capitals rise about 0.33 m), the rank badge and the flag in
// a row clear above it.
constexpr float kRowY = 0.8f;
constexpr glm::vec3 kFlagAt{-0.95f, kRowY, 0.0f};  // left of the rank badge, a 0.9 m wide one
// The block's extent about the origin, m (a long name included), and the margin kept from the screen's edge.
constexpr glm::vec2 kBlockMin{-1.7f, -0.2f};
constexpr glm::vec2 kBlockMax{1.7f, kRowY + 0.35f};
constexpr float kScreenMargin = 8.0f;  // px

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

engine::TextMesh& Label(engine::Object& parent, const char* name, glm::vec3 at, float size, glm::vec4 colour) {
    engine::Object& holder = parent.scene().CreateObject(name, &parent);
    holder.transform().SetLocalPosition(at);
    auto& text = holder.AddComponent<engine::TextMesh>();
    text.characterSize = size;
    text.color = colour;
    return text;
}

}  // namespace

void FakeId::RegisterTemplate() {
    engine::Templates::Register(std::string(kNameTag), [](engine::Object& root) {
        auto& tag = root.AddComponent<FakeId>();
        tag.m_nickname = Label(root, "Nickname", {0.0f, 0.0f, 0.0f}, 0.45f, {1.0f, 1.0f, 1.0f, 1.0f});
        engine::Object& badge = root.scene().CreateObject("RankBadge", &root);
        badge.transform().SetLocalPosition({0.0f, kRowY, 0.0f});
        badge.AddComponent<engine::MeshRenderer>(
            engine::MeshFactory::Quad({0.9f, 0.5f}),
            std::vector{std::make_shared<engine::Material>(engine::MaterialDef{
                .shading = engine::Shading::Unlit, .blend = engine::BlendMode::Transparent, .color = {0.1f, 0.1f, 0.12f, 0.7f}})});
        tag.m_rankImage = badge;
        tag.m_rankText = Label(badge, "Rank", {0.0f, -0.12f, -0.01f}, 0.4f, {1.0f, 0.8f, 0.2f, 1.0f});
        engine::Object& flag = root.scene().CreateObject("OriginFlag", &root);
        flag.transform().SetLocalPosition(kFlagAt);
        tag.m_originFlag = flag;
    });
}

void FakeId::Init(Vehicle& car) {
    m_target = car.object();
    const GameServices& services = GameServices::Current();
    if (services.assets == nullptr || services.datas == nullptr) return;
    const GameAssets& assets = *services.assets;
    if (car.isOpponent()) {
        const int nation = engine::Random::Global().Range(0, static_cast<int>(assets.listNationInfos.size()));
        if (const auto* sprite = At(assets.listNationToSelectSprites, nation)) m_flagSprite = *sprite;
        ShowFlag(assets);
        SetNickname(Upper(NicknameGenerator::GetRandomNickname()));
        if (auto* controller = dynamic_cast<CarController*>(&car)) controller->InitOpponentFlag(nation);
        return;
    }
    const int saved = services.datas->selectedNationIndex();
    if (const auto* nation = At(assets.listNationInfos, saved == -1 ? kDefaultNation : saved)) {
        m_flagSprite = nation->flagSprite;
    }
    ShowFlag(assets);
    SetNickname(services.datas->playerName());
}

std::string FakeId::FlagDesignFor(const GameAssets& assets, const std::string& sprite) {
    const std::vector<std::string>& designs = FlagModelNames();
    const auto& selectable = assets.listNationToSelectSprites;
    auto place = static_cast<std::size_t>(std::find(selectable.begin(), selectable.end(), sprite) - selectable.begin());
    if (place == selectable.size()) {
        const auto& nations = assets.listNationInfos;
        place = static_cast<std::size_t>(std::find_if(nations.begin(), nations.end(), [&](const NationInfo& n) {
                                             return n.flagSprite == sprite;
                                         }) - nations.begin());
        if (place == nations.size()) return {};
    }
    return designs.empty() ? std::string{} : designs[place % designs.size()];
}

void FakeId::ShowFlag(const GameAssets& assets) {
    m_flagDesign = FlagDesignFor(assets, m_flagSprite);
    engine::Object* holder = m_originFlag.get();
    if (holder == nullptr || m_flagDesign.empty()) return;
    for (engine::Object* old : holder->children()) old->Destroy();
    engine::Object* flag = scene().Instantiate(m_flagDesign, holder);
    if (flag == nullptr) return;
    // Only the cloth, as the design reads from the pole: the car's flag trails mirrored behind its pole.
    flag->transform().SetLocalPosition(-kClothCentre);
    if (engine::Object* pole = flag->Find("Pole")) pole->SetActive(false);
    if (engine::Object* cloth = flag->Find("Cloth")) cloth->transform().SetLocalScale(glm::vec3(1.0f));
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
    if (const engine::Camera* camera = engine::Camera::Main(scene())) {
        transform().SetRotation(camera->transform().rotation());
        KeepOnScreen(*camera);
    }
}

void FakeId::KeepOnScreen(const engine::Camera& camera) {
    const auto* renderer = scene().GetSystem<engine::Renderer>();
    if (renderer == nullptr) return;
    const glm::vec2 viewport(renderer->viewport());
    if (viewport.x <= 0.0f || viewport.y <= 0.0f) return;
    const glm::vec3 at = camera.WorldToScreen(transform().position(), viewport);
    if (at.z <= 0.0f) return;
    // Only a car on the screen keeps its tag there: one left behind off the edge takes its tag with it.
    const glm::vec3 car = camera.WorldToScreen(m_target->transform().position(), viewport);
    if (car.x < 0.0f || car.x > viewport.x || car.y < 0.0f || car.y > viewport.y) return;
    const float metresPerPixel = 2.0f * at.z * std::tan(glm::radians(camera.fieldOfView) * 0.5f) / viewport.y;
    const glm::vec2 lo = -kBlockMin / metresPerPixel + kScreenMargin;
    const glm::vec2 hi = viewport - kBlockMax / metresPerPixel - kScreenMargin;
    if (lo.x > hi.x || lo.y > hi.y) return;  // bigger than the screen: leave it where it is
    const glm::vec2 shift = (glm::clamp(glm::vec2(at), lo, hi) - glm::vec2(at)) * metresPerPixel;
    const engine::Transform& view = camera.transform();
    transform().SetPosition(transform().position() + view.right() * shift.x + view.up() * shift.y);
}

}  // namespace Tarvo
