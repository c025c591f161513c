// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/ImageList.h"

namespace nivlo::ui {

// Keeps images in the order of adding, so a position is the vector index plus 1; 0 stands for no
// match, and image() turns it into a null pixmap.
int ImageList::add(const QString &key, const QPixmap &image)
{
    const QPixmap sized =
        image.size() == m_imageSize
            ? image
            : image.scaled(m_imageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_images.push_back({key, sized});
    return count();
}

int ImageList::indexOf(const QString &key) const
{
    // The first match wins; a later image under the same key is reachable only by position.
    for (std::size_t i = 0; i < m_images.size(); ++i)
        if (m_images[i].key == key)
            return int(i) + 1;
    return 0;
}

QString ImageList::key(int position) const
{
    return position >= 1 && position <= count() ? m_images[std::size_t(position - 1)].key
                                                : QString();
}

QPixmap ImageList::image(int position) const
{
    return position >= 1 && position <= count() ? m_images[std::size_t(position - 1)].image
                                                : QPixmap();
}

}  // namespace nivlo::ui
