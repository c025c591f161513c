// SPDX-License-Identifier: Apache-2.0
#include "nivlo/toolbar/Band.h"

#include "nivlo/automation/Error.h"

namespace nivlo::toolbar {

using automation::Error;
using automation::ErrorCode::InvalidProcedureCall;

// Holds a band's settings and its ordered tools, and signals changes to whoever displays them. A
// band starts visible only if its type is Normal. The setters emit changed only when the value
// really differs, while addTool emits toolAdded alone, so a view has to listen to both. Lookups go
// through the free functions below, which take the list and a source name for the error.
Band::Band(const QString &key, Type type, QObject *parent)
    : QObject(parent), m_type(type), m_visible(type == Type::Normal)
{
    setObjectName(key);
}

void Band::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    Q_EMIT changed();
}

void Band::setOptions(qint32 options)
{
    if (m_options == options)
        return;
    m_options = options;
    Q_EMIT changed();
}

void Band::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    Q_EMIT changed();
}

Tool &Band::addTool(const QString &key)
{
    auto *tool = new Tool(key, this);
    m_tools.push_back(tool);
    // Sent once the tool is in m_tools, so a directly connected slot already finds it there.
    Q_EMIT toolAdded(tool);
    return *tool;
}

Tool &Band::toolAt(qint32 position) const
{
    return toolAtPosition(m_tools, position, QStringLiteral("Band.Tools"));
}

Tool &Band::tool(const QString &key) const
{
    return toolByKey(m_tools, key, QStringLiteral("Band.Tools"));
}

Tool *Band::findTool(const QString &key) const
{
    return findToolByKey(m_tools, key);
}

Tool &toolAtPosition(const std::vector<Tool *> &tools, qint32 position, const QString &source)
{
    // Negative positions must be caught before the cast to std::size_t, which would turn -1 into a
    // huge index.
    if (position < 0 || position >= qint32(tools.size()))
        throw Error(InvalidProcedureCall, source,
                    QStringLiteral("There is no tool at position %1").arg(position));
    return *tools[std::size_t(position)];
}

Tool *findToolByKey(const std::vector<Tool *> &tools, const QString &key)
{
    // addTool accepts a key twice; the tool added first is then the one found.
    for (Tool *tool : tools) {
        if (tool->key() == key)
            return tool;
    }
    return nullptr;
}

Tool &toolByKey(const std::vector<Tool *> &tools, const QString &key, const QString &source)
{
    if (Tool *tool = findToolByKey(tools, key))
        return *tool;
    throw Error(InvalidProcedureCall, source,
                QStringLiteral("There is no tool with the key \"%1\"").arg(key));
}

}  // namespace nivlo::toolbar
