// ZTHeadlessVideoPresenter: the house video without a screen: it keeps what it would have shown.
#pragma once

#include <vector>

#include "Services/ZTHouseVideoPresenter.h"

namespace Tarvo {

/// The form used headless (tests, --headless): the video runs its time with nothing drawn.
class ZTHeadlessVideoPresenter final : public ZTHouseVideoPresenter {
public:
    void Open(float durationSeconds) override;
    void ShowCountdown(int secondsLeft) override;
    void Close() override;

    bool isOpen() const { return m_open; }
    int openCount() const { return m_openCount; }
    /// Every countdown value shown since the last Open.
    const std::vector<int>& countdown() const { return m_countdown; }

private:
    bool m_open = false;
    int m_openCount = 0;
    std::vector<int> m_countdown;
};

}  // namespace Tarvo
