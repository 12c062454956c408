/*
 * Lists which upgrades a profile gets, in one list per value type. The component walks these lists
 * when its user is assigned and makes one upgrade per entry, so the order within a list carries
 * over to the built upgrades and their saved levels.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "backbone/users/components/user_component_creator.hpp"

namespace Tavrin::Orchardly::Users::Upgrades {

// Declarations are enough here because the lists hold pointers; code that calls into these
// creators needs their full headers.
class FloatStatUpgradesCreator;
class IntStatUpgradesCreator;
class UintStatUpgradesCreator;

/// Creator of the upgrades component: the upgrades of the profile, per value type.
class UpgradesComponentCreator : public Kestrel::Backbone::Users::Components::UserComponentCreator {
public:
    const std::vector<FloatStatUpgradesCreator*>& FloatStatUpgradesCreators() const {
        return _floatStatUpgradesCreators;
    }
    const std::vector<IntStatUpgradesCreator*>& IntStatUpgradesCreators() const {
        return _intStatUpgradesCreators;
    }
    const std::vector<UintStatUpgradesCreator*>& UintStatUpgradesCreators() const {
        return _uintStatUpgradesCreators;
    }

    /// For creators made in code.
    void SetCreators(std::vector<FloatStatUpgradesCreator*> floats, std::vector<IntStatUpgradesCreator*> ints,
                     std::vector<UintStatUpgradesCreator*> uints) {
        // Affects components built afterwards; upgrades that already exist are not rebuilt. The
        // parameters run floats, ints, uints, while building starts with the ints.
        _floatStatUpgradesCreators = std::move(floats);
        _intStatUpgradesCreators = std::move(ints);
        _uintStatUpgradesCreators = std::move(uints);
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        UserComponentCreator::DescribeFields(f);
        f.Add("_floatStatUpgradesCreators", &UpgradesComponentCreator::_floatStatUpgradesCreators);
        f.Add("_intStatUpgradesCreators", &UpgradesComponentCreator::_intStatUpgradesCreators);
        f.Add("_uintStatUpgradesCreators", &UpgradesComponentCreator::_uintStatUpgradesCreators);
    }

protected:
    std::unique_ptr<Kestrel::BackBone::Contents::IContent> CreateConcreteInstance() const override;

private:
    // Borrowed pointers, not deleted here. A null entry is accepted at this point, but building
    // then fails with an error giving its position in the list.
    std::vector<FloatStatUpgradesCreator*> _floatStatUpgradesCreators;
    std::vector<IntStatUpgradesCreator*> _intStatUpgradesCreators;
    std::vector<UintStatUpgradesCreator*> _uintStatUpgradesCreators;
};

}  // namespace Tavrin::Orchardly::Users::Upgrades
