// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QCheckBox>

namespace nivlo::ui {

// A check box whose value is 0 (not ticked) or 1 (ticked), as record flags are.
class NIVLO_PLATFORM_EXPORT CheckBox : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

    qint16 value() const { return isChecked() ? 1 : 0; }
    void setValue(qint16 value) { setChecked(value != 0); }
};

}  // namespace nivlo::ui
