// Test helper: a component that writes every lifecycle call into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace testing_support {

using Journal = std::vector<std::string>;

// Several recorders can share one journal, so the order of its entries is the order of calls
// across objects.
class Recorder : public engine::Component {
public:
    // The journal is not owned and must outlive the recorder, which still writes to it from
    // OnDisable and OnDestroy.
    explicit Recorder(Journal& journal, std::string label = "") : journal_(&journal), label_(std::move(label)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Label "c" turns Start into "c.Start"; with an empty label the entry is plain "Start".
    void Note(const char* what) { journal_->push_back(label_.empty() ? what : label_ + "." + what); }
    Journal* journal_;
    std::string label_;
};

}  // namespace testing_support
