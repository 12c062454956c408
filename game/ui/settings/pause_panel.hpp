#pragma once

#include <functional>

#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Platform {
class RectTransform;
class Scene;
class SceneObject;
}  // namespace Platform

namespace Internal::Scripts::UI::Settings {

class SettingsPanel;

/// The pause panel, the root of the "PausePanel" template: a full-screen UI group over the farm
/// with Resume, Settings and Quit. Open, it stops the game's time (the scene's time scale is 0:
/// frames still run and the UI answers, but game time, physics, tweens and sequences stand
/// still) and takes every touch; Resume, or a tap outside its window (the backdrop's button
/// bound to "Resume"), closes it and time runs again at the scale it had. Settings opens the
/// settings panel over it. Quit shows only where the program offers a way to quit
/// (`OfferQuit`: the desktop window; a browser tab has none) and then asks the program to quit,
/// which saves the profile as any quit does. It shows and hides at once: a fade would need the
/// time that stands still. Its buttons bind their clicks to "Resume", "OpenSettings", "Quit".
class PausePanel : public Platform::Component {
public:
    bool IsOpen() const { return _open; }
    void Open();
    void Resume();
    void OpenSettings();
    void Quit();
    bool QuitOffered() const { return static_cast<bool>(_quitAction); }

    /// Escape on the desktop, the back gesture in the browser: closes the open settings panel
    /// or shop first, else opens the pause panel, or resumes when it is open. False when the
    /// scene has no pause panel (then the program quits as before).
    static bool Back(Platform::Scene& scene);
    /// Gives every pause panel of `scene` its Quit button, which calls `quit`.
    static void OfferQuit(Platform::Scene& scene, std::function<void()> quit);

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_window", &PausePanel::_window);
        f.Add("_quit", &PausePanel::_quit);
        f.Add("_settings", &PausePanel::_settings);
        f.Add("_quitRowHeight", &PausePanel::_quitRowHeight);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ShowQuit();

    Platform::Ref<Platform::RectTransform> _window;
    Platform::Ref<Platform::SceneObject> _quit;
    Platform::Ref<SettingsPanel> _settings;
    float _quitRowHeight = 0.0f;  // how much shorter the window is without Quit

    std::function<void()> _quitAction;
    float _fullHeight = -1.0f;
    double _scaleBefore = 1.0;
    bool _open = false;
};

}  // namespace Internal::Scripts::UI::Settings
