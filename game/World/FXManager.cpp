// FXManager: flip feedback spawning, money bursts and the screen fade.
#include "World/FXManager.h"

#include <algorithm>

#include "World/FlipFeedback.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Tarvo {

const std::vector<FXManager::MoneyBurst> FXManager::kRewardedMoney{{.time = 0.0f, .count = 20},
                                                                   {.time = 0.25f, .count = 20}};
const std::vector<FXManager::MoneyBurst> FXManager::kPlainMoney{{.time = 0.0f, .count = 10}};

void FXManager::OnAwake() {
    if (engine::ui::Image* img = m_fadeImg.get()) {
        img->color = m_fadeColors[0];
        img->object().SetActive(false);
    }
}

void FXManager::SpawnFlipFeedback(glm::vec3 pos, engine::Transform& parent) {
    // A new flip replaces the label still rising from the last one, rather than stacking a second over it.
    for (FlipFeedback* shown : parent.object().GetComponentsInChildren<FlipFeedback>()) shown->object().Destroy();
    engine::Object* feedback = scene().Instantiate(m_flipFeedbackPrefab, &parent.object());
    if (feedback != nullptr) feedback->transform().SetPosition(pos);
}

std::vector<std::pair<float, int>> FXManager::Schedule(const std::vector<MoneyBurst>& bursts) {
    std::vector<std::pair<float, int>> schedule;
    for (const MoneyBurst& b : bursts) {
        for (int i = 0; i < b.cycles; ++i) schedule.emplace_back(b.time + static_cast<float>(i) * b.interval, b.count);
    }
    std::ranges::stable_sort(schedule, {}, &std::pair<float, int>::first);
    return schedule;
}

void FXManager::PlayMoney(bool isRewarded) {
    engine::ParticleSystem* ps = m_moneyPS.get();
    if (ps == nullptr) return;
    // The bursts are the effect's whole emission: a new call replaces the bursts still to come.
    StopRoutine(m_moneyRoutine);
    ps->def.rateOverTime = 0.0f;
    ps->Play();
    m_moneyRoutine = StartRoutine(EmitMoney(Schedule(isRewarded ? kRewardedMoney : kPlainMoney)));
}

engine::Routine FXManager::EmitMoney(std::vector<std::pair<float, int>> schedule) {
    // Waits are measured from the start, so frame rounding does not add up over the repeats.
    const float start = engine::Time::time();
    for (const auto& [at, count] : schedule) {
        const float wait = at - (engine::Time::time() - start);
        if (wait > 0.0f) co_await engine::Wait{wait};
        if (engine::ParticleSystem* ps = m_moneyPS.get()) ps->Emit(count);
    }
}

void FXManager::FadeIn() {
    if (engine::ui::Image* img = m_fadeImg.get()) img->object().SetActive(true);
    FadeTo(m_fadeColors[1], &FXManager::RaiseFadeIn);
}

void FXManager::FadeOut() {
    FadeTo(m_fadeColors[0], [this] {
        if (engine::ui::Image* img = m_fadeImg.get()) img->object().SetActive(false);
        onFadeOutFinishedAction.Raise();
    });
}

void FXManager::FadeTo(glm::vec4 colour, std::function<void()> done) {
    engine::ui::Image* img = m_fadeImg.get();
    if (img == nullptr) {
        done();
        return;
    }
    m_fadeTween.Kill();
    engine::Ref<engine::ui::Image> target = img;
    // Unscaled: screens fade while a popup or a video holds game time at 0.
    m_fadeTween = engine::Tweens::To(
                      object(), [target] { return target ? target->color : glm::vec4(0.0f); },
                      [target](glm::vec4 c) {
                          if (target) target->color = c;
                      },
                      colour, m_fadeDuration)
                      .SetEase(engine::Ease::Linear)
                      .SetUnscaled()
                      .OnComplete(std::move(done));
}

void FXManager::RaiseFadeIn() {
    // Handlers usually start the fade-out, and may subscribe again for the next fade-in: take the list first.
    auto handlers = std::move(onFadeInFinishedAction);
    onFadeInFinishedAction.clear();
    for (auto& handler : handlers) handler();
}

}  // namespace Tarvo
