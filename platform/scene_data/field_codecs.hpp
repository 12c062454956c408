#pragma once

// Every stored form authored data may hold: values, records and lists (reflect), data asset
// references, scene references and template references. Include it where types with such
// fields are registered or their records are read and written.

#include "platform/assets/asset_codec.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene_reference_codec.hpp"
#include "platform/scene_data/template_ref_codec.hpp"
