// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/toolbar/Tool.h"

#include <QObject>
#include <QString>

#include <vector>

namespace nivlo::toolbar {

// A band of the toolbar: a row of tools shown in the toolbar's frame, or a
// pop-up band that is never laid out in the frame. The key is the band's
// objectName. Tools are numbered from 0 in the order they were added.
class NIVLO_PLATFORM_EXPORT Band : public QObject
{
    Q_OBJECT
public:
    enum class Type { Normal, Popup };
    // Option bits.
    enum Option : qint32 {
        Grip = 0x40,         // a grip at the band's leading edge
        CenterTools = 0x100  // tools centred across the band instead of packed at its start
    };

    Band(const QString &key, Type type, QObject *parent = nullptr);

    QString key() const { return objectName(); }
    Type type() const { return m_type; }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    qint32 options() const { return m_options; }
    void setOptions(qint32 options);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    Tool &addTool(const QString &key);
    qint32 toolCount() const { return qint32(m_tools.size()); }
    // Raise an automation error where there is no such tool.
    Tool &toolAt(qint32 position) const;
    Tool &tool(const QString &key) const;
    Tool *findTool(const QString &key) const;
    const std::vector<Tool *> &tools() const { return m_tools; }

Q_SIGNALS:
    void changed();
    void toolAdded(nivlo::toolbar::Tool *tool);

private:
    Type m_type;
    QString m_caption;
    qint32 m_options = Grip;
    bool m_visible;
    std::vector<Tool *> m_tools;
};

// The tools of a list by position from 0 and by key (exact match), raising an
// automation error where there is none; shared by bands and the toolbar.
Tool &toolAtPosition(const std::vector<Tool *> &tools, qint32 position, const QString &source);
Tool *findToolByKey(const std::vector<Tool *> &tools, const QString &key);
Tool &toolByKey(const std::vector<Tool *> &tools, const QString &key, const QString &source);

}  // namespace nivlo::toolbar
