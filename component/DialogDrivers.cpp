#include "component/DialogDrivers.h"

#include "dialogs/SharedDialogs.h"
#include "dialogs/frmNivlo.h"

namespace nivlo::gvch {

using framework::ReturnCollection;
using framework::ReturnCollectionPtr;

namespace {

bool g_collectFlag = false;

// One opening of the library window: the shared instance with the return
// object stored as its Retcol; at the end, also when the showing failed,
// the window is unloaded and the shared instance released, so that the
// next opening starts with a new window.
class LibraryOpening
{
public:
    explicit LibraryOpening(ReturnCollectionPtr retcol) : m_window(libraryWindow().get())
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

private:
    std::shared_ptr<frmNivlo> m_window;
};

}  // namespace

QString PickExpText()
{
    const auto retcol = std::make_shared<ReturnCollection>();
    const LibraryOpening opening(retcol);
    opening.window().showModal();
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
    opening.window().showModal();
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
