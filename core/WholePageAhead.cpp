#include "core/WholePageAhead.h"

#include "core/DllCom.h"
#include "core/TEngineQuery.h"

#include <chrono>
#include <wx/msgdlg.h>

namespace szk
{
WholePageAhead::WholePageAhead(const wxString& command) : command(command)
{
    if (MainEngineAdapter)
        MainEngineAdapter->FetchAhead(command, true);
}

WholePageAhead::~WholePageAhead()
{
    if (!taken && MainEngineAdapter)
        MainEngineAdapter->StopAhead(command);
}

bool WholePageAhead::IsAnswered() const
{
    return !taken && MainEngineAdapter && MainEngineAdapter->IsAhead(command) &&
           MainEngineAdapter->AheadAnswered(std::chrono::milliseconds(0));
}

void WholePageAhead::KeepSent()
{
    // Not in place of another one sent ahead, whose answer is still to be taken.
    if (!taken && MainEngineAdapter && !EngineBusy && !MainEngineAdapter->HasAhead())
        MainEngineAdapter->FetchAhead(command, true);
}

bool WholePageAhead::Take(wxString& page)
{
    if (taken)
        return false;
    taken = true;
    TEngineQuery whole;
    // Its own refusal told here: the page's first rows were answered.
    if (!whole.Execute(command, false, true))
    {
        if (!LastEngineMessage.empty() && !LastEngineMessage.StartsWith("TCP:") && EngineStopText.empty())
            wxMessageBox(EngineMessageText(LastEngineMessage), _(L"Błąd"), wxOK | wxICON_ERROR);
        return false;
    }
    whole.TakeText(page);
    return true;
}
} // namespace szk
