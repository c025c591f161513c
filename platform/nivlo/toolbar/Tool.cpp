// SPDX-License-Identifier: Apache-2.0
#include "nivlo/toolbar/Tool.h"

namespace nivlo::toolbar {

// Stores a tool's properties and reports changes to them. The setters, except the one for the
// picture, go through a template that emits changed() only when the value differs.
Tool::Tool(const QString &key, QObject *parent) : QObject(parent)
{
    setObjectName(key);
}

template<class T>
void Tool::update(T &member, const T &value)
{
    if (member == value)
        return;
    // Stored before the signal, so a directly connected slot already reads the new value.
    member = value;
    Q_EMIT changed();
}

void Tool::setCaption(const QString &caption)
{
    update(m_caption, caption);
}

void Tool::setToolTipText(const QString &text)
{
    update(m_toolTipText, text);
}

void Tool::setDescription(const QString &description)
{
    update(m_description, description);
}

void Tool::setEnabled(bool enabled)
{
    update(m_enabled, enabled);
}

void Tool::setShortcutCode(qint32 code)
{
    update(m_shortcutCode, code);
}

void Tool::setBeginsGroup(bool begins)
{
    update(m_beginsGroup, begins);
}

void Tool::setStyle(qint32 style)
{
    update(m_style, style);
}

void Tool::setCaptionPosition(qint32 position)
{
    update(m_captionPosition, position);
}

void Tool::setSize(int width, int height)
{
    update(m_size, QSize(width, height));
}

void Tool::setPicture(const QIcon &picture)
{
    // QIcon has no equality operator for update() to use, so setting the same picture again still
    // emits changed().
    m_picture = picture;
    Q_EMIT changed();
}

}  // namespace nivlo::toolbar
