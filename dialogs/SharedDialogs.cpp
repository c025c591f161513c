#include "dialogs/SharedDialogs.h"

#include "dialogs/frmNivlo.h"

namespace nivlo {

ui::SharedForm<frmNivlo> &libraryWindow()
{
    static ui::SharedForm<frmNivlo> instance;
    return instance;
}

void releaseLibraryDialogs()
{
    libraryWindow().release();
    // The group dialog's shared instance is released here, beside it.
}

}  // namespace nivlo
