/*
 * Adds inventory items to the profile fixture and builds a larger profile from the backbone's own
 * components. The items follow the pattern of the fixture's counter: a creator registered by name,
 * an instance that takes its starting value when its model is set, and a state class that carries
 * the value through the payload. `WholeProfile` registers the item types, joins the locale, item,
 * component and user documents into one list and passes it to `LoadProfile`; the result can be
 * started with `StartManager` like the standard one.
 */
#pragma once

// Test-only inventory items (a charged item with state of its own, a tool without) and the
// identifiers of a profile that carries every settings, tutorial and inventory component.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backbone/contents/content.hpp"
#include "backbone/contents/creator.hpp"
#include "backbone/serializer/payload.hpp"
#include "backbone/users/components/audio_settings_component.hpp"
#include "backbone/users/components/inventory.hpp"
#include "backbone/users/components/localization_component.hpp"
#include "backbone/users/components/nickname_component.hpp"
#include "backbone/users/components/specific/tutorial/tutorial_component.hpp"
#include "tests/backbone/support/profile_fixture.hpp"

namespace ComponentFixture {

using namespace ProfileFixture;
using Tavrin::Kestrel::BackBone::Contents::Content;
using Tavrin::Kestrel::BackBone::Contents::Creator;
using Tavrin::Kestrel::Backbone::Users::Components::AudioSettingsComponent;
using Tavrin::Kestrel::Backbone::Users::Components::Inventory;
using Tavrin::Kestrel::Backbone::Users::Components::InventoryCreator;
using Tavrin::Kestrel::Backbone::Users::Components::LocalizationComponent;
using Tavrin::Kestrel::Backbone::Users::Components::NicknameComponent;
using Tavrin::Kestrel::Backbone::Users::Components::Specific::Tutorial::TutorialComponent;

class ChargedItemCreator;

/// An item with state of its own: a number of charges, starting at the creator's.
class ChargedItem : public Content<ChargedItemCreator> {
public:
    class ChargedItemState : public IState<ChargedItem, MainContentList> {
    public:
        std::int32_t charges = 0;
        void Copy(const ChargedItem& item) override { charges = item.charges; }
        // The table goes unused because the state holds a plain number and no identifier to
        // resolve.
        ChargedItem& Paste(ChargedItem& item, MainContentList&) const override {
            item.charges = charges;
            return item;
        }
        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("charges", &ChargedItemState::charges);
        }
    };

    ChargedItem();

    SerializableQueue<std::string> GetPayload() const override {
        // Keeps what the base puts into the payload and queues the charges behind it, in the order
        // in which a reader has to take them out.
        auto payload = Content::GetPayload();
        ::Kestrel::Core::Backbone::EnqueueState<ChargedItemState>(payload, *this);
        return payload;
    }
    // Reads the state completely before pasting it, so a text that cannot be read throws and
    // leaves the charges as they were.
    void SetPayload(SerializableQueue<std::string>& payload, MainContentList& provider) override {
        ::Kestrel::Core::Backbone::DequeueState<ChargedItemState>(payload).Paste(*this, provider);
    }

    std::int32_t charges = 0;
};

class ChargedItemCreator : public Creator {
public:
    // Used when an asset gives no `_initialCharges`. The documents below give 7, 2 and 3, which
    // differ from this and from one another, so a count tells which item it came from.
    std::int32_t initialCharges = 1;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        Creator::DescribeFields(f);
        f.Add("_initialCharges", &ChargedItemCreator::initialCharges);
    }

protected:
    std::unique_ptr<IContent> CreateConcreteInstance() const override {
        return std::make_unique<ChargedItem>();
    }
};

inline ChargedItem::ChargedItem() {
    // Defined after the creator because it reads the creator's field. It runs when the model is
    // set; charges restored by `SetPayload` afterwards replace this value.
    ModelSet().Subscribe([this] { charges = SpecificModel()->initialCharges; });
}

class ToolCreator;

/// An item without state of its own.
class Tool : public Content<ToolCreator> {};

class ToolCreator : public Creator {
public:
    template <class Fields>
    static void DescribeFields(Fields& f) {
        // The tool adds no fields, but the base creator's fields still have to be described for
        // its assets.
        Creator::DescribeFields(f);
    }

protected:
    std::unique_ptr<IContent> CreateConcreteInstance() const override { return std::make_unique<Tool>(); }
};

inline void RegisterItemTypes() {
    static bool done = false;
    // Has a flag of its own, apart from the one in `RegisterTypes`: the fixture's types may
    // already be registered by an earlier test when the item types are not.
    if (done) return;
    done = true;
    ProfileFixture::RegisterTypes();
    Platform::RegisterType<ChargedItemCreator>("TestChargedItemCreator");
    Platform::RegisterType<ToolCreator>("TestToolCreator");
}

// Item creators: a default item, two more charged items, a tool.
inline const std::string kDefaultItem = "d0000000-0000-4000-8000-000000000001";
// The first digit tells the kinds apart in error messages and saves: d for items, c for
// components, e for the locales and their settings.
inline const std::string kPotion = "d0000000-0000-4000-8000-000000000002";
inline const std::string kScroll = "d0000000-0000-4000-8000-000000000003";
inline const std::string kHammer = "d0000000-0000-4000-8000-000000000004";

