#pragma once
// Lets a factory hand a view model to a view of a UI template it has just created.

namespace ViewModel::Abstract {
class AViewModelBase;
}

namespace View::Abstract {

class IViewModelSettable {
public:
    virtual ~IViewModelSettable() = default;
    // Stores the view model and does nothing else; the view binds at its first frame.
    virtual void SetBaseVM(ViewModel::Abstract::AViewModelBase* vm) = 0;
};

} // namespace View::Abstract
