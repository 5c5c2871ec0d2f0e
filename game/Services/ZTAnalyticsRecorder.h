// ZTAnalyticsRecorder: an in-memory sink that keeps every analytics event logged while it lives.
#pragma once

#include <vector>

#include "Services/ZTAnalyticsEvent.h"

namespace Tarvo {

/// Tests and tools read what the game logged without parsing the file. Nested recorders all receive events.
class ZTAnalyticsRecorder {
public:
    ZTAnalyticsRecorder();
    ~ZTAnalyticsRecorder();
    ZTAnalyticsRecorder(const ZTAnalyticsRecorder&) = delete;
    ZTAnalyticsRecorder& operator=(const ZTAnalyticsRecorder&) = delete;

    const std::vector<ZTAnalyticsEvent>& events() const { return m_events; }
    void Clear() { m_events.clear(); }

    /// Hands `event` to every live recorder (the analytics layer calls it).
    static void Deliver(const ZTAnalyticsEvent& event);

private:
    std::vector<ZTAnalyticsEvent> m_events;
};

}  // namespace Tarvo
