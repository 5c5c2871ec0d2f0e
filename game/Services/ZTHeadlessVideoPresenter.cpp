/*
 * Records what a video would show; opening again clears the countdown list but keeps counting
 * opens.
 */
#include "Services/ZTHeadlessVideoPresenter.h"

namespace Tarvo {

void ZTHeadlessVideoPresenter::Open(float /*durationSeconds*/) {
    m_open = true;
    ++m_openCount;
    m_countdown.clear();
}

void ZTHeadlessVideoPresenter::ShowCountdown(int secondsLeft) { m_countdown.push_back(secondsLeft); }

void ZTHeadlessVideoPresenter::Close() { m_open = false; }

}  // namespace Tarvo
