#include "component/DialogDrivers.h"

#include "dialogs/PickHistory.h"
#include "dialogs/SharedDialogs.h"
#include "dialogs/frmNivlo.h"
#include "platform/framework/RecordFields.h"
#include "platform/ui/HandlerErrors.h"

namespace nivlo::gvch {

using framework::ReturnCollection;
using framework::ReturnCollectionPtr;

namespace {

bool g_collectFlag = false;

// A confirmed choice goes into the user's pick history; an error there is
// reported and leaves the choice as it is.
void recordPick(const ReturnCollection &retcol)
{
    const auto row = std::dynamic_pointer_cast<framework::RecordFields>(retcol.ReturnObject());
    if (!retcol.Returned() || !row)
        return;
    ui::reportingErrors(
        [&row] { PickHistory::Record(row->Value(QStringLiteral("FVoucherExpID")).toInt32()); });
}

// One opening of the library window: the shared instance with the return
// object stored as its Retcol; at the end, also when the showing failed,
// the window is unloaded and the shared instance released, so that the
// next opening starts with a new window.
class LibraryOpening
{
public:
    explicit LibraryOpening(ReturnCollectionPtr retcol)
        : m_window(libraryWindow().get()), m_retcol(retcol)
    {
        m_window->state().Retcol = std::move(retcol);
    }
    ~LibraryOpening()
    {
        m_window->unload();
        libraryWindow().release();
    }
    LibraryOpening(const LibraryOpening &) = delete;
    LibraryOpening &operator=(const LibraryOpening &) = delete;

    frmNivlo &window() const { return *m_window; }
    // Shows the window modally and records a confirmed choice.
    void show() const
    {
        m_window->showModal();
        recordPick(*m_retcol);
    }

private:
    std::shared_ptr<frmNivlo> m_window;
    ReturnCollectionPtr m_retcol;
};

}  // namespace

QString PickExpText()
{
    const auto retcol = std::make_shared<ReturnCollection>();
    const LibraryOpening opening(retcol);
    opening.show();
    if (!retcol->Returned())
        return {};
    const QString text = retcol->ReturnValue().toString();
    bool collect = opening.window().VoucherCollect();
    SetCollectFlag(collect);
    return text;
}

ReturnCollectionPtr PickExpObject()
{
    const auto retcol = std::make_shared<ReturnCollection>();
    retcol->setReturned(false);
    const LibraryOpening opening(retcol);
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

}  // namespace nivlo::gvch
