// SPDX-License-Identifier: Apache-2.0
#include "nivlo/component/ExplanationCompleter.h"

#include "nivlo/component/CompletionLibrary.h"
#include "nivlo/component/DialogDrivers.h"
#include "nivlo/dialogs/CollectFlag.h"
#include "nivlo/dialogs/SearchEntries.h"
#include "nivlo/search/ExplanationIndex.h"
#include "nivlo/ui/HandlerErrors.h"
#include "nivlo/ui/HighlightList.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace nivlo::component {

namespace {

// What the list offers at most; a longer text narrows it.
constexpr std::size_t kShownAtMost = 50;
// Rows in sight before the list scrolls.
constexpr int kRowsInSight = 8;
// The list is at least this wide, so that texts and groups have room under
// a narrow cell.
constexpr int kMinimumWidth = 420;

bool isPlain(const QKeyEvent &event)
{
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Under the editor, or over it where the screen has no room below; as wide
// as the editor and at least kMinimumWidth, and as high as its rows up to
// kRowsInSight.
void placeUnder(ui::HighlightList &popup, const QLineEdit &editor)
{
    popup.setFont(editor.font());
    const int rows = std::min(popup.rowCount(), kRowsInSight);
    const QSize size(std::max(editor.width(), kMinimumWidth),
                     rows * popup.sizeHintForRow(0) + 2 * popup.frameWidth());
    QPoint at = editor.mapToGlobal(QPoint(0, editor.height()));
    if (const QScreen *screen = editor.screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + size.height() > room.bottom())
            at.setY(editor.mapToGlobal(QPoint()).y() - size.height());
        at.setX(
            std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
    }
    popup.setGeometry(QRect(at, size));
}

}  // namespace

// The editor completed in, the list shown under it and what it shows.
class ExplanationCompleter::State
{
public:
    QPointer<QLineEdit> editor;
    std::unique_ptr<ui::HighlightList> popup;
    CompletionLibrary library;
    std::vector<search::Hit> hits;
};

ExplanationCompleter::ExplanationCompleter(QObject *parent)
    : QObject(parent), m_state(std::make_unique<State>())
{
    // A window of its own under the editor that never takes the focus, so
    // that typing and an input method stay with the editor.
    auto popup = std::make_unique<ui::HighlightList>();
    popup->setObjectName(QStringLiteral("LstCompletion"));
    popup->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    popup->setAttribute(Qt::WA_ShowWithoutActivating);
    popup->setFocusPolicy(Qt::NoFocus);
    connect(popup.get(), &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { accept(index.row()); });
    m_state->popup = std::move(popup);
}

ExplanationCompleter::~ExplanationCompleter()
{
    attach(nullptr);
}

void ExplanationCompleter::attach(QLineEdit *editor)
{
    if (m_state->editor) {
        m_state->editor->removeEventFilter(this);
        disconnect(m_state->editor, nullptr, this, nullptr);
    }
    hidePopup();
    m_state->editor = editor;
    if (!editor)
        return;
    m_state->library.markStaleIfOld();
    editor->installEventFilter(this);
    connect(editor, &QLineEdit::textEdited, this, &ExplanationCompleter::textEdited);
}

QLineEdit *ExplanationCompleter::editor() const
{
    return m_state->editor;
}

void ExplanationCompleter::reload()
{
    m_state->library.markStale();
}

QListView *ExplanationCompleter::popup() const
{
    return m_state->popup.get();
}

bool ExplanationCompleter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_state->editor)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
            return handleKey(static_cast<QKeyEvent &>(*event));
        case QEvent::FocusOut:
        case QEvent::Hide:
            hidePopup();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

// Keys that work the list while it shows; true for those that it consumes.
bool ExplanationCompleter::handleKey(QKeyEvent &event)
{
    ui::HighlightList &popup = *m_state->popup;
    if (!popup.isVisible() || !isPlain(event))
        return false;
    switch (event.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(&popup, &event);
            return true;
        case Qt::Key_Escape:
            hidePopup();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            // Taken, and the key goes on to the editor's own handling.
            accept(popup.currentRow());
            return false;
        default:
            return false;
    }
}

void ExplanationCompleter::textEdited(const QString &text)
{
    State &state = *m_state;
    if (text.trimmed().isEmpty()) {
        hidePopup();
        return;
    }
    if (state.library.needsReading())
        ui::reportingErrors([&state] { state.library.read(); });
    state.hits = state.library.find(text, kShownAtMost);
    if (state.hits.empty()) {
        hidePopup();
        return;
    }
    std::vector<ui::HighlightRow> rows;
    rows.reserve(state.hits.size());
    for (const search::Hit &hit : state.hits)
        rows.push_back(dialogs::SearchEntries::resultRow(state.library.entry(hit), hit));
    ui::HighlightList &popup = *state.popup;
    popup.setRows(std::move(rows));
    placeUnder(popup, *state.editor);
    // Installed again, the filter goes before those installed since (a
    // grid's delegate installs its own once the editor exists): while the
    // list shows, its keys are the completer's first.
    state.editor->installEventFilter(this);
    popup.show();
}

void ExplanationCompleter::accept(int row)
{
    State &state = *m_state;
    if (!state.editor || row < 0 || std::size_t(row) >= state.hits.size())
        return;
    const search::Entry entry = state.library.entry(state.hits[std::size_t(row)]);
    const qint32 id = entry.id;
    const QString text = entry.text;
    hidePopup();
    state.editor->setText(text);
    if (const framework::RecordFieldsPtr record = state.library.rowOf(id)) {
        bool collect = dialogs::collectFlagAfterPick(*record, gvch::GetCollectFlag());
        gvch::SetCollectFlag(collect);
    }
    ui::reportingErrors([&state, id] { state.library.recordPick(id); });
    Q_EMIT accepted(id, text);
}

void ExplanationCompleter::hidePopup()
{
    m_state->popup->hide();
    m_state->hits.clear();
}

}  // namespace nivlo::component
