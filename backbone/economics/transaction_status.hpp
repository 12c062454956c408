#pragma once

#include <cstdint>

namespace Tavrin::Kestrel::Economics {

/// `Pending` is the only starting state; `Succeed` and `Failed` are final.
enum class TransactionStatus : std::int32_t { Pending = 0, Succeed = 1, Failed = 2 };

}  // namespace Tavrin::Kestrel::Economics
