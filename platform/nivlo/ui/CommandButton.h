// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QPushButton>

namespace nivlo::ui {

// A command button. The default button is pressed by Enter anywhere in its
// form, the cancel button by Esc (Form handles both). A graphical button
// shows a picture instead of, or beside, its caption.
class NIVLO_PLATFORM_EXPORT CommandButton : public QPushButton
{
    Q_OBJECT

public:
    enum class Role { Normal, Default, Cancel };

    explicit CommandButton(QWidget *parent = nullptr, Role role = Role::Normal);

    Role role() const { return m_role; }
    void setPicture(const QPixmap &picture);

private:
    Role m_role;
};

}  // namespace nivlo::ui
