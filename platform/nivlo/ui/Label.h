// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QLabel>

namespace nivlo::ui {

// A label that sizes itself to its caption whenever the caption or the font
// changes, keeping its top-left corner.
class NIVLO_PLATFORM_EXPORT Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

    void setCaption(const QString &caption);

protected:
    void changeEvent(QEvent *event) override;
};

}  // namespace nivlo::ui
