/*
 * Says which way a transaction moves currency, out or in.
 */
#pragma once

#include <cstdint>

namespace Tavrin::Kestrel::Economics {

enum class TransactionKind : std::int32_t { Withdraw = 0, Deposit = 1 };

}  // namespace Tavrin::Kestrel::Economics
