/*
 * Turns a length in metres into a state for each plank: which are active and which are pinned.
 * Awake settles the authored length and hands it to SetLength, which asks LastPlank for the far
 * anchor and sets activity and body type from it. Cut works later on the same planks, changing
 * hinges and body types but not the stored length.
 */
#include "World/Obstacles/Bridge.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/HingeJoint.h"

namespace Tarvo {

void Bridge::Awake() {
    if (m_length == 0.0f) {
        // Counting starts at index 1 because plank 0 sits at distance 0: five active planks span 4
        // × 1.5 = 6 m, and LastPlank(6) gives index 4 again. The min keeps the start iterator
        // valid when the list is empty.
        const auto active = std::count_if(m_parts.begin() + std::min<std::ptrdiff_t>(1, std::ssize(m_parts)),
                                          m_parts.end(), [](const auto& p) { return p && p->object().activeSelf(); });
        m_length = kSpacing * static_cast<float>(active);
    }
    SetLength(m_length);
}

int Bridge::LastPlank(float length) const {
    const int count = static_cast<int>(m_parts.size());
    // Rounds up so the deck reaches at least the length asked for, as far as there are planks: 4 m
    // gives ⌈2.67⌉ = 3, but with three planks the result is 2. An empty list gives −1.
    return std::min(count - 1, static_cast<int>(std::ceil(length / kSpacing)));
}

void Bridge::SetLength(float length) {
    // The stored length starts at −1, so the first call with a real length, even 0, gets past this
    // test.
    if (length == m_lengthInternal) return;
    m_lengthInternal = length;
    const int last = LastPlank(length);
    for (int i = 0; i < static_cast<int>(m_parts.size()); ++i) {
        engine::RigidBody* plank = m_parts[static_cast<std::size_t>(i)].get();
        if (plank == nullptr) continue;
        plank->object().SetActive(i <= last);
        plank->SetType(i == 0 || i == last ? engine::BodyType::Static : engine::BodyType::Dynamic);
    }
}

void Bridge::Limit(engine::RigidBody& plank, float angleLimit) {
    if (angleLimit < 0.0f) return;
    auto* hinge = plank.object().GetComponent<engine::HingeJoint>();
    if (hinge == nullptr) return;
    hinge->SetUseLimits(true);
    if (angleLimit > 0.0f) hinge->SetLimits(-angleLimit, angleLimit);
}

void Bridge::Cut(int numCut, float angleLimit) {
    const int count = static_cast<int>(m_parts.size());
    if (numCut == -1) {
        // Starts at 1, so plank 0 keeps its body type and the near end stays pinned while the far
        // anchor is let go.
        for (int i = 1; i < count; ++i) {
            engine::RigidBody* plank = m_parts[static_cast<std::size_t>(i)].get();
            if (plank == nullptr) continue;
            Limit(*plank, angleLimit);
            if (plank->type() == engine::BodyType::Static) plank->SetType(engine::BodyType::Dynamic);
        }
        return;
    }
    const int at = std::min(numCut, count - 1);
    // Stops before the cut plank, whose hinge is disabled below instead of limited; planks after
    // it keep their hinges as they were.
    for (int i = 1; i < at; ++i) {
        if (engine::RigidBody* plank = m_parts[static_cast<std::size_t>(i)].get()) Limit(*plank, angleLimit);
    }
    // Plank 0 is the near anchor and has no hinge: a cut there has nothing to part.
    if (at < 1) return;
    if (engine::RigidBody* plank = m_parts[static_cast<std::size_t>(at)].get()) {
        if (auto* hinge = plank->object().GetComponent<engine::HingeJoint>()) hinge->SetEnabled(false);
    }
}

}  // namespace Tarvo
