#pragma once

#include "backbone/contents/lists/identified_scriptable_list.hpp"
#include "backbone/economics/currency.hpp"

namespace Tavrin::Kestrel::Economics {

/// An authored list of currencies. The main content table carries one; it is the provider
/// handed to wallet states when a profile is restored.
class CurrenciesCollection : public Backbone::Contents::Lists::IdentifiedScriptableList<Currency> {
public:
    /// For lists made in code.
    void SetItems(std::vector<Currency*> items) { _items = std::move(items); }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        IdentifiedScriptableList::DescribeFields(f);
    }
};

}  // namespace Tavrin::Kestrel::Economics
