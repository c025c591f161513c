// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>

namespace nivlo::ui {

// The one shared instance of a dialog class, reached through a global
// reference: the first get() creates it (without loading it), release()
// drops the global reference, and the instance ends with its last
// reference, so the next get() starts with a fresh dialog. Callers that
// show the dialog hold the pointer get() gave them until the showing ends.
template<class FormClass>
class SharedForm
{
public:
    std::shared_ptr<FormClass> get()
    {
        if (!m_instance)
            m_instance = std::make_shared<FormClass>();
        return m_instance;
    }
    bool exists() const { return m_instance != nullptr; }
    void release() { m_instance.reset(); }

private:
    std::shared_ptr<FormClass> m_instance;
};

}  // namespace nivlo::ui
