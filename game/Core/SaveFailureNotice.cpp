/*
 * Shows a banner when a save failure is announced or already known at start, and lets a routine
 * hide it after a delay.
 */
#include "Core/SaveFailureNotice.h"

#include "Core/GameDatas.h"
#include "World/GameServices.h"

namespace Tarvo {

void SaveFailureNotice::Start() {
    Listen(GameDatas::onSavingFailed, [this] { Show(); });
    const GameDatas* datas = GameServices::Current().datas;
    if (datas != nullptr && datas->isSaveFailing()) Show();
}

void SaveFailureNotice::Show() {
    engine::Object* banner = m_banner.get();
    if (banner == nullptr) return;
    banner->SetActive(true);
    // An earlier countdown still running would hide the banner before the new one's full time.
    StopAllRoutines();
    StartRoutine(HideLater());
}

engine::Routine SaveFailureNotice::HideLater() {
    co_await engine::WaitRealtime{m_showDuration};
    if (engine::Object* banner = m_banner.get()) banner->SetActive(false);
}

}  // namespace Tarvo