// The components of the whole profile.
inline const std::string kInventory = "c0000000-0000-4000-8000-000000000001";
inline const std::string kAudio = "c0000000-0000-4000-8000-000000000002";
inline const std::string kLanguage = "c0000000-0000-4000-8000-000000000003";
inline const std::string kNickname = "c0000000-0000-4000-8000-000000000004";
inline const std::string kTutorial = "c0000000-0000-4000-8000-000000000005";

// Locales and the localization settings.
inline const std::string kSettings = "e0000000-0000-4000-8000-000000000000";
inline const std::string kEnglish = "e0000000-0000-4000-8000-000000000001";
inline const std::string kGerman = "e0000000-0000-4000-8000-000000000002";
inline const std::string kFrench = "e0000000-0000-4000-8000-000000000003";

inline std::vector<Platform::AssetDatabase::Document> ItemDocuments() {
    return {
        Asset("TestChargedItemCreator", kDefaultItem, "\"_initialCharges\":7"),
        Asset("TestChargedItemCreator", kPotion, "\"_initialCharges\":2"),
        Asset("TestChargedItemCreator", kScroll, "\"_initialCharges\":3"),
        Asset("TestToolCreator", kHammer),
    };
}

inline Platform::AssetDatabase::Document Locale(const std::string& guid, const std::string& code) {
    // `code` serves both as the nested `m_Code` and as the locale's name, so German is called "de"
    // in both places. It is inserted without escaping.
    return {guid + ".asset.json", "{\"_type\":\"Locale\",\"_id\":{\"_guid\":\"" + guid +
                                      "\"},\"_identifier\":{\"m_Code\":\"" + code + "\"},\"_localeName\":\"" +
                                      code + "\"}"};
}

/// English (selected at start), German and French.
inline std::vector<Platform::AssetDatabase::Document> LocaleDocuments() {
    // The settings name the locales by identifier, so both travel in one list and are loaded
    // together.
    return {
        Locale(kEnglish, "en"),
        Locale(kGerman, "de"),
        Locale(kFrench, "fr"),
        {"settings.asset.json", "{\"_type\":\"LocalizationSettings\",\"_id\":{\"_guid\":\"" + kSettings +
                                    "\"},\"_availableLocales\":" + GuidList({kEnglish, kGerman, kFrench}) +
                                    ",\"_startupLocale\":\"" + kEnglish + "\"}"}};
}

/// A profile of the inventory (default item `kDefaultItem`), audio, language, nickname and
/// tutorial components, with the locales loaded; `fields` are the authored creator fields.
struct WholeProfileFields {
    // These texts go into `Asset` as raw JSON members, and an empty one adds nothing. Setting one
    // replaces its default entirely: an inventory text that leaves out `_defaultItems` no longer
    // names the default item.
    std::string inventory = "\"_defaultItems\":[\"" + kDefaultItem + "\"]";
    std::string audio;
    std::string language = "\"_shouldForceLanguageChange\":true";
};

inline Profile WholeProfile(const WholeProfileFields& fields = {}) {
    // `LoadProfile` registers the fixture's types but not the items, so this has to come before
    // it.
    RegisterItemTypes();
    std::vector<Platform::AssetDatabase::Document> documents = LocaleDocuments();
    for (auto& item : ItemDocuments())
        documents.push_back(item);
    // The order here becomes the order of the user creator's component list.
    const std::vector<std::string> components = {kInventory, kAudio, kLanguage, kNickname, kTutorial};
    // The table takes the user creator, the components and the items. Locales and their settings
    // are left out: they are loaded as assets but cannot be found through the table.
    std::vector<std::string> table = {kUserCreator};
    table.insert(table.end(), components.begin(), components.end());
    // All four items are listed although the default inventory names one of them, so a stored
    // potion, scroll or hammer can be resolved as well.
    table.insert(table.end(), {kDefaultItem, kPotion, kScroll, kHammer});
    documents.push_back(Asset("InventoryCreator", kInventory, fields.inventory));
    documents.push_back(Asset("AudioSettingsComponentCreator", kAudio, fields.audio));
    documents.push_back(Asset("LocalizationComponentCreator", kLanguage, fields.language));
    documents.push_back(Asset("NicknameComponentCreator", kNickname));
    documents.push_back(Asset("TutorialComponentCreator", kTutorial));
    documents.push_back(Asset("UserCreator", kUserCreator, "\"_componentCreators\":" + GuidList(components)));
    documents.push_back(Asset("UserCarrier", kCarrier, "\"_defaultUser\":\"" + kUserCreator + "\""));
    documents.push_back(Asset("MainContentList", kTable, "\"_items\":" + GuidList(table)));
    // The user creator, carrier and table reuse the identifiers of the standard scenario, which is
    // how `LoadProfile` finds them here too.
    return LoadProfile(documents);
}

}  // namespace ComponentFixture
