/*
 * Keeps one shared list of live recorders, which join on construction and leave on destruction,
 * and copies a delivered event into each of them.
 */
#include "Services/ZTAnalyticsRecorder.h"

#include <algorithm>

namespace Tarvo {
namespace {

std::vector<ZTAnalyticsRecorder*>& recorders() {
    static std::vector<ZTAnalyticsRecorder*> live;
    return live;
}

}  // namespace

ZTAnalyticsRecorder::ZTAnalyticsRecorder() { recorders().push_back(this); }

ZTAnalyticsRecorder::~ZTAnalyticsRecorder() { std::erase(recorders(), this); }

void ZTAnalyticsRecorder::Deliver(const ZTAnalyticsEvent& event) {
    for (ZTAnalyticsRecorder* recorder : recorders()) recorder->m_events.push_back(event);
}

}  // namespace Tarvo
