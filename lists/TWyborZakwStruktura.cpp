/*
 * Sets up the group picker with the accommodation panel and keeps one instance of it for reuse.
 */
#include "lists/TWyborZakwStruktura.h"

#include "controls/KeptWindows.h"
#include "lists/TPWyborGrupy.h"

#include <wx/app.h>
#include <wx/weakref.h>

namespace szk
{
TWyborZakwStruktura::TWyborZakwStruktura(wxWindow* parent) : TWyborGrupy(parent, true)
{
    // The base constructor used here leaves the title empty.
    SetTitle(_(L"Wybór elementu"));
}

TWyborZakwStruktura* AccommodationPickerInstance()
{
    static wxWeakRef<TWyborZakwStruktura> instance;
    if (!instance)
    {
        // As a child of the top window the dialog is destroyed with it, and the weak reference
        // then reads null.
        instance = new TWyborZakwStruktura(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        RegisterKeptWindow(instance.get());
        instance->GetPanel()->ReloadTree();
    }
    else
        instance->PrepareReuse();
    return instance.get();
}
} // namespace szk
