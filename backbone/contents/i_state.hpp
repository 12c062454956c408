#pragma once

namespace Tavrin::Kestrel::Backbone {

/// A memento of a `TItem`: filled from the item, later applied back to it. The caretaker
/// (a queryable, in this framework the main content table) turns stored identifiers back
/// into assets.
template <class TItem, class TCaretaker>
class IState {
public:
    virtual ~IState() = default;
    /// Fills this record from `item`.
    virtual void Copy(const TItem& item) = 0;
    /// Applies this record to `item` and returns it.
    virtual TItem& Paste(TItem& item, TCaretaker& caretaker) const = 0;

protected:
    IState() = default;
    IState(const IState&) = default;
    IState& operator=(const IState&) = default;
};

}  // namespace Tavrin::Kestrel::Backbone
