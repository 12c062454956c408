#pragma once

#include "backbone/contents/identified_asset.hpp"
#include "backbone/contents/lists/identified_scriptable_list.hpp"
#include "backbone/economics/currencies_collection.hpp"

namespace Tavrin::Kestrel::BackBone::Contents::Lists {

/// The main content table: every identified asset that stored state may name. Loading a
/// profile turns stored identifiers back into assets through it; the wallet's state takes its
/// currencies from "_currenciesCollection".
class MainContentList
    : public Backbone::Contents::Lists::IdentifiedScriptableList<Backbone::IdentifiedAsset> {
public:
    Economics::CurrenciesCollection* CurrenciesCollection() const { return _currenciesCollection; }
    /// For tables made in code.
    void SetCurrenciesCollection(Economics::CurrenciesCollection* collection) {
        _currenciesCollection = collection;
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        IdentifiedScriptableList::DescribeFields(f);
        f.Add("_currenciesCollection", &MainContentList::_currenciesCollection);
    }

private:
    Economics::CurrenciesCollection* _currenciesCollection = nullptr;
};

}  // namespace Tavrin::Kestrel::BackBone::Contents::Lists
