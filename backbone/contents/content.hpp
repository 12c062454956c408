#pragma once

#include "backbone/contents/i_content.hpp"
#include "backbone/contents/i_creator.hpp"
#include "backbone/contents/saveable.hpp"
#include "platform/core/errors.hpp"
#include "platform/core/event.hpp"

namespace Tavrin::Kestrel::BackBone::Contents {

/// A content made by a `TModel` creator. It has no identifier of its own: `Id` is the model's.
/// The model is set once, by the creator's `Create`, and never changes.
template <class TModel>
class Content : public Saveable, public virtual IContent {
public:
    /// The model's identifier; a content without a model fails with a null-reference error.
    const Backbone::Identifiers::Id& Id() const override {
        if (!_model) throw Platform::NullReferenceException();
        return _model->Id();
    }
    ICreator* Model() const override { return _model; }
    TModel* SpecificModel() const { return _model; }
    Platform::Event<>& ModelSet() override { return _modelSet; }

    /// Checks in order: "Model is already set!", "Null model can not be set", "Not correct model
    /// type caught"; then stores the model and raises `ModelSet`.
    void SetModel(ICreator* model) override {
        if (_model) throw Platform::OperationCanceledException("Model is already set!");
        if (!model) throw Platform::NullReferenceException("Null model can not be set");
        auto* specific = dynamic_cast<TModel*>(model);
        if (!specific) throw Platform::OperationCanceledException("Not correct model type caught");
        _model = specific;
        if (_modelSet.HasSubscribers()) _modelSet.Invoke();
    }

protected:
    Content() = default;

    TModel* _model = nullptr;

private:
    Platform::Event<> _modelSet;
};

}  // namespace Tavrin::Kestrel::BackBone::Contents
