#pragma once

// `NoRefining` is declared beside `CommonRefining`: both are the stored forms of one field.
#include "game/items/fruit/refining_method/common_refining.hpp"
