// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/Frame.h"

namespace nivlo::ui {

// Gives the hosted widget the frame's whole rectangle when it is taken in and again on each
// resize; host(nullptr) only stops the resizing.
Frame::Frame(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void Frame::host(QWidget *widget)
{
    m_hosted = widget;
    if (!widget)
        return;
    widget->setParent(this);
    widget->setGeometry(rect());
    widget->show();
}

void Frame::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (m_hosted)
        m_hosted->setGeometry(rect());
}

}  // namespace nivlo::ui
