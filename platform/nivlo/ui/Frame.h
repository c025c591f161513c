// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QFrame>

namespace nivlo::ui {

// A frame without border that hosts another control filling it (the record
// toolbar is hosted in one).
class NIVLO_PLATFORM_EXPORT Frame : public QFrame
{
    Q_OBJECT

public:
    explicit Frame(QWidget *parent = nullptr);

    // Makes the widget a child that fills the frame as the frame is resized.
    void host(QWidget *widget);
    QWidget *hosted() const { return m_hosted; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_hosted = nullptr;
};

}  // namespace nivlo::ui
