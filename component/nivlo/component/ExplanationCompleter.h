// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ComponentExport.h"

#include <QObject>
#include <QString>

#include <memory>

class QKeyEvent;
class QLineEdit;
class QListView;

namespace nivlo::component {

// Completion of an explanation inside a client's own line edit, such as the
// cell editor of a voucher grid's explanation column, without a dialog. As
// the user types, a list under the editor shows the explanations that the
// library window's search finds for the text (the same matching, ranking,
// folding, pick history and fuzzy pinyin setting); Down and Up move through
// it, Enter or Tab takes the current one into the editor and then does what
// it does there (a grid commits the cell), a click takes the one clicked,
// and Esc closes the list and leaves what was typed. Taking one sets the
// collect flag that ExpView's NivloIsCollect reports, as a pick confirmed in
// the library window does, and records the pick.
//
// The library is read from the host's data service when the completer first
// needs it, again after reload(), and again when the completer is attached
// to an editor more than a minute after it last read it; the completer keeps
// what it read, and its list, until then. Errors of the host are reported
// through the host's error reporter, never raised; the editor then completes
// nothing until the library is read again.
//
// It lives on the thread of the QApplication, as its editor does, and never
// opens a modal window: the list is a window of its own under the editor
// that never takes the focus.
class NIVLO_COMPONENT_EXPORT ExplanationCompleter : public QObject
{
    Q_OBJECT

public:
    explicit ExplanationCompleter(QObject *parent = nullptr);
    ~ExplanationCompleter() override;

    // Completes in the editor from now on, in place of the editor before;
    // null completes nowhere. The editor remains the client's; one destroyed
    // meanwhile is let go. Reads nothing yet.
    void attach(QLineEdit *editor);
    // The editor completed in, or null.
    QLineEdit *editor() const;
    // The library is read afresh before the next completion, as after the
    // client changed it.
    void reload();

    // The list of matches, shown under the editor while there are any.
    QListView *popup() const;

Q_SIGNALS:
    // An explanation was taken into the editor (its text is in it now): its
    // id in the host's list and its text.
    void accepted(qint32 explanationId, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textEdited(const QString &text);
    bool handleKey(QKeyEvent &event);
    void accept(int row);
    void hidePopup();

    class State;
    std::unique_ptr<State> m_state;
};

}  // namespace nivlo::component
