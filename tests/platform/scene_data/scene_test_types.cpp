#include "tests/platform/scene_data/scene_test_types.hpp"

#include "platform/reflect/fields.hpp"

namespace SceneDataTest {
namespace {

struct Registration {
    Registration() {
        Platform::RegisterType<Crate>("SceneCrate");
        Platform::RegisterType<Marker>("Marker");
        Platform::RegisterType<Gadget>("Gadget");
        Platform::RegisterType<Kit>("SceneKit");
    }
} registration;

}  // namespace
}  // namespace SceneDataTest
