#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/object.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"

namespace Internal::Scripts::MiniGames {

/// What a minigame's panel tells about the game in progress: the fruits won out of the stages
/// ("2 / 3"), a short verdict on each stage where it was played ("Nice!", "Missed") and, once
/// every stage is judged, the result ("Apples +3"), which stays until the panel fades out.
/// It only shows what the game judged; the count the plant receives is the stage series'.
///
///     {"_type": "MinigameScore", "_count": "Panel/Count:TextLabel",
///      "_verdict": "Panel/Verdict:UiGroup", "_verdictLabel": "Panel/Verdict/Text:LocalizedLabel",
///      "_result": "Panel/Result:UiGroup", "_resultLabel": "Panel/Result/Text:LocalizedLabel"}
class MinigameScore : public Platform::Component {
public:
    static constexpr const char* kHitKey = "minigame.verdict.hit";
    static constexpr const char* kMissKey = "minigame.verdict.miss";
    /// The result of a game that won nothing, whatever the fruit.
    static constexpr const char* kNoneKey = "minigame.result.none";
    /// The verdict pops in, stays this long, then fades.
    static constexpr double kVerdictSeconds = 0.8;
    static constexpr double kPopSeconds = 0.15;

    /// A new game of `stages` stages: "0 / stages", no verdict, no result. `resultKey` names
    /// the result's text, "{0}" the fruits won.
    void Begin(int stages, std::string resultKey);
    /// A stage judged: the count, the verdict and, after the last stage, the result.
    void Judge(bool win);
    /// Puts the verdict just above a world point (the stalk), as the main camera sees it.
    void PlaceVerdictAt(const glm::vec3& world);

    int Stages() const { return _stages; }
    int Judged() const { return _judged; }
    int Won() const { return _won; }
    bool ResultShown() const { return _stages > 0 && _judged >= _stages; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_count", &MinigameScore::_count).Required();
        f.Add("_verdict", &MinigameScore::_verdict).Required();
        f.Add("_verdictLabel", &MinigameScore::_verdictLabel).Required();
        f.Add("_result", &MinigameScore::_result).Required();
        f.Add("_resultLabel", &MinigameScore::_resultLabel).Required();
    }

private:
    void ShowCount();
    static void Pop(Platform::UiGroup& group, double hold);

    Platform::Ref<Platform::TextLabel> _count;
    Platform::Ref<Platform::UiGroup> _verdict;
    Platform::Ref<Platform::LocalizedLabel> _verdictLabel;
    Platform::Ref<Platform::UiGroup> _result;
    Platform::Ref<Platform::LocalizedLabel> _resultLabel;
    std::string _resultKey;
    int _stages = 0;
    int _judged = 0;
    int _won = 0;
};

}  // namespace Internal::Scripts::MiniGames
