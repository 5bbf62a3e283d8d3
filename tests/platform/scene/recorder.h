#pragma once
// A behaviour that writes every callback it receives into a shared journal ("label.Callback"),
// and can run a hook after a named callback to act inside it (create, destroy, deactivate...).

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/engine.h"

namespace Platform::Testing {

using Journal = std::vector<std::string>;

class Recorder : public Behaviour {
public:
    Recorder(Journal& journal, std::string label, bool recordFrames = true)
        : journal(journal), label(std::move(label)), recordFrames(recordFrames) {}

    // Runs after `callback` has been recorded, each time.
    void On(const std::string& callback, std::function<void(Recorder&)> hook) {
        hooks[callback] = std::move(hook);
    }
    const std::string& Label() const { return label; }
    Journal& GetJournal() { return journal; }

    int setByBuilder = 0;
    int seenInAwake = -1;

protected:
    void Awake() override {
        seenInAwake = setByBuilder;
        Record("Awake");
    }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { RecordFrame("FixedUpdate"); }
    void Update() override { RecordFrame("Update"); }
    void LateUpdate() override { RecordFrame("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void RecordFrame(const std::string& callback) {
        if (recordFrames) {
            Record(callback);
        } else {
            RunHook(callback);
        }
    }
    void Record(const std::string& callback) {
        journal.push_back(label + "." + callback);
        RunHook(callback);
    }
    void RunHook(const std::string& callback) {
        // A copy: the hook may replace itself.
        if (const auto hook = hooks.find(callback); hook != hooks.end()) {
            const auto run = hook->second;
            run(*this);
        }
    }

    Journal& journal;
    std::string label;
    bool recordFrames;
    std::map<std::string, std::function<void(Recorder&)>> hooks;
};

}  // namespace Platform::Testing
