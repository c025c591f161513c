// SPDX-License-Identifier: Apache-2.0
#pragma once

// The answer a handler gives to a toolbar event that asks a question: false
// until a handler sets it.
namespace nivlo::toolbar {

class ReturnFlag
{
public:
    bool value() const { return m_value; }
    void setValue(bool value) { m_value = value; }

private:
    bool m_value = false;
};

}  // namespace nivlo::toolbar
