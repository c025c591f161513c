// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/CommandButton.h"

namespace nivlo::ui {

// Gives the Default role Qt's default flag, and sizes the icon to its picture instead of the
// style's size.
CommandButton::CommandButton(QWidget *parent, Role role) : QPushButton(parent), m_role(role)
{
    setDefault(role == Role::Default);
}

void CommandButton::setPicture(const QPixmap &picture)
{
    setIcon(QIcon(picture));
    setIconSize(picture.size());
}

}  // namespace nivlo::ui
