// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QIcon>
#include <QObject>
#include <QSize>
#include <QString>

namespace nivlo::toolbar {

// One tool of the toolbar: what its button shows and whether it can be
// pressed. A band holds its own tools; the toolbar's own list holds another
// set under the same keys. The key is the tool's objectName.
class NIVLO_PLATFORM_EXPORT Tool : public QObject
{
    Q_OBJECT
public:
    // Display style: which of picture and caption the button shows.
    enum Style : qint32 { PictureOnly = 1, CaptionOnly = 2, PictureAndCaption = 3 };
    // Where the caption stands relative to the picture.
    enum CaptionPosition : qint32 { CaptionBeside = 0, CaptionBelow = 4 };

    explicit Tool(const QString &key, QObject *parent = nullptr);

    QString key() const { return objectName(); }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString toolTipText() const { return m_toolTipText; }
    void setToolTipText(const QString &text);
    QString description() const { return m_description; }
    void setDescription(const QString &description);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // The number under which the tool's shortcut is stored; 0 for none.
    qint32 shortcutCode() const { return m_shortcutCode; }
    void setShortcutCode(qint32 code);
    // Whether a group separator stands before the tool in its band.
    bool beginsGroup() const { return m_beginsGroup; }
    void setBeginsGroup(bool begins);

    qint32 style() const { return m_style; }
    void setStyle(qint32 style);
    qint32 captionPosition() const { return m_captionPosition; }
    void setCaptionPosition(qint32 position);
    // Smallest size of the button in pixels; a longer caption widens it.
    QSize size() const { return m_size; }
    void setSize(int width, int height);
    QIcon picture() const { return m_picture; }
    void setPicture(const QIcon &picture);

Q_SIGNALS:
    void changed();

private:
    template<class T>
    void update(T &member, const T &value);

    QString m_caption;
    QString m_toolTipText;
    QString m_description;
    bool m_enabled = true;
    qint32 m_shortcutCode = 0;
    bool m_beginsGroup = false;
    qint32 m_style = PictureOnly;
    qint32 m_captionPosition = CaptionBeside;
    QSize m_size;
    QIcon m_picture;
};

}  // namespace nivlo::toolbar
