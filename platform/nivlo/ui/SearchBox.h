// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QLineEdit>
#include <QPointer>

class QAbstractItemView;

namespace nivlo::ui {

// A one-line box for a search made as the user types. Up, Down, Page Up and
// Page Down move through the list of what it found while the focus stays in
// the box, so that the user types and picks without leaving it.
class NIVLO_PLATFORM_EXPORT SearchBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit SearchBox(QWidget *parent = nullptr);

    void setResultView(QAbstractItemView *view) { m_results = view; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QAbstractItemView> m_results;
};

}  // namespace nivlo::ui
