#pragma once

#include <optional>
#include <string>
#include <utility>

#include "backbone/contents/i_state.hpp"
#include "backbone/users/components/nickname_component_creator.hpp"
#include "backbone/users/components/user_component.hpp"

namespace Tavrin::Kestrel::Backbone::Users::Components {

/// The player's nickname: absent until set, kept exactly as given (no trimming, no limit).
/// An absent nickname is stored as the empty text and so comes back empty.
class NicknameComponent : public UserComponent<NicknameComponentCreator> {
public:
    class NicknameState : public IState<NicknameComponent, BackBone::Contents::Lists::MainContentList> {
    public:
        std::string nickname;

        void Copy(const NicknameComponent& item) override;
        NicknameComponent& Paste(NicknameComponent& item,
                                 BackBone::Contents::Lists::MainContentList& caretaker) const override;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("nickname", &NicknameState::nickname);
        }
    };

    NicknameComponent();
    ~NicknameComponent() override;

    const std::optional<std::string>& Nickname() const { return _nickname; }
    void SetNickname(std::string nickname) { _nickname = std::move(nickname); }

    SerializableStructs::SerializableQueue<std::string> GetPayload() const override;
    void SetPayload(SerializableStructs::SerializableQueue<std::string>& payload,
                    BackBone::Contents::Lists::MainContentList& provider) override;

private:
    std::optional<std::string> _nickname;
};

}  // namespace Tavrin::Kestrel::Backbone::Users::Components
