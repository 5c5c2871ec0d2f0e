/*
 * Fills one row of the ranking and animates the player's. A rival's texts are written once by
 * FillProfile; for the player, UpdateRank and UpdateScore tween two integers, and LateUpdate turns
 * them into text each frame. isPlayerProfil decides which of the two ways a row works, so a fill
 * method has to run before the counts mean anything.
 */
#include "UI/Panels/LeaderboardProfile.h"

#include <cmath>

#include "Core/GameAssets.h"
#include "Core/GameDatas.h"
#include "Opponents/NicknameGenerator.h"
#include "Opponents/PlayerFlag.h"
#include "UI/SpriteLibrary.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/platform/TextCase.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarvo {

namespace {

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) t->text = value;
}

/// Counts `value` to `end` over `time` seconds, in whole steps: the same out-quad as the column's scroll, so
/// the player's rank passes the rivals' as their rows pass under it.
engine::Tween Count(engine::Object& owner, int& value, int end, float time) {
    if (time <= 0.0f) {
        value = end;
        return {};
    }
    // The tween runs on a float of its own, shared by getter and setter, so rounding never feeds
    // back into it: at 41.6 the row shows 42 while the count goes on from 41.6. `value` is held by
    // reference and must outlive the tween.
    auto shown = std::make_shared<float>(static_cast<float>(value));
    return engine::Tweens::To(
        owner, [shown] { return *shown; },
        [shown, &value](float v) {
            *shown = v;
            value = static_cast<int>(std::lround(v));
        },
        static_cast<float>(end), time);
}

}  // namespace

void LeaderboardProfile::FillProfile(int rank) {
    const GameServices& services = GameServices::Current();
    isPlayerProfil = false;
    currentPlayerRank = rank;
    SetText(m_rankText, RankText(rank));
    SetText(m_scoreText, "");
    SetText(m_nameText, engine::ToUpper(NicknameGenerator::GetRandomNickname(), services.culture));
    if (services.assets == nullptr) return;
    // Drawn below the number of nations: the selectable flags hold at least one per nation.
    const auto& flags = services.assets->listNationToSelectSprites;
    const int nations = static_cast<int>(services.assets->listNationInfos.size());
    if (nations <= 0) return;
    const auto pick = static_cast<std::size_t>(engine::Random::Global().Range(0, nations));
    if (pick < flags.size()) ShowFlag(flags[pick]);
}

void LeaderboardProfile::FillPlayerProfile() {
    const GameServices& services = GameServices::Current();
    isPlayerProfil = true;
    // LateUpdate leaves the score text alone at 0, so the text is cleared here as well.
    currentScoreToAdd = 0;
    SetText(m_scoreText, "");
    if (services.datas == nullptr) return;
    currentPlayerRank = services.datas->playerLeaderboardRank();
    SetText(m_rankText, RankText(currentPlayerRank));
    SetText(m_nameText, services.datas->playerName());
    if (services.assets != nullptr) ShowFlag(PlayerFlag::Sprite(*services.assets, services.datas->selectedNationIndex()));
}

void LeaderboardProfile::UpdateRank(int rankToAchieve, float time) {
    // An earlier count would keep writing the same integer; the new one starts from the rank now
    // shown.
    m_rankCount.Kill();
    m_rankCount = Count(object(), currentPlayerRank, rankToAchieve, time);
}

void LeaderboardProfile::UpdateScore(int count, float time) {
    m_scoreCount.Kill();
    m_scoreCount = Count(object(), currentScoreToAdd, count, time);
}

void LeaderboardProfile::ShowFlag(const std::string& sprite) {
    engine::ui::Image* flag = m_flagImage.get();
    if (flag == nullptr || !SpriteLibrary::Has(sprite)) return;
    flag->sprite = SpriteLibrary::Get(sprite);
    // White removes the dim tint the flag carries until a sprite is found.
    flag->color = glm::vec4(1.0f);
    flag->preserveAspect = true;
}

void LeaderboardProfile::LateUpdate() {
    if (!isPlayerProfil) return;
    SetText(m_rankText, RankText(currentPlayerRank));
    // Counting down to -1 shows "+ 2", then "+ 1"; 0 keeps the last text, so "+ 0" never appears,
    // and -1 clears it.
    if (currentScoreToAdd < 0) SetText(m_scoreText, "");
    if (currentScoreToAdd > 0) SetText(m_scoreText, "+ " + std::to_string(currentScoreToAdd));
}

}  // namespace Tarvo
