#include "backbone/register_types.hpp"

#include "backbone/contents/databases/scriptable_database.hpp"
#include "backbone/contents/databases/scriptable_key.hpp"
#include "backbone/contents/databases/scriptable_table.hpp"
#include "backbone/contents/lists/main_content_list.hpp"
#include "backbone/users/user_carrier.hpp"
#include "backbone/users/user_creator.hpp"
#include "backbone/users/user_manager.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/register_types.hpp"

namespace Kestrel::Backbone {

void RegisterBackboneTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::RegisterPlatformTypes();
    // One line per type that authored data can name, grouped by module.
    // contents
    Platform::RegisterType<Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList>("MainContentList");
    Platform::RegisterType<::Kestrel::Core::Backbone::Scriptable::Databases::ScriptableDatabase>(
        "ScriptableDatabase");
    Platform::RegisterType<::Kestrel::Core::Backbone::Scriptable::Databases::ScriptableKey>("ScriptableKey");
    Platform::RegisterType<::Kestrel::Core::Backbone::Scriptable::Databases::ScriptableTable>(
        "ScriptableTable");
    // users
    Platform::RegisterType<Tavrin::Kestrel::Backbone::Users::UserCreator>("UserCreator");
    Platform::RegisterType<Tavrin::Kestrel::Backbone::Users::UserCarrier>("UserCarrier");
    Platform::RegisterType<Tavrin::Kestrel::Backbone::Users::UserManager>("UserManager");
}

}  // namespace Kestrel::Backbone
