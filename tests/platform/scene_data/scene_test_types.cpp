/*
 * Registers six test types by name during static initialization, as constructing the file-level
 * object runs the calls; Crate and Kit go in as SceneCrate and SceneKit.
 */
#include "tests/platform/scene_data/scene_test_types.hpp"

#include "platform/scene_data/field_codecs.hpp"

namespace SceneDataTest {
namespace {

struct Registration {
    Registration() {
        Platform::RegisterType<Crate>("SceneCrate");
        Platform::RegisterType<Marker>("Marker");
        Platform::RegisterType<Gadget>("Gadget");
        Platform::RegisterType<Kit>("SceneKit");
        Platform::RegisterType<Required>("Required");
        Platform::RegisterType<Wired>("Wired");
    }
} registration;

}  // namespace
}  // namespace SceneDataTest
