#pragma once

// Helpers for tests that start a profile in a scene over a temporary persistent data folder.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backbone/serializer/state_saver.hpp"
#include "platform/core/files.hpp"
#include "platform/json/json.hpp"
#include "tests/backbone/support/profile_fixture.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/temp_folder.hpp"

namespace SaveFileSupport {

using namespace ProfileFixture;

inline std::string ReadFile(const std::string& path) {
    return Platform::Files::ReadAllText(path);
}

inline void WriteFile(const std::string& path, const std::string& text) {
    Platform::Files::WriteAllBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

/// One stored component state: the creator's identifier and its payload texts.
struct StoredComponent {
    std::string guid;
    std::vector<std::string> texts;
};

/// The user state text holding `components`.
inline std::string UserStateText(const std::vector<StoredComponent>& components) {
    Platform::Json states = Platform::Json::array();
    for (const auto& component : components) {
        Platform::Json items = Platform::Json::array();
        for (const auto& text : component.texts)
            items.push_back(text);
        states.push_back({{"id", {{"_guid", component.guid}}}, {"payload", {{"_items", items}}}});
    }
    return Platform::DumpJson(Platform::Json{{"componentStates", states}});
}

/// A whole save file: the user's record around the given user state texts.
inline std::string SaveFileText(const std::string& userGuid, const std::vector<std::string>& userTexts) {
    Platform::Json items = Platform::Json::array();
    for (const auto& text : userTexts)
        items.push_back(text);
    return Platform::DumpJson(
        Platform::Json{{"id", {{"_guid", userGuid}}}, {"payload", {{"_items", items}}}});
}

inline std::string SaveFileText(const std::vector<StoredComponent>& components) {
    return SaveFileText(kUserCreator, {UserStateText(components)});
}

inline std::string CounterText(std::uint32_t count, const std::string& label,
                               const std::string& ratio = "0.25") {
    return "{\"count\":" + std::to_string(count) + ",\"label\":\"" + label + "\",\"ratio\":" + ratio + "}";
}

/// A temporary persistent data folder for the test's lifetime, with the logs captured.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::PersistentData::SetOverride(folder.Path());
        Journal().clear();
    }
    void TearDown() override {
        Platform::PersistentData::SetOverride("");
        Tavrin::Kestrel::StateSaver::SetReadOnly(false);
    }

    std::string SavePath() const { return folder.File("main.save"); }
    std::string BrokenPath() const { return folder.File("main.save.broken"); }
    bool SaveExists() const { return Platform::Files::Exists(SavePath()); }
    std::string SaveText() const { return ReadFile(SavePath()); }
    void WriteSave(const std::string& text) const { WriteFile(SavePath(), text); }

    /// Starts a scene with a user manager (the profile loads), pauses it (the profile is saved)
    /// and tears it down; returns the file written by the pause.
    std::string StartPauseAndStop(const Profile& profile) {
        KestrelTest::SceneContext context;
        StartManager(context.GetScene(), profile);
        context.Step();
        context.GetScene().ApplicationPause(true);
        std::string text = SaveText();
        context.GetScene().Teardown();
        return text;
    }

    User& Current(const Profile& profile) const { return *profile.carrier->Current(); }
    CounterComponent& CounterA(const Profile& profile) const {
        return dynamic_cast<CounterComponent&>(*Current(profile).Components()[0]);
    }
    CounterComponent& CounterB(const Profile& profile) const {
        return dynamic_cast<CounterComponent&>(*Current(profile).Components()[1]);
    }

    KestrelTest::TempFolder folder;
    Platform::LogCapture logs;
};

}  // namespace SaveFileSupport
