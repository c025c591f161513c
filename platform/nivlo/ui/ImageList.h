// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <memory>
#include <vector>

namespace nivlo::ui {

// Images of one size kept under keys, as trees and buttons take them.
// Keys are matched exactly; positions count from 1 in the order of adding.
class NIVLO_PLATFORM_EXPORT ImageList
{
public:
    explicit ImageList(QSize imageSize = QSize(16, 16)) : m_imageSize(imageSize) {}

    QSize imageSize() const { return m_imageSize; }
    // Adds an image under a key (scaled to the list's size); returns its position.
    int add(const QString &key, const QPixmap &image);
    int count() const { return int(m_images.size()); }
    // Position of the image under key, 0 when there is none.
    int indexOf(const QString &key) const;
    QString key(int position) const;
    // The image at position 1 to count; a null pixmap otherwise.
    QPixmap image(int position) const;
    QPixmap image(const QString &key) const { return image(indexOf(key)); }

private:
    struct Entry
    {
        QString key;
        QPixmap image;
    };
    QSize m_imageSize;
    std::vector<Entry> m_images;
};

using ImageListPtr = std::shared_ptr<const ImageList>;

}  // namespace nivlo::ui
