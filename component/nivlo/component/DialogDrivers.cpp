// SPDX-License-Identifier: Apache-2.0
#include "nivlo/component/DialogDrivers.h"

#include "nivlo/dialogs/PickHistory.h"
#include "nivlo/dialogs/SharedDialogs.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Error.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/ui/HandlerErrors.h"

namespace nivlo::component::gvch {

using framework::ReturnCollection;
using framework::ReturnCollectionPtr;

namespace {

bool g_collectFlag = false;
// True while an opening shows the library window.
bool g_opening = false;

// A confirmed choice goes into the user's pick history; an error there is
// reported and leaves the choice as it is.
void recordPick(const ReturnCollection &retcol)
{
    const auto row = std::dynamic_pointer_cast<framework::RecordFields>(retcol.ReturnObject());
    if (!retcol.Returned() || !row)
        return;
    ui::reportingErrors([&row] {
        dialogs::PickHistory::record(row->Value(QStringLiteral("FVoucherExpID")).toInt32());
    });
}

// One opening of the library window: the shared instance with the return
// object stored as its Retcol; at the end, also when the showing failed,
// the window is unloaded and the shared instance released, so that the
// next opening starts with a new window. An opening while another one is
// showing (a host timer can ask for it) is refused: it would take over the
// window of the first.
class LibraryOpening
{
public:
    LibraryOpening(ReturnCollectionPtr retcol,
                   const QString &operation,
                   const QString &initialQuery)
        : m_window(claimWindow(operation)), m_retcol(retcol)
    {
        m_window->state().Retcol = std::move(retcol);
        m_window->state().InitialQuery = initialQuery;
    }
    ~LibraryOpening()
    {
        m_window->unload();
        dialogs::libraryWindow().release();
        g_opening = false;
    }
    LibraryOpening(const LibraryOpening &) = delete;
    LibraryOpening &operator=(const LibraryOpening &) = delete;

    dialogs::frmNivlo &window() const { return *m_window; }
    // Shows the window modally and records a confirmed choice.
    void show() const
    {
        m_window->showModal();
        recordPick(*m_retcol);
    }

private:
    static std::shared_ptr<dialogs::frmNivlo> claimWindow(const QString &operation)
    {
        if (g_opening)
            throw automation::Error(
                kLibraryAlreadyOpen, QStringLiteral("gvch.") + operation,
                login::MMTS::TranslateText(QStringLiteral("凭证摘要库已经打开，不能再次打开!")));
        std::shared_ptr<dialogs::frmNivlo> window = dialogs::libraryWindow().get();
        g_opening = true;
        return window;
    }

    std::shared_ptr<dialogs::frmNivlo> m_window;
    ReturnCollectionPtr m_retcol;
};

}  // namespace

QString PickExpText(const QString &initialQuery)
{
    const auto retcol = std::make_shared<ReturnCollection>();
    const LibraryOpening opening(retcol, QStringLiteral("PickExpText"), initialQuery);
    opening.show();
    if (!retcol->Returned())
        return {};
    const QString text = retcol->ReturnValue().toString();
    bool collect = opening.window().VoucherCollect();
    SetCollectFlag(collect);
    return text;
}

ReturnCollectionPtr PickExpObject(const QString &initialQuery)
{
    const auto retcol = std::make_shared<ReturnCollection>();
    retcol->setReturned(false);
    const LibraryOpening opening(retcol, QStringLiteral("PickExpObject"), initialQuery);
    opening.show();
    return retcol;
}

void SetCollectFlag(bool &flag)
{
    g_collectFlag = flag;
}

bool GetCollectFlag()
{
    return g_collectFlag;
}

}  // namespace nivlo::component::gvch
